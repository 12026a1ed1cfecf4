// The pupil of the answer benchmark (tools/answer-bench.sh): loaded into the real program
// with LD_PRELOAD, it answers rounds of problems through the X server and times each
// answer from the Return key's press to the drill window's next paint on the display.
//
// The program is the shipped one, started as a pupil starts it, with its real sound
// module; nothing of it is replaced. The pupil only reads, between answers, what is on
// screen (the widgets' texts and places), and everything it does reaches the program as
// a pupil's input does: XTest key presses and clicks, sent to the X server, which passes
// them on as real events. The paint is seen from the X server too: a Damage object on the
// drill window reports when its contents change, which happens only when the program has
// handled the key and flushed its new picture to the window.
//
// Environment:
//   TOVANU_PUPIL_ROUNDS   rounds of 100 problems, alternating horizontal and vertical (6)
//   TOVANU_PUPIL_OUT      file for the figures, one "<what> <milliseconds>" a line:
//                         "horizontal"/"vertical" for an answer, "begin-first"/"begin" for
//                         the time from the click on "Begin" to the drill window's map
// The program is told to quit when the rounds are done; a failure quits it with code 3.

#include <QApplication>
#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>

// After Qt: Xlib's macros (None, Bool, KeyPress...) would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "answer_pupil: %s\n", what);
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(3); }, Qt::QueuedConnection);
    // The program gets ten seconds to end on its own.
    sleep(10);
    _exit(3);
}

// Runs f on the program's own thread, between its events, and waits for it.
template <class F>
auto OnGui(F f)
{
    decltype(f()) result{};
    QMetaObject::invokeMethod(qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}

QWidget* VisibleTopLevel(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible())
            return top;
    }
    return nullptr;
}

// A window of the program as the X server knows it.
struct Shown {
    Window window = 0;
    QPoint point;   // a control's centre within that window
    long value = -1;
};

// What the pupil sees of a control: its window and where it lies in it.
Shown Find(const QString& top, const QString& control)
{
    return OnGui([&] {
        Shown shown;
        QWidget* window = VisibleTopLevel(top);
        if (!window)
            return shown;
        shown.window = static_cast<Window>(window->winId());
        if (!control.isEmpty()) {
            QWidget* widget = window->findChild<QWidget*>(control);
            if (!widget || !widget->isVisible())
                return Shown{};
            shown.point = widget->mapTo(window, widget->rect().center());
        }
        return shown;
    });
}

// The right answer, read as a pupil would work it out: the correction line under the
// problem ("7 + 8 = 15") holds it in both layouts.
long RightAnswer(const QString& top)
{
    return OnGui([&] {
        QWidget* window = VisibleTopLevel(top);
        QWidget* line = window ? window->findChild<QWidget*>(QStringLiteral("StaticText6")) : nullptr;
        if (!line)
            return -1L;
        bool ok = false;
        const long value = line->property("text").toString().section(QLatin1Char(' '), -1).toLong(&ok);
        return ok ? value : -1L;
    });
}

int IgnoreXErrors(Display*, XErrorEvent*)
{
    // A window that closes while the pupil still watches it is expected.
    return 0;
}

class Pupil {
public:
    explicit Pupil(Display* display) : m_display(display)
    {
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            Fail("the display has no Damage extension");
        int testEvent = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_display, &testEvent, &error, &major, &minor))
            Fail("the display has no XTest extension");
        XSetErrorHandler(IgnoreXErrors);
    }

    void Run(int rounds, std::FILE* out)
    {
        for (int round = 0; round < rounds; ++round) {
            const bool horizontal = round % 2 == 0;
            const Window drill = BeginRound(horizontal, out, round == 0);
            AnswerRound(drill, horizontal ? QStringLiteral("MainWindow") : QStringLiteral("MainWindow2"),
                        horizontal ? "horizontal" : "vertical", out);
            // The results window: "Again" opens the set-up window for the next round.
            Click(WaitFor(QStringLiteral("wEndGame"), QStringLiteral("PushButton1")));
            std::fflush(out);
        }
    }

