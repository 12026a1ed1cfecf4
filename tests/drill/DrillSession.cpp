/*
 * Implements the DrillSession fixture. Each test gets a fresh run with the outside world recorded
 * in `rec`, drives the set-up and drill windows with simulated clicks and key presses, and reads
 * the window list back. SetUp installs the OutsideScope before it resets the globals and resources
 * and starts the run, and TearDown ends the run before it drops the scope, so the run only ever
 * talks to the recorder. ScriptNextProblem queues random values in `rec` so that the generator
 * draws chosen operands. The answer helpers read the current problem from mGlobals.
 */
#include "DrillSession.h"

#include "app/App.h"
#include "common/Resources.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "drill/MainWindow.h"
#include "drill/MainWindow2.h"
#include "framework/Text.h"
#include "setup/wChooseLevel.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QWidget>

namespace drilltest {

std::string Name(Layout layout)
{
    return layout == Layout::Horizontal ? "Horizontal" : "Vertical";
}

// For example, {Vertical, Subtraction, Double, 25, false} gives "VerticalSubDouble25NoClock".
std::string Name(const Round& round)
{
    std::string name = Name(round.layout);
    name += round.operation == Operation::Addition ? "Add" : "Sub";
    name += round.digits == Digits::Single ? "Single" : round.digits == Digits::Double ? "Double" : "Triple";
    name += std::to_string(round.problems);
    if (!round.clock)
        name += "NoClock";
    return name;
}

void PrintTo(const Round& round, std::ostream* os)
{
    *os << Name(round);
}

void PrintTo(Layout layout, std::ostream* os)
{
    *os << Name(layout);
}

void DrillSession::SetUp()
{
    // The scope comes first, so the resets and StartRun below already reach the recorder and not
    // the real outside world.
    m_scope.emplace(rec);
    mGlobals::ResetForNewRun();
    ForgetResourcesForNewRun();
    rec.InstallShippedResources();
    tovanu::StartRun();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the set-up
    // window.
    ASSERT_TRUE(IsOpen(QStringLiteral("wChooseLevel")));
}

void DrillSession::TearDown()
{
    // The run ends while the scope is still installed, so anything the ending does outside is
    // still recorded.
    tovanu::EndRun();
    m_scope.reset();
}

namespace {

void Click(fw::Control* control)
{
    // On the indicator, which is inside every radio button's box whatever its caption.
    QTest::mouseClick(control->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, control->Height() / 2));
}

// A count with no button records a test failure and falls back to the ten-problem button, so that
// Begin can still finish the round.
fw::RadioButton* CountButton(tovanu::wChooseLevel* setup, int problems)
{
    switch (problems) {
    case 5: return setup->rbFive;
    case 10: return setup->rbTen;
    case 15: return setup->rbFifteen;
    case 20: return setup->rbTwenty;
    case 25: return setup->rbTwentyfive;
    case 50: return setup->rbFifty;
    case 75: return setup->rbSeventyfive;
    case 100: return setup->rbHundred;
    }
    ADD_FAILURE() << "no button for " << problems << " problems";
    return setup->rbTen;
}

// The level's scale: 10, 100 or 1000, the N in ScriptNextProblem's formula.
int Scale(Digits digits)
{
    return digits == Digits::Single ? 10 : digits == Digits::Double ? 100 : 1000;
}

}  // namespace

// Each group of radio buttons is clicked once, so the round holds exactly what Round asks for. The
// result is only EXPECTed to be non-null, so callers ASSERT on it before they use it.
tovanu::DrillWindow* DrillSession::Begin(const Round& round)
{
    tovanu::wChooseLevel* setup = ::wChooseLevel();
    Click(round.operation == Operation::Addition ? setup->rbAdd : setup->rbSubtract);
    Click(round.digits == Digits::Single   ? setup->rbSingle
          : round.digits == Digits::Double ? setup->rbDouble
                                           : setup->rbTriple);
    Click(CountButton(setup, round.problems));
    Click(round.clock ? setup->rbOn : setup->rbOff);
    Click(round.layout == Layout::Horizontal ? setup->rbHorizontal : setup->rbVertical);
    QTest::mouseClick(setup->pbBegin->Widget(), Qt::LeftButton);
    tovanu::DrillWindow* window = OpenDrillWindow();
    EXPECT_NE(window, nullptr) << "no drill window after Begin";
    EXPECT_FALSE(IsOpen(QStringLiteral("wChooseLevel")));
    return window;
}

void DrillSession::ScriptNextProblem(Digits digits, int primary, int secondary)
{
    // A repeated first operand would not be drawn as scripted, so the test stops here rather than
    // fail later in a puzzling way.
    ASSERT_NE(primary, mGlobals::PrevPri) << "the generator never repeats the first operand";
    const int n = Scale(digits);
    // A draw is round(r x 100), replaced by round(r x N), less one: r = (x + 0.75) / N gives x.
    for (int x : {primary, secondary}) {
        rec.randoms.push_back(0.5);
        rec.randoms.push_back((x + 0.75) / n);
    }
}

QWidget* DrillSession::Focus(const tovanu::DrillWindow* window) const
{
    return window->TopLevel()->focusWidget();
}

// The focus is looked up again before each key, because the window moves it from field to field
// while the pupil types.
void DrillSession::Type(const tovanu::DrillWindow* window, const QString& text)
{
    for (const QChar ch : text) {
        QWidget* target = Focus(window);
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, ch.toLatin1());
    }
}

void DrillSession::PressReturn(const tovanu::DrillWindow* window)
{
    QWidget* target = Focus(window);
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_Return);
}

void DrillSession::TypeAndReturn(const tovanu::DrillWindow* window, const QString& text)
{
    Type(window, text);
    PressReturn(window);
}

void DrillSession::AnswerRight(const tovanu::DrillWindow* window)
{
    TypeAndReturn(window, fw::Str(mGlobals::Result));
}

// The right answer plus one can never be right, so the window always goes to correction mode.
void DrillSession::AnswerWrong(const tovanu::DrillWindow* window)
{
    TypeAndReturn(window, fw::Str(mGlobals::Result + 1));
}

// No Return between the operands: the window itself moves the focus on once each operand is
// complete, and only the answer ends with Return.
void DrillSession::TypeCorrection(const tovanu::DrillWindow* window)
{
    Type(window, fw::Str(mGlobals::PrimaryFactor));
    Type(window, fw::Str(mGlobals::SecondaryFactor));
    TypeAndReturn(window, fw::Str(mGlobals::Result));
}

QStringList DrillSession::OpenWindowClasses()
{
    QStringList names;
    for (fw::Window* window : fw::OpenWindows())
        names << window->ClassName();
    return names;
}

bool DrillSession::IsOpen(const QString& className)
{
    return OpenWindowClasses().contains(className);
}

// OpenWindows lists front first, so this returns the front-most drill window, or null when there
// is none.
tovanu::DrillWindow* DrillSession::OpenDrillWindow()
{
    for (fw::Window* window : fw::OpenWindows()) {
        if (auto* drill = dynamic_cast<tovanu::DrillWindow*>(window))
            return drill;
    }
    return nullptr;
}

}  // namespace drilltest
