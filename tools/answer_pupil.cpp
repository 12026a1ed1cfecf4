// The pupil of the answer benchmark (tools/answer-bench.sh): loaded into the real program
// with LD_PRELOAD, it answers rounds of problems through the X server and times each
// answer from the Return key's press to the drill window's next paint on the display.
//
// The program is the shipped one, started as a pupil starts it, with its real sound
// module; nothing of it is replaced. The pupil only reads, between answers, what is on
// screen (the widgets' texts and places), and everything it does reaches the program as
// a pupil's input does: XTest key presses and clicks, sent to the X server, which passes
// them on as real events. The paint is seen from the X server too: a Damage object on the
// drill window reports every rectangle drawn into it, which happens only when the program
// has handled the key and flushed its new picture to the window. Every rectangle is its
// own report, so none can slip by between two (as it can when a report only says that
// the window changed since it was last cleared).
//
// Environment:
//   TOVANU_PUPIL_ROUNDS       rounds of 100 problems, alternating horizontal and vertical (6)
//   TOVANU_PUPIL_WRONG_EVERY  every n-th answer is typed one too high and then corrected as
//                             the window asks (10; 0: all right)
//   TOVANU_PUPIL_LOOK_MS      how long the pupil looks at the first set-up window before its
//                             first click (0: at once, long before a pupil could)
//   TOVANU_PUPIL_OUT          file for the figures, one "<what>-<layout> <ms>" a line (stdout):
//     right, wrong      Return pressed to the next paint (wrong: at the grown height)
//     correction        "Continue" clicked (the button released) to the next paint at the
//                       collapsed height
//     <what>-settled    the same start to the last paint before the window keeps still
//                       for 30 ms (the whole answer drawn)
//     begin-map, begin-paint  (layout: first or later round) "Begin" clicked to the drill
//                       window's map and first paint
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
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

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
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(3); }, Qt::QueuedConnection);
    // The program gets ten seconds to end on its own.
    sleep(10);
    _exit(3);
}