private:
    Display* m_display;
    int m_damageEvent = 0;

    Shown WaitFor(const QString& top, const QString& control)
    {
        const double start = NowMs();
        for (;;) {
            const Shown shown = Find(top, control);
            XWindowAttributes attributes{};
            if (shown.window && XGetWindowAttributes(m_display, shown.window, &attributes)
                && attributes.map_state == IsViewable)
                return shown;
            if (NowMs() - start > 20000) {
                const std::string what = "no " + top.toStdString() + " " + control.toStdString() + " within 20 s";
                Fail(what.c_str());
            }
            usleep(10000);
        }
    }

    void Click(const Shown& at)
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, at.window, DefaultRootWindow(m_display), at.point.x(), at.point.y(), &x, &y,
                              &child);
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XSync(m_display, False);
    }

    void Key(KeySym symbol, bool press)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), press ? True : False, CurrentTime);
    }

    // Until the window has not changed for quietMs: the paints of what went before are over.
    void Settle(Damage damage, int quietMs)
    {
        const double start = NowMs();
        double last = start;
        while (NowMs() - last < quietMs && NowMs() - start < 5000) {
            if (NextDamage(damage, quietMs - (NowMs() - last)))
                last = NowMs();
        }
        XDamageSubtract(m_display, damage, 0, 0);
        XSync(m_display, False);
        // A report already on its way is drained, so the next one is new.
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    // Waits up to timeoutMs for a change to the damaged window; true when one came.
    bool NextDamage(Damage damage, double timeoutMs)
    {
        const double until = NowMs() + timeoutMs;
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == m_damageEvent + XDamageNotify
                    && reinterpret_cast<XDamageNotifyEvent*>(&event)->damage == damage) {
                    XDamageSubtract(m_display, damage, 0, 0);
                    return true;
                }
            }
            const double left = until - NowMs();
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left) + 1);
        }
    }

    // Sets up a round of 100 problems in the set-up window and begins it; the time from
    // the click on "Begin" to the drill window's map goes out as well.
    Window BeginRound(bool horizontal, std::FILE* out, bool first)
    {
        const QString setup = QStringLiteral("wChooseLevel");
        Click(WaitFor(setup, QStringLiteral("rbHundred")));
        // Without the clock nothing but the answers repaints the drill window.
        Click(WaitFor(setup, QStringLiteral("rbOff")));
        Click(WaitFor(setup, horizontal ? QStringLiteral("rbHorizontal") : QStringLiteral("rbVertical")));
        const Shown begin = WaitFor(setup, QStringLiteral("pbBegin"));
        const Window root = DefaultRootWindow(m_display);
        XSelectInput(m_display, root, SubstructureNotifyMask);
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
        const double start = NowMs();
        Click(begin);
        const QString drillName = horizontal ? QStringLiteral("MainWindow") : QStringLiteral("MainWindow2");
        double mapped = -1;
        while (mapped < 0 && NowMs() - start < 20000) {
            XEvent event;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            if (!XPending(m_display) && poll(&fd, 1, 100) == 0)
                continue;
            XNextEvent(m_display, &event);
            if (event.type == MapNotify)
                mapped = NowMs();
        }
        XSelectInput(m_display, root, NoEventMask);
        if (mapped < 0)
            Fail("no window mapped after \"Begin\"");
        const Shown drill = WaitFor(drillName, QString());
        std::fprintf(out, "%s %.3f\n", first ? "begin-first" : "begin", mapped - start);
        return drill.window;
    }

    void AnswerRound(Window drill, const QString& name, const char* layout, std::FILE* out)
    {
        // The keys go to the drill window as they would after the pupil clicked into it.
        XSetInputFocus(m_display, drill, RevertToParent, CurrentTime);
        Damage damage = XDamageCreate(m_display, drill, XDamageReportNonEmpty);
        Settle(damage, 150);
        for (int problem = 1; problem <= 100; ++problem) {
            const long answer = RightAnswer(name);
            if (answer < 0)
                Fail("cannot read the problem");
            for (const char digit : std::to_string(answer)) {
                Key(XK_0 + (digit - '0'), true);
                Key(XK_0 + (digit - '0'), false);
            }
            XSync(m_display, False);
            Settle(damage, 30);
            if (problem == 100) {
                // The last answer closes the window: the results window opens instead.
                XDamageDestroy(m_display, damage);
                Key(XK_Return, true);
                Key(XK_Return, false);
                XSync(m_display, False);
                return;
            }
            const double start = NowMs();
            Key(XK_Return, true);
            XFlush(m_display);
            if (!NextDamage(damage, 5000))
                Fail("the drill window did not repaint within 5 s of Return");
            std::fprintf(out, "%s %.3f\n", layout, NowMs() - start);
            Key(XK_Return, false);
            XSync(m_display, False);
            Settle(damage, 30);
        }
    }
};

void RunPupil()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail("cannot open the display");
    const char* roundsText = std::getenv("TOVANU_PUPIL_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 6;
    const char* outPath = std::getenv("TOVANU_PUPIL_OUT");
    std::FILE* out = outPath ? std::fopen(outPath, "w") : stdout;
    if (!out)
        Fail("cannot write the figures");
    Pupil(display).Run(rounds, out);
    if (out != stdout)
        std::fclose(out);
    XCloseDisplay(display);
    // Straight out of the event loop: quit() asks the windows to close first, and that
    // leaves this program running.
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Called as the program makes its application object; the pupil waits for its windows.
void StartPupil()
{
    std::thread(RunPupil).detach();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartPupil)
