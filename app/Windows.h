#pragma once

// The accessors of the program's windows: each returns the one open window of its class,
// making and opening a new one when none is open. Declared here, below the windows, so a
// window can open another by name alone; defined in Windows.cpp, which links them all.
namespace tovanu {
class wChooseLevel;
class MainWindow;
class MainWindow2;
class wEndGame;
class wHelp;
class wAbout;
}  // namespace tovanu

tovanu::wChooseLevel* wChooseLevel();
tovanu::MainWindow* MainWindow();
tovanu::MainWindow2* MainWindow2();
tovanu::wEndGame* wEndGame();
tovanu::wHelp* wHelp();
tovanu::wAbout* wAbout();
