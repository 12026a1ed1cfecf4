// Whole rounds as a pupil plays them: the set-up window's buttons, then every answer and
// correction typed into whichever field has the focus and sent with Return, in both
// layouts, to the results window or back to the set-up window.

#include "DrillSession.h"

#include "app/App.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "drill/DrillWindow.h"
#include "framework/Menu.h"
#include "framework/Text.h"
#include "setup/wChooseLevel.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>

#include <tuple>

namespace drilltest {
namespace {

bool IsDrillWindowOpen()
{
    return DrillSession::IsOpen("MainWindow") || DrillSession::IsOpen("MainWindow2");
}

QString Remaining(int count)
{
    return fw::Str(count) + (count == 1 ? " Question Remaining" : " Questions Remaining");
}

const Round kRounds[] = {
    {Layout::Horizontal, Operation::Addition, Digits::Single, 5, true},
    {Layout::Vertical, Operation::Addition, Digits::Single, 5, true},
    {Layout::Horizontal, Operation::Subtraction, Digits::Double, 10, true},
    {Layout::Vertical, Operation::Subtraction, Digits::Double, 10, false},
    {Layout::Horizontal, Operation::Addition, Digits::Triple, 15, false},
    {Layout::Vertical, Operation::Subtraction, Digits::Triple, 5, true},
};

class WholeRound : public DrillSession, public testing::WithParamInterface<Round> {
protected:
    int N() const { return GetParam().problems; }

    // Plays the round; the problem numbered wrongAt (from 1) is answered wrong and then
    // corrected, every other one answered right. One clock tick per problem.
    void Play(int wrongAt)
    {
        tovanu::DrillWindow* w = Begin(GetParam());
        ASSERT_NE(w, nullptr);
        rec.sounds.clear();
        for (int k = 1; k <= N(); ++k) {
            SCOPED_TRACE("problem " + std::to_string(k));
            ASSERT_TRUE(IsDrillWindowOpen());
            EXPECT_EQ(w->StaticText2->Text(), QString("Question %1 of %2").arg(k).arg(N()));
            // The opening always says "Questions"; the advances count down properly.
            EXPECT_EQ(w->StaticText3->Text(), k == 1 ? fw::Str(N()) + " Questions Remaining" : Remaining(N() - k + 1));
            EXPECT_EQ(mGlobals::CurrentQuestion + mGlobals::QuestionsRemaining, N() + 1);
            EXPECT_TRUE(w->EditField1->HasFocus());
            w->Timer1->Fire();
            if (k == wrongAt) {
                AnswerWrong(w);
                ASSERT_TRUE(w->PushButton2->Enabled());
                ASSERT_TRUE(w->EditField2->HasFocus());
                TypeCorrection(w);
            } else {
                AnswerRight(w);
            }
        }
    }

