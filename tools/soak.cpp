// Soak: many rounds played through the real widgets, as a pupil plays them, to show that
// memory does not grow with the number of rounds. Offscreen, with the shipped resources
// and the recording outside world (nothing is played, printed or opened for real).
//
//   soak [--toolkit-caches] [--real-sound] [ROUNDS] [SEED]
//                  (default 1000 rounds, 3000 with --real-sound; seed 1)
//
// Each round takes the set-up window's buttons at random (operation, digits, 5 or 10
// problems, clock, and the two layouts in turn), answers every problem right, wrong then
// corrected, or wrong with a wrong correction first, now and then types something that is
// no number, ends one round in twenty early through File > End this Round, prints the
// results sheet in one round of ten, and leaves the results window with "Again".
//
// With --real-sound the sounds are also played through the real sound module, and the
// event loop runs after every answer so that they are fed to the sound server as in the
// program (tools/soak.sh --real-sound runs it against a PulseAudio null sink). Its early
// reading is taken from round 1000 on, after the sound library's pending requests settle.
//
// It prints the resident memory every 100 rounds, then the peak (VmHWM) and the final
// (VmRSS) resident memory, and fails (exit 1) when memory grows with the rounds: the
// least resident memory seen over the last hundred rounds may exceed the least seen over
// rounds 100 to 199 by at most kGrowthAllowanceKb (shared memory left out). The least of a hundred readings leaves
// out a large block that happens to be held at one reading; a leak raises them all. Runs
// of fewer than 300 rounds (1200 with real sound; as under valgrind) check nothing but
// that every round plays.
//
// Qt's pixmap cache (QPixmapCache) is off for the check: what the style draws for the
// windows made anew each round fills it over the first two hundred rounds or so, up to
// its limit of 10 MB, and there it stays. That is bounded and Qt's own; with it on, what
// our code does is lost in its noise. --toolkit-caches keeps it on, as in the program,
// and allows for its limit in the check.

#include "OffscreenRun.h"
#include "ProcStatus.h"

#include "app/App.h"
#include "common/Resources.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "drill/DrillWindow.h"
#include "framework/Application.h"
#include "framework/Controls.h"
#include "framework/Modules.h"
#include "framework/Text.h"
#include "framework/Window.h"
#include "framework/testing/RecordingOutside.h"
#include "results/wEndGame.h"
#include "setup/wChooseLevel.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPixmapCache>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <random>

namespace {

// What 900 rounds may add to the resident memory: room for the allocator's own
// fluctuation, below what a leak of 300 bytes a round would add.
constexpr long kGrowthAllowanceKb = 256;

long MallocInUseKb()
{
#if defined(__GLIBC__)
    return static_cast<long>(mallinfo2().uordblks / 1024);
#else
    return -1;
#endif
}

[[noreturn]] void Fail(int round, const char* what)
{
    std::fprintf(stderr, "soak: round %d: %s\n", round, what);
    std::exit(2);
}

// Records the sounds and plays them for real too.
class SoundingOutside : public fw::testing::RecordingOutside {
public:
    void PlaySound(const fw::Sound& sound) override
    {
        RecordingOutside::PlaySound(sound);
        m_real.PlaySound(sound);
    }
    bool ReleaseSoundOutput() override { return m_real.ReleaseSoundOutput(); }

private:
    fw::QtOutside m_real;
};

bool g_realSound = false;

// Lets closed windows go, as the event loop would between two clicks.
void LetClosedWindowsGo()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class W>
W* OpenWindow()
{
    for (fw::Window* window : fw::OpenWindows()) {
        if (auto* found = dynamic_cast<W*>(window))
            return found;
    }
    return nullptr;
}

void Click(fw::Control* control)
{
    QTest::mouseClick(control->Widget(), Qt::LeftButton, Qt::NoModifier, control->Widget()->rect().center());
}

// On a radio button's indicator, which lies inside its box whatever its caption.
void ClickRadio(fw::Control* control)
{
    QTest::mouseClick(control->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, control->Height() / 2));
}

// Types key by key into whichever control has the focus, as a pupil does.
void Type(const tovanu::DrillWindow* window, const QString& text)
{
    for (const QChar ch : text) {
        if (QWidget* focus = window->TopLevel()->focusWidget())
            QTest::keyClick(focus, ch.toLatin1());
    }
}

