// The order of each step from one window to the next: which window shows before which
// closes, and which sounds have been played by then. A pupil never sees a moment with no
// window, and the sound of a step is heard with the window it belongs to.

#include "DrillSession.h"

#include "app/Windows.h"
#include "drill/DrillWindow.h"
#include "results/wEndGame.h"

#include <QApplication>
#include <QMainWindow>

namespace drilltest {
namespace {

// Notes every top-level window that shows or hides, with the sounds played up to then.
class StepLog : public QObject {
public:
    explicit StepLog(const QStringList& sounds) : m_sounds(sounds) { qApp->installEventFilter(this); }
    ~StepLog() override { qApp->removeEventFilter(this); }

    QStringList entries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* top = qobject_cast<QMainWindow*>(watched);
        if (top && top->isWindow() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            entries << (event->type() == QEvent::Show ? QStringLiteral("show ") : QStringLiteral("hide "))
                           + top->objectName() + QStringLiteral(" after ") + m_sounds.join(QLatin1Char(','));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QStringList& m_sounds;
};

class WindowOrder : public DrillSession {
protected:
    tovanu::DrillWindow* BeginShortRound(Layout layout)
    {
        Round round;
        round.layout = layout;
        round.problems = 5;
        return Begin(round);
    }
};

class BeginOrder : public WindowOrder, public testing::WithParamInterface<Layout> {};

TEST_P(BeginOrder, ShowsTheDrillWindowBeforeTheSetUpWindowCloses)
{
    rec.sounds.clear();
    StepLog log(rec.sounds);
    ASSERT_NE(BeginShortRound(GetParam()), nullptr);
    const QString drill = GetParam() == Layout::Horizontal ? "MainWindow" : "MainWindow2";
    EXPECT_EQ(log.entries, (QStringList{"show " + drill + " after correct", "hide wChooseLevel after correct"}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BeginOrder, testing::Values(Layout::Horizontal, Layout::Vertical),
                         [](const auto& info) { return Name(info.param); });

TEST_F(WindowOrder, TheLastAnswerShowsTheResultsBeforeTheDrillWindowCloses)
{
    tovanu::DrillWindow* w = BeginShortRound(Layout::Horizontal);
    ASSERT_NE(w, nullptr);
    for (int k = 1; k < 5; ++k)
        AnswerRight(w);
    rec.sounds.clear();
    StepLog log(rec.sounds);
    AnswerRight(w);
    // The answer's sound, then the results window's own, which it plays as it opens.
    EXPECT_EQ(log.entries, (QStringList{"show wEndGame after correct,sndPerfectScore1",
                                        "hide MainWindow after correct,sndPerfectScore1"}));
}

TEST_F(WindowOrder, EndThisRoundShowsTheSetUpWindowBeforeTheDrillWindowCloses)
{
    tovanu::DrillWindow* w = BeginShortRound(Layout::Vertical);
    ASSERT_NE(w, nullptr);
    rec.sounds.clear();
    StepLog log(rec.sounds);
    w->HandleMenu(QStringLiteral("FileAbortThisDrill"));
    EXPECT_EQ(log.entries, (QStringList{"show wChooseLevel after ", "hide MainWindow2 after "}));
}

TEST_F(WindowOrder, AgainShowsTheSetUpWindowBeforeTheResultsWindowCloses)
{
    tovanu::DrillWindow* w = BeginShortRound(Layout::Horizontal);
    ASSERT_NE(w, nullptr);
    for (int k = 1; k <= 5; ++k)
        AnswerRight(w);
    tovanu::wEndGame* results = ::wEndGame();
    results->EditField1->SetText(QStringLiteral("Zoë"));
    rec.sounds.clear();
    StepLog log(rec.sounds);
    results->PushButton1->Push();
    EXPECT_EQ(log.entries, (QStringList{"show wChooseLevel after ", "hide wEndGame after "}));
}

}  // namespace
}  // namespace drilltest