    void ExpectResultsShown(int score)
    {
        EXPECT_EQ(mGlobals::Score, score);
        EXPECT_FALSE(IsDrillWindowOpen());
        ASSERT_NE(fw::FrontWindow(), nullptr);
        EXPECT_EQ(fw::FrontWindow()->ClassName(), "wEndGame");
        EXPECT_EQ(OpenWindowClasses(), QStringList{"wEndGame"});
        EXPECT_EQ(mGlobals::time, N()) << "the results window reads the round's seconds";
    }
};

TEST_P(WholeRound, AllRight)
{
    Play(0);
    ExpectResultsShown(N());
    EXPECT_EQ(rec.sounds.count("correct"), N());
    EXPECT_FALSE(rec.sounds.contains("Clunk"));
    EXPECT_FALSE(rec.sounds.contains("sndContinue"));
}

TEST_P(WholeRound, OneWrongAndCorrected)
{
    Play(3);
    ExpectResultsShown(N() - 1);
    EXPECT_EQ(rec.sounds.count("correct"), N() - 1);
    EXPECT_EQ(rec.sounds.count("Clunk"), 1);
    EXPECT_EQ(rec.sounds.count("sndContinue"), 1);
    EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_P(WholeRound, LastProblemCorrected)
{
    Play(N());
    ExpectResultsShown(N() - 1);
    EXPECT_EQ(rec.sounds.count("Clunk"), 1);
    EXPECT_FALSE(rec.sounds.contains("sndContinue")) << "the last correction ends the round without it";
}

INSTANTIATE_TEST_SUITE_P(Rounds, WholeRound, testing::ValuesIn(kRounds),
                         [](const auto& info) { return Name(info.param); });

// ---------------------------------------------------------------------------------------
// A correction typed wrong: the message, then the right one.

class RoundCorrection : public DrillSession, public testing::WithParamInterface<Layout> {};

TEST_P(RoundCorrection, AWrongCorrectionShowsTheMessageAndTheRightOneGoesOn)
{
    ScriptNextProblem(Digits::Double, 34, 12);
    tovanu::DrillWindow* w = Begin({GetParam(), Operation::Addition, Digits::Double, 5});
    ASSERT_NE(w, nullptr);
    const int fullHeight = w->Face().fullHeight;
    TypeAndReturn(w, "45");
    ASSERT_EQ(w->Height(), fullHeight);
    rec.sounds.clear();

    Type(w, "34");
    Type(w, "12");
    TypeAndReturn(w, "45");  // the wrong answer again
    EXPECT_EQ(rec.messages, QStringList{"Please enter the full question and correct answer as shown."});
    EXPECT_EQ(rec.sounds, QStringList{"Clunk"});
    EXPECT_EQ(w->Height(), fullHeight);
    EXPECT_TRUE(w->EditField2->HasFocus());
    EXPECT_EQ(w->StaticText2->Text(), "Question 1 of 5");

    TypeCorrection(w);
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.sounds, (QStringList{"Clunk", "sndContinue"}));
    EXPECT_EQ(w->Height(), w->Face().collapsedHeight);
    EXPECT_EQ(w->StaticText2->Text(), "Question 2 of 5");
    EXPECT_EQ(mGlobals::Score, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RoundCorrection, testing::Values(Layout::Horizontal, Layout::Vertical),
                         [](const auto& info) { return Name(info.param); });

// ---------------------------------------------------------------------------------------
// What "OK" makes of what was typed.

enum class Outcome { Rejected, Wrong, Right };

struct Typed {
    const char* name;
    int primary;
    int secondary;  // subtraction at the level below
    const char* text;
    Outcome outcome;
    // A fraction needs a field of three characters, the double-digit answer's.
    Digits digits = Digits::Single;
};
void PrintTo(const Typed& t, std::ostream* os)
{
    *os << t.name;
}

const Typed kTyped[] = {
    {"ZeroForZero", 4, 4, "0", Outcome::Right},
    {"ZeroForFive", 7, 2, "0", Outcome::Wrong},
    {"DoubleZeroForZero", 4, 4, "00", Outcome::Rejected},
    {"NothingForZero", 4, 4, "", Outcome::Rejected},
    {"LettersForZero", 4, 4, "ab", Outcome::Rejected},
    {"LetterForFive", 7, 2, "x", Outcome::Rejected},
    {"BlankAndZero", 7, 2, " 0", Outcome::Rejected},
    {"RightAnswer", 7, 2, "5", Outcome::Right},
    {"WrongAnswer", 7, 2, "6", Outcome::Wrong},
    // A fraction is rounded to the nearest, halves away from zero, never cut off.
    {"FractionRoundingToTheAnswer", 17, 10, "6.6", Outcome::Right, Digits::Double},
    {"FractionCutOffToTheAnswer", 17, 10, "7.5", Outcome::Wrong, Digits::Double},
};

class RoundAnswerCheck : public DrillSession, public testing::WithParamInterface<std::tuple<Layout, Typed>> {};

TEST_P(RoundAnswerCheck, OkJudgesTheTypedText)
{
    const auto& [layout, typed] = GetParam();
    ScriptNextProblem(typed.digits, typed.primary, typed.secondary);
    tovanu::DrillWindow* w = Begin({layout, Operation::Subtraction, typed.digits, 10});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(mGlobals::Result, typed.primary - typed.secondary);
    rec.sounds.clear();
    TypeAndReturn(w, typed.text);

    switch (typed.outcome) {
    case Outcome::Rejected:
        EXPECT_EQ(rec.sounds, QStringList{"Clunk"});
        EXPECT_EQ(w->EditField1->Text(), "");
        EXPECT_TRUE(w->EditField1->Enabled());
        EXPECT_TRUE(w->EditField1->HasFocus());
        EXPECT_EQ(w->Height(), w->Face().collapsedHeight);
        EXPECT_EQ(w->StaticText2->Text(), "Question 1 of 10");
        EXPECT_EQ(mGlobals::Score, 0);
        EXPECT_TRUE(rec.messages.isEmpty());
        break;
    case Outcome::Wrong:
        EXPECT_EQ(rec.sounds, QStringList{"Clunk"});
        EXPECT_EQ(w->EditField1->Text(), typed.text);
        EXPECT_FALSE(w->EditField1->Enabled());
        EXPECT_EQ(w->Height(), w->Face().fullHeight);
        EXPECT_EQ(mGlobals::Score, 0);
        break;
    case Outcome::Right:
        EXPECT_EQ(rec.sounds, QStringList{"correct"});
        EXPECT_EQ(w->StaticText2->Text(), "Question 2 of 10");
        EXPECT_EQ(mGlobals::Score, 1);
        EXPECT_EQ(w->StaticText4->Text(), "Current Score 1");
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundAnswerCheck,
                         testing::Combine(testing::Values(Layout::Horizontal, Layout::Vertical),
                                          testing::ValuesIn(kTyped)),
                         [](const auto& info) { return Name(std::get<0>(info.param)) + std::get<1>(info.param).name; });

// ---------------------------------------------------------------------------------------
// "End this Round", from the drill window's own menu bar.

enum class Mode { Answer, Correction };
void PrintTo(Mode mode, std::ostream* os)
{
    *os << (mode == Mode::Answer ? "answer mode" : "correction mode");
}

class EndThisRound : public DrillSession, public testing::WithParamInterface<std::tuple<Layout, Mode>> {
protected:
    static QAction* MenuAction(fw::Window* window)
    {
        return window->TopLevel()->findChild<QAction*>("FileAbortThisDrill");
    }
};

TEST_P(EndThisRound, GoesBackToTheSetUpWindowWithoutResults)
{
    const auto& [layout, mode] = GetParam();
    tovanu::DrillWindow* w = Begin({layout, Operation::Subtraction, Digits::Double, 20, false});
    ASSERT_NE(w, nullptr);
    AnswerRight(w);
    if (mode == Mode::Correction) {
        AnswerWrong(w);
        ASSERT_TRUE(w->PushButton2->Enabled());
    }
    w->Timer1->Fire();
    rec.sounds.clear();

    QAction* action = MenuAction(w);
    ASSERT_NE(action, nullptr);
    ::App()->UpdateMenus();  // as when the menu opens
    ASSERT_TRUE(action->isEnabled());
    action->trigger();

    EXPECT_EQ(OpenWindowClasses(), QStringList{"wChooseLevel"});
    EXPECT_FALSE(IsDrillWindowOpen());
    EXPECT_TRUE(rec.sounds.isEmpty());
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_EQ(mGlobals::Score, 1);
    EXPECT_EQ(mGlobals::CurrentQuestion, 2);
    EXPECT_EQ(mGlobals::QuestionsRemaining, 19);
    EXPECT_EQ(mGlobals::time, 0) << "the set-up window sets the clock back as it opens";

    // The set-up window shows the last round's choices, and "End this Round" is off again.
    tovanu::wChooseLevel* setup = ::wChooseLevel();
    EXPECT_TRUE(setup->rbSubtract->Value());
    EXPECT_TRUE(setup->rbDouble->Value());
    EXPECT_TRUE(setup->rbTwenty->Value());
    EXPECT_TRUE(setup->rbOff->Value());
    EXPECT_TRUE((layout == Layout::Horizontal ? setup->rbHorizontal : setup->rbVertical)->Value());
    EXPECT_FALSE(::FileAbortThisDrill()->Enabled());

    // And a new round starts afresh.
    tovanu::DrillWindow* again = Begin({layout, Operation::Subtraction, Digits::Double, 20, false});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->StaticText2->Text(), "Question 1 of 20");
    EXPECT_EQ(again->Height(), again->Face().collapsedHeight);
    EXPECT_TRUE(again->PushButton1->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Modes, EndThisRound,
                         testing::Combine(testing::Values(Layout::Horizontal, Layout::Vertical),
                                          testing::Values(Mode::Answer, Mode::Correction)),
                         [](const auto& info) {
                             return Name(std::get<0>(info.param))
                                    + (std::get<1>(info.param) == Mode::Answer ? "InAnswerMode" : "InCorrectionMode");
                         });

}  // namespace
}  // namespace drilltest
