// Linked with the program's own app/main.cpp into a test program that starts exactly as
// Tovanu does. Nothing here steers the start: once the event loop runs, this looks at
// what the start-up left on screen, opens About and quits through the menu bar's own
// actions, as a pupil would, and prints what it saw on standard output:
//
//   windows=<open window classes, front first>
//   shown=<the front window's title>
//   about=<About's Pelvoro line>
//
// The run then ends the way Quit ends it, so the exit code is the program's own.

#include "framework/Window.h"
#include "help/wAbout.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

void Print(const char* key, const QString& value)
{
    std::printf("%s=%s\n", key, value.toUtf8().constData());
    std::fflush(stdout);
}

// The front window's menu item of that name, as the pupil chooses it.
bool Choose(const char* item)
{
    fw::Window* front = fw::FrontWindow();
    if (!front)
        return false;
    auto* action = front->TopLevel()->menuBar()->findChild<QAction*>(QString::fromLatin1(item));
    if (!action)
        return false;
    action->trigger();
    return true;
}

void Look()
{
    // Only once the event loop itself runs: a turn given to pending events during the
    // start-up would otherwise show this a half-started program.
    if (QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, qApp, Look);
        return;
    }
    QStringList windows;
    for (fw::Window* window : fw::OpenWindows())
        windows << window->ClassName();
    Print("windows", windows.join(QLatin1Char(',')));
    fw::Window* front = fw::FrontWindow();
    Print("shown", front && front->TopLevel()->isVisible() ? front->Title() : QString());
    if (Choose("AppleAboutVelmora") && fw::FrontWindow() && fw::FrontWindow()->ClassName() == QLatin1String("wAbout"))
        Print("about", static_cast<tovanu::wAbout*>(fw::FrontWindow())->stPelvoroInfo->Text());
    else
        Print("about", QStringLiteral("<no About window>"));
    if (!Choose("FileQuit"))
        QCoreApplication::exit(3);
}

void LookOnceRunning()
{
    QTimer::singleShot(0, qApp, Look);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(LookOnceRunning)
