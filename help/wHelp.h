#pragma once

#include "framework/Window.h"

namespace tovanu {

// Placeholder until the Help window is built.
class wHelp : public fw::Window {
public:
    wHelp();
};

}  // namespace tovanu
