#include "Application.h"

#include "Menu.h"
#include "Window.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>

#include <cstdio>

namespace fw {

void NoteKeyEvent(const QKeyEvent& event);  // Outside.cpp

namespace {

Application* g_application = nullptr;

// Watches every key event the application sees, before any widget acts on it, so that
// the state of a key can be asked for while its KeyDown runs.
class KeyWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            NoteKeyEvent(*static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }
};

bool hasDisplay()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace

Application::Application()
{
    g_application = this;
}

Application::~Application()
{
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::Instance()
{
    return g_application;
}

void Application::SetMenuBar(MenuBar* bar)
{
    m_menuBar = bar;
}

void Application::AddMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    // QHash::insert takes the value by const reference and would copy it; emplace moves.
    m_menuHandlers.emplace(itemName, std::move(handler));
}

void Application::Quit(int code)
{
    if (m_quitting)
        return;
    m_quitting = true;
    m_quitRequested = true;
    m_exitCode = code;
    CloseAllWindows();
    QCoreApplication::exit(code);
}

void Application::UpdateMenus()
{
    if (!m_menuBar)
        return;
    std::function<void(MenuItem*)> reset = [&](MenuItem* menu) {
        for (int i = 0; i < menu->Count(); ++i) {
            MenuItem* item = menu->Item(i);
            if (item->Count() > 0)
                reset(item);
            else
                item->SetEnabled(item->AutoEnable);
        }
    };
    reset(m_menuBar);
    Event_EnableMenuItems();
    if (Window* front = FrontWindow())
        front->Event_EnableMenuItems();
}

void Application::ChooseMenuItem(const QString& itemName)
{
    UpdateMenus();
    MenuItem* item = m_menuBar ? m_menuBar->Find(itemName) : nullptr;
    if (!item || !item->Enabled())
        return;
    if (Window* front = FrontWindow()) {
        if (front->HandleMenu(itemName))
            return;
    }
    auto it = m_menuHandlers.find(itemName);
    if (it != m_menuHandlers.end()) {
        const auto handler = it.value();
        handler();
    }
}

void InitialiseRuntime()
{
    // The layouts are drawn for Geneva; a sans face of like width stands in where it is missing.
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QStringLiteral("Geneva"))) {
        for (const char* candidate : {"DejaVu Sans", "Verdana", "Liberation Sans", "Arial"}) {
            if (families.contains(QString::fromLatin1(candidate))) {
                QFont::insertSubstitution(QStringLiteral("Geneva"), QString::fromLatin1(candidate));
                break;
            }
        }
    }
    static KeyWatcher watcher;
    qApp->installEventFilter(&watcher);
    // The program goes from window to window and ends only by Quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

void CloseAllWindows()
{
    for (Window* window : OpenWindows())
        window->Close();
}

int Main(int argc, char** argv, const std::function<void()>& startup, const std::function<void()>& finalise)
{
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "Tovanu needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are "
                     "not set).\nStart it from a desktop session, or under a virtual display:\n"
                     "  xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "tovanu");
        return 1;
    }
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovanu"));
    InitialiseRuntime();
    // Windows that the system closes (a session ending) still run their Close events.
    QObject::connect(&qtApp, &QCoreApplication::aboutToQuit, [] { CloseAllWindows(); });

    startup();
    Application* app = Application::Instance();
    if (app)
        app->Event_Open();
    int code = 0;
    if (app && app->QuitRequested()) {
        CloseAllWindows();
        code = app->ExitCode();
    } else {
        code = QApplication::exec();
        if (app && app->QuitRequested())
            code = app->ExitCode();
    }
    CloseAllWindows();
    if (app)
        app->Event_Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    finalise();
    return code;
}

}  // namespace fw
