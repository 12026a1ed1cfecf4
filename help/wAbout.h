#pragma once

#include "framework/Window.h"

namespace tovanu {

// Placeholder until the Help window is built.
class wAbout : public fw::Window {
public:
    wAbout();
};

}  // namespace tovanu
