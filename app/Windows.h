#pragma once

// The accessors of the program's windows: each returns the one open window of its class,
// making and opening a new one when none is open, and joining what it asks for to the
// window that shows (Windows.cpp). For the application and the tests: no window uses them.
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