void PressReturn(const tovanu::DrillWindow* window)
{
    if (QWidget* focus = window->TopLevel()->focusWidget())
        QTest::keyClick(focus, Qt::Key_Return);
    if (g_realSound)
        QCoreApplication::processEvents();
}

void TypeCorrection(const tovanu::DrillWindow* window, std::int32_t result)
{
    Type(window, fw::Str(mGlobals::PrimaryFactor));
    Type(window, fw::Str(mGlobals::SecondaryFactor));
    Type(window, fw::Str(result));
    PressReturn(window);
}

class Soak {
public:
    explicit Soak(unsigned seed) : m_random(seed) {}

    void PlayRound(int round)
    {
        tovanu::wChooseLevel* setup = ::wChooseLevel();
        ClickRadio(Pick(2) ? setup->rbAdd : setup->rbSubtract);
        const int digits = Pick(3);
        ClickRadio(digits == 0 ? setup->rbSingle : digits == 1 ? setup->rbDouble : setup->rbTriple);
        const int problems = Pick(2) ? 5 : 10;
        ClickRadio(problems == 5 ? setup->rbFive : setup->rbTen);
        ClickRadio(Pick(2) ? setup->rbOn : setup->rbOff);
        ClickRadio(round % 2 ? setup->rbVertical : setup->rbHorizontal);
        Click(setup->pbBegin);
        LetClosedWindowsGo();

        tovanu::DrillWindow* drill = OpenWindow<tovanu::DrillWindow>();
        if (!drill)
            Fail(round, "no drill window after Begin");
        const bool endEarly = round % 20 == 9;
        for (int problem = 1; problem <= problems; ++problem) {
            for (int tick = Pick(3); tick > 0; --tick)
                drill->Timer1->Fire();
            if (endEarly && problem == 3) {
                ::App()->ChooseMenuItem(QStringLiteral("FileAbortThisDrill"));
                LetClosedWindowsGo();
                if (!OpenWindow<tovanu::wChooseLevel>())
                    Fail(round, "End this Round did not go back to the set-up window");
                ++endedEarly;
                return;
            }
            AnswerProblem(drill);
        }
        LetClosedWindowsGo();

        tovanu::wEndGame* results = OpenWindow<tovanu::wEndGame>();
        if (!results)
            Fail(round, "no results window after the last problem");
        if (Pick(2))
            QTest::keyClicks(results->EditField1->Widget(), QStringLiteral("Pupil %1").arg(round));
        if (round % 10 == 0) {
            results->EditField1->SetText(QStringLiteral("Ann"));
            Click(results->cmdOK);
        }
        Click(results->PushButton1);
        LetClosedWindowsGo();
        if (OpenWindow<tovanu::wEndGame>() || !OpenWindow<tovanu::wChooseLevel>())
            Fail(round, "\"Again\" did not go back to the set-up window");
        ++finished;
    }

    int problems = 0;
    int finished = 0;
    int endedEarly = 0;

private:
    int Pick(int choices) { return std::uniform_int_distribution<int>(0, choices - 1)(m_random); }

    void AnswerProblem(tovanu::DrillWindow* drill)
    {
        ++problems;
        const std::int32_t result = mGlobals::Result;
        if (Pick(8) == 0) {
            Type(drill, QStringLiteral("x"));  // no number: turned away with a sound
            PressReturn(drill);
        }
        switch (Pick(3)) {
        case 0:
            Type(drill, fw::Str(result));
            PressReturn(drill);
            break;
        case 1:
            Type(drill, fw::Str(result + 1));
            PressReturn(drill);
            TypeCorrection(drill, result);
            break;
        default:
            Type(drill, fw::Str(result + 1));
            PressReturn(drill);
            TypeCorrection(drill, result + 2);  // the message, then the right one
            TypeCorrection(drill, result);
            break;
        }
    }

    std::mt19937 m_random;
};

}  // namespace

