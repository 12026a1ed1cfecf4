// Reads Help and About in the real program with the keyboard alone, for a test that starts
// the built program: loaded into it with LD_PRELOAD, it only presses keys, which go in
// through the platform's key path to the window that has the focus, as a keyboard's do.
// It opens the File menu by Alt+F and leaves it, opens Help by Alt+H, tabs round Help and
// presses Return on every link it reaches, opens About from the Help menu, does the same
// there, and quits from the File menu. What it sees goes into the file TOVANU_DRIVER_LOG,
// one line each: "menu NAME" for an open menu, "focus NAME" for a link that has the
// focus, "pane FIRST LINE" after a Return, "url ADDRESS" for an address handed to the
// desktop (a stand-in takes it: nothing is opened).

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

void Log(const QString& line)
{
    QFile log(qEnvironmentVariable("TOVANU_DRIVER_LOG"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line.toUtf8() + '\n');
}

// Where an address handed to the desktop goes instead of a browser or a mail program.
class UrlStandIn : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { Log(QStringLiteral("url ") + url.toString()); }
};

QWidget* FrontWindowOf(const char* className)
{
    QWidget* active = QApplication::activeWindow();
    return active && active->objectName() == QLatin1String(className) && active->isVisible() ? active : nullptr;
}

// A key pressed and let go on the keyboard: it goes to the window that has the focus. The
// offscreen platform gives no window the focus back when a menu closes, as a window
// manager would; the keys then go to the window that is still the active one.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!window && QApplication::activeWindow())
        window = QApplication::activeWindow()->windowHandle();
    if (window)
        QTest::keyClick(window, key, modifiers);
}

QString OpenMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu->objectName() : QString();
}

// Tabs round the window once, pressing Return on every link that takes the focus.
class LinkRound {
public:
    explicit LinkRound(const char* className) : m_class(className) {}

    bool operator()()
    {
        QWidget* window = FrontWindowOf(m_class);
        if (!window)
            return false;
        QWidget* focus = QApplication::focusWidget();
        const QString name = focus ? focus->objectName() : QString();
        if (m_seen.contains(name) || ++m_tabs > 30)
            return true;
        if (auto* label = qobject_cast<QLabel*>(focus)) {
            m_seen << name;
            Log(QStringLiteral("focus ") + name + QLatin1Char(' ') + label->text());
            Key(Qt::Key_Return);
            if (auto* pane = window->findChild<QTextEdit*>(QStringLiteral("EditField1")))
                Log(QStringLiteral("pane ") + pane->toPlainText().section(QLatin1Char('\n'), 0, 0));
        }
        Key(Qt::Key_Tab);
        return false;
    }

private:
    const char* m_class;
    QStringList m_seen;
    int m_tabs = 0;
};

// Opens a menu with Alt and its letter, and notes that it is open.
std::function<bool()> OpenMenuBy(Qt::Key letter, const char* inWindow)
{
    return [letter, inWindow] {
        if (!FrontWindowOf(inWindow))
            return false;
        Key(letter, Qt::AltModifier);
        if (OpenMenu().isEmpty())
            return false;
        Log(QStringLiteral("menu ") + OpenMenu());
        return true;
    };
}

std::function<bool()> Press(Qt::Key key)
{
    return [key] {
        Key(key);
        return true;
    };
}

void StartDriving()
{
    static UrlStandIn urls;
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");

    static std::vector<std::function<bool()>> steps = {
        OpenMenuBy(Qt::Key_F, "wChooseLevel"),
        Press(Qt::Key_Escape),
        OpenMenuBy(Qt::Key_H, "wChooseLevel"),
        Press(Qt::Key_Return),  // Tovanu Help
        LinkRound("wHelp"),
        OpenMenuBy(Qt::Key_H, "wHelp"),
        Press(Qt::Key_Down),
        Press(Qt::Key_Return),  // About Tovanu
        LinkRound("wAbout"),
        OpenMenuBy(Qt::Key_F, "wAbout"),
        Press(Qt::Key_Up),
        Press(Qt::Key_Return),  // Quit Tovanu
    };
    static size_t next = 0;
    auto* timer = new QTimer(qApp);
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (next < steps.size() && steps[next]())
            ++next;
        if (next == steps.size())
            timer->stop();
    });
    timer->start();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriving)

#include "HelpKeysDriver.moc"
