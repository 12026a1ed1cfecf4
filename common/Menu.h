#pragma once

#include "framework/Menu.h"

namespace tovanu {

// The menu bar: File and Help, four items.
class Menu : public fw::MenuBar {
public:
    Menu();

private:
    void Constructor();
    void Untitled1();
    void Untitled2();
};

}  // namespace tovanu

// The one menu bar, made on the first call. Every window shows it; the application
// object serves its items.
tovanu::Menu* Menu();
void ReleaseMenu();

fw::AppleMenuItem* AppleAboutVelmora();
fw::MenuItem* HelpTovanuHelp();
fw::QuitMenuItem* FileQuit();
fw::MenuItem* FileAbortThisDrill();