// Runs f on the program's own thread, between its events, and waits for it.
template <class F>
auto OnGui(F f)
{
    decltype(f()) result{};
    QMetaObject::invokeMethod(
        qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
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
    QPoint point;  // a control's centre within that window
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

// The numbers of a label's text in a drill window, in order.
std::vector<long> Numbers(const QString& top, const QString& label)
{
    return OnGui([&] {
        std::vector<long> numbers;
        QWidget* window = VisibleTopLevel(top);
        QWidget* widget = window ? window->findChild<QWidget*>(label) : nullptr;
        if (!widget)
            return numbers;
        for (const QString& word : widget->property("text").toString().split(QLatin1Char(' '))) {
            bool ok = false;
            const long value = word.toLong(&ok);
            if (ok)
                numbers.push_back(value);
        }
        return numbers;
    });
}

// The problem and its right answer, as the pupil works it out: the correction line under
// the problem ("7 + 8 = 15") holds all three in both layouts.
std::vector<long> Problem(const QString& top)
{
    return Numbers(top, QStringLiteral("StaticText6"));
}

// The score the drill window shows ("Current Score 12").
long Score(const QString& top)
{
    const std::vector<long> numbers = Numbers(top, QStringLiteral("StaticText4"));
    return numbers.size() == 1 ? numbers[0] : -1;
}

int IgnoreXErrors(Display*, XErrorEvent*)
{
    // A window that closes while the pupil still watches it is expected.
    return 0;
}

class Pupil {
public:
    Pupil(Display* display, std::FILE* out, int wrongEvery, int lookMs)
        : m_display(display), m_out(out), m_wrongEvery(wrongEvery), m_lookMs(lookMs)
    {
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            Fail("the display has no Damage extension");
        int testEvent = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_display, &testEvent, &error, &major, &minor))
            Fail("the display has no XTest extension");
        XSetErrorHandler(IgnoreXErrors);
    }

    void Run(int rounds)
    {
        for (int round = 0; round < rounds; ++round) {
            const bool horizontal = round % 2 == 0;
            const QString name = horizontal ? QStringLiteral("MainWindow") : QStringLiteral("MainWindow2");
            const Damage damage = BeginRound(name, horizontal, round == 0);
            AnswerRound(damage, name, horizontal ? "horizontal" : "vertical");
            // The results window: "Again" opens the set-up window for the next round.
            Click(WaitFor(QStringLiteral("wEndGame"), QStringLiteral("PushButton1")));
            std::fflush(m_out);
        }
    }

private:
    Display* m_display;
    std::FILE* m_out;
    int m_wrongEvery;
    int m_lookMs;
    int m_damageEvent = 0;
    Window m_drill = 0;

    void Record(const char* what, const char* layout, double ms)
    {
        std::fprintf(m_out, "%s%s%s %.3f\n", what, *layout ? "-" : "", layout, ms);
    }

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

    // The pointer moves to the control and presses the button; the click is complete, and
    // acts, when released.
    void Press(const Shown& at)
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, at.window, DefaultRootWindow(m_display), at.point.x(), at.point.y(), &x, &y,
                              &child);
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XSync(m_display, False);
    }

    void Release()
    {
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

    void Click(const Shown& at)
    {
        Press(at);
        Release();
        XSync(m_display, False);
    }

    void Key(KeySym symbol, bool press)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), press ? True : False, CurrentTime);
    }

    void Type(long number)
    {
        for (const char digit : std::to_string(number)) {
            Key(XK_0 + (digit - '0'), true);
            Key(XK_0 + (digit - '0'), false);
        }
        XSync(m_display, False);
    }

    void Drain()
    {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    // Until the window has not changed for quietMs: the paints of what went before are
    // over. Returns when the last change came.
    double Settle(Damage damage, int quietMs)
    {
        const double start = NowMs();
        double last = start;
        while (NowMs() - last < quietMs && NowMs() - start < 5000) {
            if (NextDamage(damage, quietMs - (NowMs() - last)))
                last = NowMs();
        }
        XSync(m_display, False);
        // A report already on its way is drained, so the next one is new.
        Drain();
        return last;
    }

    // Waits up to timeoutMs for a change to the damaged window; true when one came.
    // height: the window's height when it changed.
    bool NextDamage(Damage damage, double timeoutMs, int* height = nullptr)
    {
        const double until = NowMs() + timeoutMs;
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                const auto* notify = reinterpret_cast<XDamageNotifyEvent*>(&event);
                if (event.type == m_damageEvent + XDamageNotify && notify->damage == damage) {
                    if (height)
                        *height = notify->geometry.height;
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

    // One timed action: from its start to the window's next paint, and to the last paint
    // before the window keeps still. The press or click is completed afterwards. When the
    // action grows or shrinks the window, its paint is the first one at the new height:
    // a button released is drawn up again before the window changes size.
    void Timed(Damage damage, const char* what, const char* layout, bool resizes, const std::function<void()>& act,
               const std::function<void()>& complete)
    {
        XWindowAttributes before{};
        XGetWindowAttributes(m_display, m_drill, &before);
        const double start = NowMs();
        act();
        int height = before.height;
        do {
            if (!NextDamage(damage, 5000 - (NowMs() - start), &height))
                Fail("the drill window did not repaint within 5 s");
        } while (resizes && height == before.height);
        Record(what, layout, NowMs() - start);
        complete();
        Record((std::string(what) + "-settled").c_str(), layout, Settle(damage, 30) - start);
    }

    // Sets up a round of 100 problems in the set-up window and begins it, timing the click
    // on "Begin" to the drill window's map and first paint. Every window made meanwhile is
    // watched from its creation, before it can be mapped or painted; the one mapped is the
    // drill window.
    Damage BeginRound(const QString& name, bool horizontal, bool first)
    {
        const QString setup = QStringLiteral("wChooseLevel");
        const Shown hundred = WaitFor(setup, QStringLiteral("rbHundred"));
        if (first && m_lookMs > 0)
            usleep(useconds_t(m_lookMs) * 1000);
        Click(hundred);
        // Without the clock nothing but the answers repaints the drill window.
        Click(WaitFor(setup, QStringLiteral("rbOff")));
        Click(WaitFor(setup, horizontal ? QStringLiteral("rbHorizontal") : QStringLiteral("rbVertical")));
        const Shown begin = WaitFor(setup, QStringLiteral("pbBegin"));
        const Window root = DefaultRootWindow(m_display);
        XSelectInput(m_display, root, SubstructureNotifyMask);
        Press(begin);
        Drain();
        std::map<Window, Damage> made;
        const double start = NowMs();
        Release();
        Window drill = 0;
        double mapped = -1;
        while (mapped < 0 && NowMs() - start < 20000) {
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            if (!XPending(m_display) && poll(&fd, 1, 100) == 0)
                continue;
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                made[event.xcreatewindow.window] =
                    XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportRawRectangles);
            } else if (event.type == MapNotify && made.count(event.xmap.window)) {
                mapped = NowMs();
                drill = event.xmap.window;
            }
        }
        XSelectInput(m_display, root, NoEventMask);
        if (mapped < 0)
            Fail("no new window mapped after \"Begin\"");
        if (!NextDamage(made[drill], 5000))
            Fail("the drill window was not painted within 5 s");
        const double painted = NowMs();
        for (const auto& [window, damage] : made) {
            if (window != drill)
                XDamageDestroy(m_display, damage);
        }
        if (WaitFor(name, QString()).window != drill)
            Fail("the window mapped after \"Begin\" is not the drill window");
        const char* which = first ? "first" : "later";
        Record("begin-map", which, mapped - start);
        Record("begin-paint", which, painted - start);
        return made[drill];
    }

    void AnswerRound(Damage damage, const QString& name, const char* layout)
    {
        // The keys go to the drill window as they would after the pupil clicked into it.
        Drain();
        m_drill = WaitFor(name, QString()).window;
        XSetInputFocus(m_display, m_drill, RevertToParent, CurrentTime);
        Settle(damage, 150);
        int right = 0;
        for (int problem = 1; problem <= 100; ++problem) {
            const std::vector<long> numbers = Problem(name);
            if (numbers.size() != 3)
                Fail("cannot read the problem");
            const bool wrong = m_wrongEvery > 0 && problem % m_wrongEvery == 0 && problem < 100;
            Type(numbers[2] + (wrong ? 1 : 0));
            Settle(damage, 30);
            if (problem == 100) {
                // Every answer so far was scored as it should be: the pupil typed what it meant.
                if (Score(name) != right)
                    Fail("the score is not the number of right answers");
                // The last answer closes the window: the results window opens instead.
                XDamageDestroy(m_display, damage);
                Key(XK_Return, true);
                Key(XK_Return, false);
                XSync(m_display, False);
                return;
            }
            auto release = [this] {
                Key(XK_Return, false);
                XSync(m_display, False);
            };
            Timed(
                damage, wrong ? "wrong" : "right", layout, wrong,
                [this] {
                    Key(XK_Return, true);
                    XFlush(m_display);
                },
                release);
            if (!wrong) {
                ++right;
                continue;
            }
            // The correction, typed into its three fields, then "Continue" clicked.
            const char* fields[] = {"EditField2", "EditField3", "EditField4"};
            for (int i = 0; i < 3; ++i) {
                Click(WaitFor(name, QString::fromLatin1(fields[i])));
                Type(numbers[i]);
                Settle(damage, 30);
            }
            Press(WaitFor(name, QStringLiteral("PushButton2")));
            Settle(damage, 30);
            Timed(
                damage, "correction", layout, true, [this] { Release(); }, [] {});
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
    const char* wrongText = std::getenv("TOVANU_PUPIL_WRONG_EVERY");
    const char* lookText = std::getenv("TOVANU_PUPIL_LOOK_MS");
    Pupil(display, out, wrongText ? std::atoi(wrongText) : 10, lookText ? std::atoi(lookText) : 0).Run(rounds);
    if (out != stdout)
        std::fclose(out);
    XCloseDisplay(display);
    // Straight out of the event loop: quit() asks the windows to close first, and that
    // leaves this program running.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Called as the program makes its application object; the pupil waits for its windows.
void StartPupil()
{
    std::thread(RunPupil).detach();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartPupil)