int main(int argc, char** argv)
{
    // Line by line, so that the figures and the verdict are out even when the teardown at
    // exit fails (with real sound, the sound server's client library has asserted there).
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    tools::PrepareOffscreen();
    QApplication app(argc, argv);
    fw::InitialiseRuntime();
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool toolkitCaches = args.removeAll(QStringLiteral("--toolkit-caches")) > 0;
    g_realSound = args.removeAll(QStringLiteral("--real-sound")) > 0;
    fw::AddModuleFolder(QStringLiteral(TOVANU_MODULES_DIR));
    const int rounds = args.size() > 0 ? args[0].toInt() : g_realSound ? 3000 : 1000;
    const unsigned seed = args.size() > 1 ? args[1].toUInt() : 1u;
    long allowanceKb = kGrowthAllowanceKb;
    if (toolkitCaches)
        allowanceKb += QPixmapCache::cacheLimit();
    else
        QPixmapCache::setCacheLimit(0);
    // With real sound the early reading is taken late: the sound server's client library
    // holds what it was asked for (and the heap that fragments) for a while, and memory
    // may rise over the first few hundred rounds before it stays level (3000 rounds). The
    // leak this run is for (kB a round) still shows.
    const int settled = g_realSound ? 1000 : 100;
    // The sound server's thread has a heap arena of its own, whose low point wanders by a
    // few hundred kB; the leak this run is for (several kB a round) still shows.
    if (g_realSound)
        allowanceKb += 768;

    SoundingOutside sounding;
    fw::testing::RecordingOutside plain;
    fw::testing::RecordingOutside& rec = g_realSound ? sounding : plain;
    rec.Seed(seed);
    fw::OutsideScope scope(rec);
    tools::StartFreshRun(rec);
    if (g_realSound) {
        // Each sound opens its stream at its first play; the perfect score's may not come
        // before the rounds that are compared, so all are played once now.
        for (const fw::SoundRef& sound : {chime(), Clunk(), correct(), sndPerfectScore1(), sndContinue()})
            sound->Play();
        QCoreApplication::processEvents();
        rec.sounds.clear();
    }

    Soak soak(seed);
    long early = -1;  // least resident memory over the hundred rounds from settled on
    long late = -1;   // least resident memory over the last hundred rounds
    for (int round = 0; round < rounds; ++round) {
        soak.PlayRound(round);
        // The recorder keeps what happened; a soak keeps nothing of it.
        rec.sounds.clear();
        rec.messages.clear();
        for (const QString& pdf : rec.printedPdfs)
            QFile::remove(pdf);
        rec.printedPdfs.clear();
        rec.printedLogs.clear();
        const long rss = tools::StatusKb("self", "VmRSS");
        // Shared memory is left out of the check: with real sound it is the sound server's
        // pool of transfer blocks, which fills up to its size over the first few hundred
        // rounds and is the server's as much as ours.
        const long own = rss - std::max(0L, tools::StatusKb("self", "RssShmem"));
        const int played = round + 1;
        if (played >= settled && played < settled + 100)
            early = early < 0 ? own : std::min(early, own);
        if (played > rounds - 100)
            late = late < 0 ? own : std::min(late, own);
        if (played % 100 == 0) {
            // Memory in use by malloc against what is resident tells a leak (both grow) from
            // a fragmented heap (only the resident grows).
            std::printf("after round %4d: resident %ld kB (private %ld kB, shared %ld kB; in use by malloc %ld kB)\n",
                        played, rss, tools::StatusKb("self", "RssAnon"), tools::StatusKb("self", "RssShmem"),
                        MallocInUseKb());
            std::fflush(stdout);
        }
    }
    const long final = tools::StatusKb("self", "VmRSS");
    const long peak = tools::StatusKb("self", "VmHWM");

    tovanu::EndRun();
    LetClosedWindowsGo();
    if (!rec.ReleaseSoundOutput()) {
        std::printf("FAIL: sound output was not let go of in time\n");
        std::fflush(nullptr);
        std::_Exit(1);
    }

    std::printf("%d rounds (%d to the results window, %d ended early), %d problems answered\n", rounds, soak.finished,
                soak.endedEarly, soak.problems);
    std::printf("peak resident %ld kB, final resident %ld kB\n", peak, final);
    if (rounds < settled + 200) {
        std::printf("too few rounds to judge growth\n");
        return 0;
    }
    const long growth = late - early;
    std::printf("growth of the least resident memory from rounds %d-%d to the last 100: %ld kB (allowed %ld kB%s)\n",
                settled, settled + 99, growth, allowanceKb, toolkitCaches ? ", with Qt's pixmap cache" : "");
    if (growth > allowanceKb) {
        std::printf("FAIL: memory grows with the number of rounds\n");
        return 1;
    }
    return 0;
}
