// The one place where the windows reach each other. Each window's library knows only the
// accessors' declarations (Windows.h); the accessors are made here, so this library, and
// nothing below it, links the windows together: set-up opens a drill window, a drill
// window opens the results and set-up, the results open set-up again, and the
// application opens set-up, Help and About.
#include "Windows.h"

#include "drill/MainWindow.h"
#include "drill/MainWindow2.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "results/wEndGame.h"
#include "setup/wChooseLevel.h"

tovanu::wChooseLevel* wChooseLevel()
{
    return fw::Instance<tovanu::wChooseLevel>();
}

tovanu::MainWindow* MainWindow()
{
    return fw::Instance<tovanu::MainWindow>();
}

tovanu::MainWindow2* MainWindow2()
{
    return fw::Instance<tovanu::MainWindow2>();
}

tovanu::wEndGame* wEndGame()
{
    return fw::Instance<tovanu::wEndGame>();
}

tovanu::wHelp* wHelp()
{
    return fw::Instance<tovanu::wHelp>();
}

tovanu::wAbout* wAbout()
{
    return fw::Instance<tovanu::wAbout>();
}
