#pragma once

#include "framework/Window.h"

namespace tovanu {

// Placeholder until the drill windows are built.
class MainWindow : public fw::Window {
public:
    MainWindow();
};

}  // namespace tovanu
