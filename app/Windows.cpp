// The windows' accessors, and the one place that knows which window follows which. A
// window only says what the pupil asked for (a round, its end, leaving it, another
// round); here each request is joined to the window it shows. The asking window closes
// after the request has been served, so the next window is on screen before it goes.
#include "Windows.h"

#include "common/mGlobals.h"
#include "drill/MainWindow.h"
#include "drill/MainWindow2.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "results/wEndGame.h"
#include "setup/wChooseLevel.h"

#include <QObject>

namespace {

void ShowDrillWindow()
{
    if (mGlobals::bIsHorizontal)
        ::MainWindow()->Show();
    else
        ::MainWindow2()->Show();
}

void ShowResults()
{
    ::wEndGame()->Show();
}

void ShowSetUp()
{
    ::wChooseLevel()->Show();
}

// Each window is joined once, when it is made: an accessor hands out a new window after
// the last one of its class has closed.
template <class W, class Join>
W* Joined(Join join)
{
    static W* joined = nullptr;
    W* window = fw::Instance<W>();
    if (window != joined) {
        joined = window;
        join(window);
        QObject::connect(window, &QObject::destroyed, [window] {
            if (joined == window)
                joined = nullptr;
        });
    }
    return window;
}

template <class W>
W* JoinedDrillWindow()
{
    return Joined<W>([](W* window) {
        QObject::connect(window, &tovanu::DrillWindow::RoundEnded, &ShowResults);
        QObject::connect(window, &tovanu::DrillWindow::RoundLeft, &ShowSetUp);
    });
}

}  // namespace

tovanu::wChooseLevel* wChooseLevel()
{
    return Joined<tovanu::wChooseLevel>([](tovanu::wChooseLevel* window) {
        QObject::connect(window, &tovanu::wChooseLevel::RoundAsked, &ShowDrillWindow);
    });
}

tovanu::MainWindow* MainWindow()
{
    return JoinedDrillWindow<tovanu::MainWindow>();
}

tovanu::MainWindow2* MainWindow2()
{
    return JoinedDrillWindow<tovanu::MainWindow2>();
}

tovanu::wEndGame* wEndGame()
{
    return Joined<tovanu::wEndGame>(
        [](tovanu::wEndGame* window) { QObject::connect(window, &tovanu::wEndGame::AgainAsked, &ShowSetUp); });
}

tovanu::wHelp* wHelp()
{
    return fw::Instance<tovanu::wHelp>();
}

tovanu::wAbout* wAbout()
{
    return fw::Instance<tovanu::wAbout>();
}
