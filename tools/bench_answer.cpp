// How much processor time one answer costs in a drill window: the check, the advance to
// the next problem and the redraw of the window, over a round of 100 problems in each
// layout, offscreen. Sounds, message boxes and the clock go to the test stand-in, so
// nothing waits on a device. tools/answer-bench.sh times the real path: the shipped
// program with its sound module and a sound server, from the key press to the paint.
//
//   bench_answer [rounds]     (default 3 rounds per layout)

#include "OffscreenRun.h"

#include "app/App.h"
#include "common/Resources.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "drill/DrillWindow.h"
#include "framework/Application.h"
#include "framework/Text.h"
#include "framework/testing/RecordingOutside.h"
#include "setup/wChooseLevel.h"

#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

namespace {

double CpuMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Figures {
    std::vector<double> samples;

    void Print(const char* what) const
    {
        if (samples.empty())
            return;
        std::vector<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
        const double median = sorted[sorted.size() / 2];
        const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
        std::printf("  %-40s n=%4zu  mean %6.3f ms  median %6.3f ms  p95 %6.3f ms  max %6.3f ms\n", what, sorted.size(),
                    mean, median, p95, sorted.back());
    }
};

// The window as it would be drawn on screen after the answer.
void Redraw(tovanu::DrillWindow* window)
{
    const QPixmap picture = window->TopLevel()->grab();
    if (picture.isNull())
        std::abort();
}

tovanu::DrillWindow* BeginRound(bool horizontal)
{
    tovanu::wChooseLevel* setup = ::wChooseLevel();
    setup->rbHundred->SetValue(true);
    (horizontal ? setup->rbHorizontal : setup->rbVertical)->SetValue(true);
    mGlobals::bIsHorizontal = horizontal;
    mGlobals::bIsVertical = !horizontal;
    setup->pbBegin->Push();
    for (fw::Window* window : fw::OpenWindows()) {
        if (auto* drill = dynamic_cast<tovanu::DrillWindow*>(window))
            return drill;
    }
    std::fprintf(stderr, "no drill window opened\n");
    std::exit(1);
}

// Every problem answered right: "OK" checks, scores and advances; the last one ends the round.
void RightAnswers(bool horizontal, Figures& answer, Figures& lastAnswer)
{
    tovanu::DrillWindow* w = BeginRound(horizontal);
    Redraw(w);
    for (int k = 1; k <= 100; ++k) {
        w->EditField1->SetText(fw::Str(mGlobals::Result));  // the typing is not timed
        const double start = CpuMilliseconds();
        QTest::keyClick(w->EditField1->Widget(), Qt::Key_Return);
        if (k < 100) {
            Redraw(w);
            answer.samples.push_back(CpuMilliseconds() - start);
        } else {
            // The round ends: the results window opens and the drill window closes.
            if (fw::Window* front = fw::FrontWindow())
                front->TopLevel()->grab();
            lastAnswer.samples.push_back(CpuMilliseconds() - start);
        }
    }
    // Back to a set-up window for the next round.
    for (fw::Window* window : fw::OpenWindows())
        window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ::wChooseLevel();
}

// Every problem answered wrong and corrected: the window grows, then collapses and advances.
void WrongAnswers(bool horizontal, Figures& wrong, Figures& correction)
{
    tovanu::DrillWindow* w = BeginRound(horizontal);
    Redraw(w);
    for (int k = 1; k < 100; ++k) {
        w->EditField1->SetText(fw::Str(mGlobals::Result + 1));
        double start = CpuMilliseconds();
        QTest::keyClick(w->EditField1->Widget(), Qt::Key_Return);
        Redraw(w);
        wrong.samples.push_back(CpuMilliseconds() - start);

        w->EditField2->SetText(fw::Str(mGlobals::PrimaryFactor));
        w->EditField3->SetText(fw::Str(mGlobals::SecondaryFactor));
        w->EditField4->SetText(fw::Str(mGlobals::Result));
        start = CpuMilliseconds();
        QTest::keyClick(w->EditField4->Widget(), Qt::Key_Return);
        Redraw(w);
        correction.samples.push_back(CpuMilliseconds() - start);
    }
    for (fw::Window* window : fw::OpenWindows())
        window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ::wChooseLevel();
}

}  // namespace

int main(int argc, char** argv)
{
    tools::PrepareOffscreen();
    QApplication app(argc, argv);
    fw::InitialiseRuntime();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    fw::testing::RecordingOutside rec;
    fw::OutsideScope scope(rec);
    tools::StartFreshRun(rec);

    std::printf("CPU time per answer, 100-problem rounds, %d round(s) per layout, offscreen\n", rounds);
    for (const bool horizontal : {true, false}) {
        Figures answer, last, wrong, correction;
        for (int r = 0; r < rounds; ++r) {
            RightAnswers(horizontal, answer, last);
            WrongAnswers(horizontal, wrong, correction);
        }
        std::printf("%s window:\n", horizontal ? "Horizontal" : "Vertical");
        answer.Print("right answer (check, advance, redraw)");
        wrong.Print("wrong answer (grow, redraw)");
        correction.Print("correction (collapse, advance, redraw)");
        last.Print("last answer (results window opens)");
    }
    tovanu::EndRun();
    return 0;
}
