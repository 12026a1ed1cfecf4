#pragma once

#include "framework/Window.h"

namespace tovanu {

// Placeholder until the drill windows are built.
class MainWindow2 : public fw::Window {
public:
    MainWindow2();
};

}  // namespace tovanu
