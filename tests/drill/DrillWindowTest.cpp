// The drill windows one behaviour at a time: opening, the two modes and their sizes, the
// clock, field lengths and positions, the correction row's focus moves and "Continue".
// Whole rounds are played in tests/e2e.

#include "DrillSession.h"

#include "app/App.h"
#include "common/mGlobals.h"
#include "drill/MainWindow.h"
#include "drill/MainWindow2.h"
#include "framework/Menu.h"
#include "framework/Text.h"

#include <QTest>

#include <tuple>

namespace drilltest {
namespace {

// What each layout is laid out with.
struct Face {
    // Which drill window the face describes; the dimensions below are that window's.
    Layout layout;
    // The width in both modes: growing and shrinking the window only changes its height.
    int width;
    // The height in answer mode, with the correction row hidden.
    int collapsedHeight;
    // The height in correction mode, after a wrong answer.
    int fullHeight;
};
void PrintTo(const Face& face, std::ostream* os)
{
    *os << Name(face.layout);
}

// Every DrillLayout, DrillContinue, DrillClock and DrillFieldLengths test runs once with each of
// these two faces.
const Face kFaces[] = {
    {Layout::Horizontal, 457, 162, 364},
    {Layout::Vertical, 480, 220, 404},
};

std::string FaceName(const testing::TestParamInfo<Face>& info)
{
    return Name(info.param.layout);
}

class DrillLayout : public DrillSession, public testing::WithParamInterface<Face> {
protected:
    // Every round here has 10 problems, which the "of 10" and "Remaining" texts in the tests rely
    // on.
    tovanu::DrillWindow* BeginRound(Operation operation = Operation::Addition, Digits digits = Digits::Single,
                                    bool clock = true)
    {
        return Begin({GetParam().layout, operation, digits, 10, clock});
    }

    void ExpectCollapsed(const tovanu::DrillWindow* w)
    {
        EXPECT_EQ(w->Width(), GetParam().width);
        EXPECT_EQ(w->Height(), GetParam().collapsedHeight);
    }

    // In answer mode the answer field and PushButton1 are on, PushButton2 is off, and the focus is
    // in the answer field.
    void ExpectAnswerMode(const tovanu::DrillWindow* w)
    {
        ExpectCollapsed(w);
        EXPECT_TRUE(w->EditField1->Enabled());
        EXPECT_TRUE(w->PushButton1->Enabled());
        EXPECT_FALSE(w->PushButton2->Enabled());
        EXPECT_TRUE(w->EditField1->HasFocus());
    }

    // Focus is not checked here; the tests check it where they need it, because it differs between
    // a fresh correction and a failed one.
    void ExpectCorrectionMode(const tovanu::DrillWindow* w)
    {
        EXPECT_EQ(w->Width(), GetParam().width);
        EXPECT_EQ(w->Height(), GetParam().fullHeight);
        EXPECT_FALSE(w->EditField1->Enabled());
        EXPECT_FALSE(w->PushButton1->Enabled());
        EXPECT_TRUE(w->PushButton2->Enabled());
    }

    // The problem as the correction area shows it.
    static QString ProblemWithAnswer(const char* sign)
    {
        // For example, 3 + 4 = 7, with single spaces around the sign and the equals sign.
        return fw::Str(mGlobals::PrimaryFactor) + " " + sign + " " + fw::Str(mGlobals::SecondaryFactor) + " = "
               + fw::Str(mGlobals::Result);
    }
};

TEST_P(DrillLayout, OpensCollapsedWithTheFirstProblem)
{
    tovanu::DrillWindow* w = BeginRound();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title(), "Math Practice");
    EXPECT_FALSE(w->HasCloseButton());
    EXPECT_EQ(w->BackColor(), QColor(0x65, 0xFF, 0x54));
    ExpectAnswerMode(w);
    EXPECT_EQ(w->StaticText2->Text(), "Question 1 of 10");
    EXPECT_EQ(w->StaticText3->Text(), "10 Questions Remaining");
    EXPECT_EQ(w->StaticText4->Text(), "Current Score 0");
    EXPECT_EQ(w->StaticText10->Text(), "Time  0");
    EXPECT_TRUE(w->StaticText10->Visible());
    EXPECT_EQ(w->EditField1->Text(), "");
    EXPECT_EQ(w->StaticText6->Text(), ProblemWithAnswer("+"));
    EXPECT_EQ(w->StaticText8->Text(), "+");
    // The drawn first operand is kept as PrevPri, which ScriptNextProblem checks against for the
    // next draw.
    EXPECT_EQ(mGlobals::PrimaryFactor, mGlobals::PrevPri);
    // The horizontal window shows the problem on one line; the vertical one shows each operand and
    // the sign in its own label.
    if (GetParam().layout == Layout::Horizontal) {
        auto* h = static_cast<tovanu::MainWindow*>(w);
        EXPECT_EQ(h->StaticText1->Text(),
                  fw::Str(mGlobals::PrimaryFactor) + " + " + fw::Str(mGlobals::SecondaryFactor) + " = ");
    } else {
        auto* v = static_cast<tovanu::MainWindow2*>(w);
        EXPECT_EQ(v->StaticText11->Text(), fw::Str(mGlobals::PrimaryFactor));
        EXPECT_EQ(v->StaticText12->Text(), fw::Str(mGlobals::SecondaryFactor));
        EXPECT_EQ(v->StaticText13->Text(), "+");
    }
    // Only a drill window at the front enables "End this Round".
    EXPECT_TRUE(::FileAbortThisDrill()->Enabled());
}

TEST_P(DrillLayout, WrongAnswerGrowsTheWindowAndACompletedCorrectionCollapsesIt)
{
    tovanu::DrillWindow* w = BeginRound();
    ASSERT_NE(w, nullptr);
    // Cleared so that only the sounds caused by this answer and its correction are compared.
    rec.sounds.clear();
    const QString wrong = fw::Str(mGlobals::Result + 1);
    TypeAndReturn(w, wrong);

    ExpectCorrectionMode(w);
    EXPECT_EQ(w->EditField1->Text(), wrong) << "the wrong answer stays for the pupil to see";
    EXPECT_TRUE(w->EditField2->HasFocus());
    EXPECT_EQ(rec.sounds, QStringList{"Clunk"});
    EXPECT_EQ(mGlobals::Score, 0);
    EXPECT_EQ(w->StaticText2->Text(), "Question 1 of 10");

    TypeCorrection(w);
    ExpectAnswerMode(w);
    // The sound of the completed correction follows the earlier Clunk; the wrong answer made no
    // second sound.
    EXPECT_EQ(rec.sounds, (QStringList{"Clunk", "sndContinue"}));
    EXPECT_EQ(mGlobals::Score, 0) << "a completed correction scores nothing";
    EXPECT_EQ(w->StaticText2->Text(), "Question 2 of 10");
    EXPECT_EQ(w->StaticText3->Text(), "9 Questions Remaining");
    EXPECT_EQ(w->StaticText4->Text(), "Current Score 0");
    // All four fields are emptied for question 2, including the wrong answer that stayed visible
    // during the correction.
    for (fw::EditField* field : {w->EditField1, w->EditField2, w->EditField3, w->EditField4})
        EXPECT_EQ(field->Text(), "") << field->Name().toStdString();
}

TEST_P(DrillLayout, RightAnswerMovesOnWithTheScore)
{
    tovanu::DrillWindow* w = BeginRound(Operation::Subtraction);
    ASSERT_NE(w, nullptr);
    AnswerRight(w);
    ExpectAnswerMode(w);
    EXPECT_EQ(w->StaticText2->Text(), "Question 2 of 10");
    EXPECT_EQ(w->StaticText4->Text(), "Current Score 1");
    EXPECT_EQ(w->StaticText6->Text(), ProblemWithAnswer("-"));
    EXPECT_EQ(w->StaticText8->Text(), "-");
}

// Fire runs the timer's action directly, without waiting; the clock starts at 0, as "Time  0" at
// opening shows, so three fires give 3.
TEST_P(DrillLayout, ClockTicksEverySecondOverAndOver)
{
    tovanu::DrillWindow* w = BeginRound();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Timer1->Period(), 1000);
    EXPECT_EQ(w->Timer1->Mode(), fw::TimerMode::Repeating);
    for (int i = 0; i < 3; ++i)
        w->Timer1->Fire();
    EXPECT_EQ(mGlobals::time, 3);
}

// With the clock off, the count still goes on in answer mode and in correction mode: one fire
// before the wrong answer and one after give 2.
TEST_P(DrillLayout, ClockOffHidesTheLabelYetCountsInBothModes)
{
    tovanu::DrillWindow* w = BeginRound(Operation::Addition, Digits::Single, false);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->StaticText10->Visible());
    w->Timer1->Fire();
    AnswerWrong(w);
    w->Timer1->Fire();
    EXPECT_EQ(mGlobals::time, 2);
    EXPECT_FALSE(w->StaticText10->Visible());
}

TEST_P(DrillLayout, AfterAFailedContinueTheFieldsAreEmptyAndTheFocusIsInTheFirst)
{
    // 0 - 0: emptying the fields makes each of them match, which moves the focus on.
    ScriptNextProblem(Digits::Single, 1, 0);
    // The first problem is 1 - 0. Answered right, it leads to 0 - 0, and then the wrong "5" opens
    // the correction.
    tovanu::DrillWindow* w = BeginRound(Operation::Subtraction);
    ASSERT_NE(w, nullptr);
    ScriptNextProblem(Digits::Single, 0, 0);  // drawn by the next advance
    AnswerRight(w);
    ASSERT_EQ(mGlobals::Result, 0);
    ASSERT_EQ(mGlobals::PrimaryFactor, 0);
    TypeAndReturn(w, "5");
    ExpectCorrectionMode(w);

    rec.sounds.clear();
    // The keys go to each field's widget directly rather than through Type, because "1" does not
    // match 0 and the focus would not move.
    QTest::keyClicks(w->EditField2->Widget(), "1");
    QTest::keyClicks(w->EditField3->Widget(), "0");
    QTest::keyClicks(w->EditField4->Widget(), "0");
    QTest::keyClick(w->EditField4->Widget(), Qt::Key_Return);

    EXPECT_EQ(rec.messages, QStringList{"Please enter the full question and correct answer as shown."});
    EXPECT_EQ(rec.sounds, QStringList{"Clunk"});
    EXPECT_EQ(w->EditField2->Text(), "");
    EXPECT_EQ(w->EditField3->Text(), "");
    EXPECT_EQ(w->EditField4->Text(), "");
    EXPECT_TRUE(w->EditField2->HasFocus());
    ExpectCorrectionMode(w);
    EXPECT_EQ(w->EditField1->Text(), "5");

    // Three empty fields read as 0 - 0 = 0, which completes this correction.
    QTest::keyClick(w->EditField2->Widget(), Qt::Key_Return);
    ExpectAnswerMode(w);
    EXPECT_EQ(w->StaticText2->Text(), "Question 3 of 10");
}

TEST_P(DrillLayout, TypingAWholeOperandMovesTheFocusOn)
{
    // 12 + 17 = 29 at the Double level, so each operand field holds two digits and the answer
    // field three.
    ScriptNextProblem(Digits::Double, 12, 17);
    tovanu::DrillWindow* w = BeginRound(Operation::Addition, Digits::Double);
    ASSERT_NE(w, nullptr);
    AnswerWrong(w);
    Type(w, "1");
    EXPECT_TRUE(w->EditField2->HasFocus()) << "1 is not yet 12";
    Type(w, "2");
    EXPECT_TRUE(w->EditField3->HasFocus());
    Type(w, "1");
    EXPECT_TRUE(w->EditField3->HasFocus());
    Type(w, "7");
    EXPECT_TRUE(w->EditField4->HasFocus());
    // 29 is the whole answer, yet the focus stays in the answer field; only Return submits it.
    Type(w, "29");
    EXPECT_TRUE(w->EditField4->HasFocus()) << "nothing moves on to Continue by itself";
    EXPECT_EQ(w->EditField2->Text(), "12");
    EXPECT_EQ(w->EditField3->Text(), "17");
    EXPECT_EQ(w->EditField4->Text(), "29");
}

TEST_P(DrillLayout, AnyTextWorthZeroMovesOnFromAZeroOperand)
{
    // The first problem is 3 - 1. Answered right, it leads to 0 - 0, and the wrong answer to that
    // opens the correction.
    ScriptNextProblem(Digits::Single, 3, 1);
    tovanu::DrillWindow* w = BeginRound(Operation::Subtraction);
    ASSERT_NE(w, nullptr);
    ScriptNextProblem(Digits::Single, 0, 0);
    AnswerRight(w);
    AnswerWrong(w);
    ASSERT_TRUE(w->EditField2->HasFocus());
    // Text that is worth 0 matches a 0 operand, so a single letter completes it.
    Type(w, "x");
    EXPECT_TRUE(w->EditField3->HasFocus()) << "x is worth 0, the first operand";
    Type(w, "y");
    EXPECT_TRUE(w->EditField4->HasFocus());
}

TEST_P(DrillLayout, DeleteInAnEmptyFieldGoesBackToTheFieldBefore)
{
    ScriptNextProblem(Digits::Double, 12, 17);
    tovanu::DrillWindow* w = BeginRound(Operation::Addition, Digits::Double);
    ASSERT_NE(w, nullptr);
    AnswerWrong(w);
    Type(w, "125");  // 12 moves on; 5 lands in the second operand field
    ASSERT_TRUE(w->EditField3->HasFocus());
    QTest::keyClick(Focus(w), Qt::Key_Backspace);
    EXPECT_EQ(w->EditField3->Text(), "");
    EXPECT_TRUE(w->EditField3->HasFocus()) << "the first Delete erases the digit";
    QTest::keyClick(Focus(w), Qt::Key_Backspace);
    EXPECT_TRUE(w->EditField2->HasFocus());
    EXPECT_EQ(w->EditField2->Text(), "12") << "the Delete that moves back erases nothing";

    // The focus is put back by hand to repeat the same check on the last field.
    w->EditField3->SetFocus();
    // "17" completes the second operand and moves on, so "9" lands in the answer field, where the
    // two Deletes follow.
    Type(w, "179");
    ASSERT_TRUE(w->EditField4->HasFocus());
    QTest::keyClick(Focus(w), Qt::Key_Backspace);
    EXPECT_TRUE(w->EditField4->HasFocus());
    QTest::keyClick(Focus(w), Qt::Key_Backspace);
    EXPECT_TRUE(w->EditField3->HasFocus());
    EXPECT_EQ(w->EditField3->Text(), "17");
}

TEST_P(DrillLayout, AnyKeyInAnEmptyFieldWhileDeleteIsHeldGoesBack)
{
    ScriptNextProblem(Digits::Double, 12, 17);
    tovanu::DrillWindow* w = BeginRound(Operation::Addition, Digits::Double);
    ASSERT_NE(w, nullptr);
    AnswerWrong(w);
    w->EditField4->SetFocus();
    // The recorder reports the Delete key as held, so the field sees Delete down while the 3 is
    // clicked.
    rec.keysDown.insert(fw::kDeleteKeyCode);
    QTest::keyClick(w->EditField4->Widget(), Qt::Key_3);
    EXPECT_TRUE(w->EditField3->HasFocus());
    rec.keysDown.clear();
    // Without Delete held, a key in an empty field stays there.
    w->EditField4->SetText("");
    w->EditField4->SetFocus();
    QTest::keyClick(w->EditField4->Widget(), Qt::Key_Left);
    EXPECT_TRUE(w->EditField4->HasFocus());
}

INSTANTIATE_TEST_SUITE_P(Layouts, DrillLayout, testing::ValuesIn(kFaces), FaceName);

// ---------------------------------------------------------------------------------------
// "Continue" compares values, not texts: any text worth exactly 7 stands for 7, and
// nothing else does, not even a fraction that rounds to it.

struct TypedOperand {
    const char* name;
    const char* typed;
    // Only the two fractions are set to false; every other text is worth exactly 7.
    bool accepted = true;
};
void PrintTo(const TypedOperand& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const TypedOperand kSevens[] = {{"Plain", "7"},       {"LeadingZero", "07"},     {"DecimalPoint", "7.0"},
                                {"TwoZeros", "007"},  {"Fraction", "7.4", false}, {"FractionBelow", "6.6", false}};
// clang-format on

class DrillContinue : public DrillSession, public testing::WithParamInterface<std::tuple<Face, TypedOperand>> {};

TEST_P(DrillContinue, AcceptsAnyTextOfTheRightValueAndNoOther)
{
    const auto& [face, seven] = GetParam();
    // At the Triple level the operand fields take three characters, so every typed seven,
    // including "7.0" and "007", fits in full: 250 - 7 = 243.
    ScriptNextProblem(Digits::Triple, 250, 7);
    tovanu::DrillWindow* w = Begin({face.layout, Operation::Subtraction, Digits::Triple, 10});
    ASSERT_NE(w, nullptr);
    AnswerWrong(w);
    QTest::keyClicks(w->EditField2->Widget(), "250");
    QTest::keyClicks(w->EditField3->Widget(), seven.typed);
    QTest::keyClicks(w->EditField4->Widget(), "243");
    // This makes sure the typed text arrived unchanged, so the result below depends on its value
    // and not on the length limit.
    ASSERT_EQ(w->EditField3->Text(), seven.typed);
    QTest::keyClick(w->EditField4->Widget(), Qt::Key_Return);
    if (seven.accepted) {
        EXPECT_TRUE(rec.messages.isEmpty());
        EXPECT_EQ(w->StaticText2->Text(), "Question 2 of 10");
        EXPECT_EQ(w->Height(), face.collapsedHeight);
    } else {
        EXPECT_EQ(rec.messages, QStringList{"Please enter the full question and correct answer as shown."});
        EXPECT_EQ(w->StaticText2->Text(), "Question 1 of 10");
        EXPECT_EQ(w->Height(), face.fullHeight);
        // A rejected correction empties the operand fields; the question number and the full
        // height show that the round did not advance.
        EXPECT_EQ(w->EditField3->Text(), "");
    }
}

// Two faces times six texts give twelve instances, named for example VerticalFraction.
INSTANTIATE_TEST_SUITE_P(Sevens, DrillContinue, testing::Combine(testing::ValuesIn(kFaces), testing::ValuesIn(kSevens)),
                         [](const auto& info) {
                             return Name(std::get<0>(info.param).layout) + std::get<1>(info.param).name;
                         });

// ---------------------------------------------------------------------------------------
// The clock.

struct Tick {
    const char* name;
    // The clock value set before the single fire.
    std::int32_t before;
    // The value the fire must leave. In the Wrap row, 32000 goes back to 1.
    std::int32_t after;
    // Under a minute the horizontal window shows plain seconds; from 60 on it shows minutes and
    // two-digit seconds, so 65 becomes 1:05.
    const char* horizontal;
    // Under a minute the vertical window adds "Seconds"; from 60 on it shows the same text as the
    // horizontal one.
    const char* vertical;
};
void PrintTo(const Tick& t, std::ostream* os)
{
    *os << t.name;
}

// clang-format off
const Tick kTicks[] = {
    {"FirstSecond", 0, 1, "Time 1", "Time 1 Seconds"},
    {"FiftyNine", 58, 59, "Time 59", "Time 59 Seconds"},
    {"OneMinute", 59, 60, "Time 1:00", "Time 1:00"},
    {"SixtyOne", 60, 61, "Time 1:01", "Time 1:01"},
    {"PaddedSeconds", 64, 65, "Time 1:05", "Time 1:05"},
    {"TenSeconds", 609, 610, "Time 10:10", "Time 10:10"},
    {"TwelveForty", 759, 760, "Time 12:40", "Time 12:40"},
    {"TenMinutes", 599, 600, "Time 10:00", "Time 10:00"},
    {"AnHour", 3599, 3600, "Time 60:00", "Time 60:00"},
    {"Limit", 31999, 32000, "Time 533:20", "Time 533:20"},
    {"Wrap", 32000, 1, "Time 1", "Time 1 Seconds"},
};
// clang-format on

class DrillClock : public DrillSession, public testing::WithParamInterface<std::tuple<Face, Tick>> {};

TEST_P(DrillClock, CountsAndShowsTheTime)
{
    const auto& [face, tick] = GetParam();
    tovanu::DrillWindow* w = Begin({face.layout});
    ASSERT_NE(w, nullptr);
    // The clock is set directly so that each row needs only one fire.
    mGlobals::time = tick.before;
    w->Timer1->Fire();
    EXPECT_EQ(mGlobals::time, tick.after);
    EXPECT_EQ(w->StaticText10->Text(), face.layout == Layout::Horizontal ? tick.horizontal : tick.vertical);
}

INSTANTIATE_TEST_SUITE_P(Seconds, DrillClock, testing::Combine(testing::ValuesIn(kFaces), testing::ValuesIn(kTicks)),
                         [](const auto& info) {
                             return Name(std::get<0>(info.param).layout) + std::get<1>(info.param).name;
                         });

// ---------------------------------------------------------------------------------------
// Field lengths follow the operand size.

struct Lengths {
    Digits digits;
    // The answer field's limit is one more than an operand's, because a sum can have one more
    // digit: 999 + 999 = 1998.
    int answer;
    int operand;
};
void PrintTo(const Lengths& l, std::ostream* os)
{
    *os << l.answer << "/" << l.operand;
}

const Lengths kLengths[] = {{Digits::Single, 2, 1}, {Digits::Double, 3, 2}, {Digits::Triple, 4, 3}};

class DrillFieldLengths : public DrillSession, public testing::WithParamInterface<std::tuple<Face, Lengths>> {
protected:
    static void ExpectLengths(const tovanu::DrillWindow* w, const Lengths& lengths)
    {
        EXPECT_EQ(w->EditField1->LimitText(), lengths.answer);
        EXPECT_EQ(w->EditField2->LimitText(), lengths.operand);
        EXPECT_EQ(w->EditField3->LimitText(), lengths.operand);
        EXPECT_EQ(w->EditField4->LimitText(), lengths.answer);
    }
};

// The limits are checked at the opening, after a right answer, and after a wrong one followed by
// its correction, since both ways of moving on must set them again.
TEST_P(DrillFieldLengths, FollowTheLevelAtOpeningAndAfterEachAdvance)
{
    const auto& [face, lengths] = GetParam();
    tovanu::DrillWindow* w = Begin({face.layout, Operation::Addition, lengths.digits, 10});
    ASSERT_NE(w, nullptr);
    ExpectLengths(w, lengths);
    AnswerRight(w);
    ExpectLengths(w, lengths);
    AnswerWrong(w);
    TypeCorrection(w);
    ExpectLengths(w, lengths);
    // The pupil cannot type past the limit.
    Type(w, "12345");
    // For example, at Single only "12" stays in the answer field, whose limit is 2.
    EXPECT_EQ(w->EditField1->Text(), QString("12345").left(lengths.answer));
}

INSTANTIATE_TEST_SUITE_P(Levels, DrillFieldLengths,
                         testing::Combine(testing::ValuesIn(kFaces), testing::ValuesIn(kLengths)),
                         [](const auto& info) {
                             const Digits d = std::get<1>(info.param).digits;
                             return Name(std::get<0>(info.param).layout)
                                    + (d == Digits::Single   ? "Single"
                                       : d == Digits::Double ? "Double"
                                                             : "Triple");
                         });

// ---------------------------------------------------------------------------------------
// Where the vertical window puts the operands and the answer field.

struct Placement {
    const char* name;
    Digits digits;
    Operation operation;
    int primary;
    int secondary;
    int primaryLeft;
    int secondaryLeft;
    int answerLeft;
};
void PrintTo(const Placement& p, std::ostream* os)
{
    *os << p.name;
}

// Each left edge follows the number's digit count: operands at 59, 51 and 44 for one, two and
// three digits, and the answer at 98, 80, 60 and 45 for a result of one to four digits. For
// example, 57 - 3 puts 57 at 51 and 3 at 59.
const Placement kPlacements[] = {
    {"NineAndZero", Digits::Single, Operation::Addition, 9, 0, 59, 59, 98},
    {"SumTen", Digits::Single, Operation::Addition, 1, 9, 59, 59, 80},
    {"DifferenceZero", Digits::Single, Operation::Subtraction, 9, 9, 59, 59, 98},
    {"TenAndNinetyNine", Digits::Double, Operation::Addition, 10, 99, 51, 51, 60},
    {"SumNinetyNine", Digits::Double, Operation::Addition, 45, 54, 51, 51, 80},
    {"SumHundred", Digits::Double, Operation::Addition, 50, 50, 51, 51, 60},
    {"SmallSecondOperand", Digits::Double, Operation::Subtraction, 57, 3, 51, 59, 80},
    {"HundredLessSeven", Digits::Triple, Operation::Subtraction, 100, 7, 44, 59, 80},
    {"SumNineHundredNinetyNine", Digits::Triple, Operation::Addition, 500, 499, 44, 44, 60},
    {"SumThousand", Digits::Triple, Operation::Addition, 500, 500, 44, 44, 45},
    {"FourDigitSum", Digits::Triple, Operation::Addition, 999, 999, 44, 44, 45},
};

class DrillVerticalPlacement : public DrillSession, public testing::WithParamInterface<Placement> {
protected:
    void ExpectPlaced(const tovanu::MainWindow2* w)
    {
        const Placement& p = GetParam();
        const char* sign = p.operation == Operation::Addition ? "+" : "-";
        EXPECT_EQ(w->StaticText11->Left(), p.primaryLeft);
        EXPECT_EQ(w->StaticText12->Left(), p.secondaryLeft);
        EXPECT_EQ(w->EditField1->Left(), p.answerLeft);
        EXPECT_EQ(w->StaticText11->Text(), fw::Str(p.primary));
        EXPECT_EQ(w->StaticText12->Text(), fw::Str(p.secondary));
        EXPECT_EQ(w->StaticText13->Text(), sign);
        EXPECT_EQ(w->StaticText8->Text(), sign);
        EXPECT_EQ(w->StaticText6->Text(), ProblemText(p));
        // Only the left edges move.
        EXPECT_EQ(w->StaticText11->Width(), 100);
        EXPECT_EQ(w->StaticText12->Top(), 66);
        EXPECT_EQ(w->EditField1->Top(), 102);
        EXPECT_EQ(w->EditField1->Width(), 84);
    }

    static QString ProblemText(const Placement& p)
    {
        const bool add = p.operation == Operation::Addition;
        return fw::Str(p.primary) + (add ? " + " : " - ") + fw::Str(p.secondary) + " = "
               + fw::Str(add ? p.primary + p.secondary : p.primary - p.secondary);
    }

    tovanu::MainWindow2* BeginVertical()
    {
        const Placement& p = GetParam();
        // The vertical layout always opens a MainWindow2, which makes this cast valid.
        return static_cast<tovanu::MainWindow2*>(Begin({Layout::Vertical, p.operation, p.digits, 10}));
    }
};

TEST_P(DrillVerticalPlacement, AtTheOpening)
{
    const Placement& p = GetParam();
    ScriptNextProblem(p.digits, p.primary, p.secondary);
    tovanu::MainWindow2* w = BeginVertical();
    ASSERT_NE(w, nullptr);
    ExpectPlaced(w);
}

TEST_P(DrillVerticalPlacement, AfterAnAdvance)
{
    const Placement& p = GetParam();
    // A first problem unlike the one under test, so that every label must move.
    const int first = p.digits == Digits::Triple ? (p.primary == 998 ? 997 : 998) : p.digits == Digits::Double ? 98 : 8;
    // Adding first to itself gives a wide first answer; for example, Double gives 98 + 98 = 196 at
    // 60, so SumNinetyNine's 80 must move there.
    const int firstSecond = p.operation == Operation::Addition ? first : 0;
    ScriptNextProblem(p.digits, first, firstSecond);
    tovanu::MainWindow2* w = BeginVertical();
    ASSERT_NE(w, nullptr);
    ScriptNextProblem(p.digits, p.primary, p.secondary);
    AnswerRight(w);
    // Confirms that the answer advanced to the scripted problem before the placement is checked.
    ASSERT_EQ(mGlobals::CurrentQuestion, 2);
    ExpectPlaced(w);
}

INSTANTIATE_TEST_SUITE_P(Problems, DrillVerticalPlacement, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The horizontal window's problem line and restyling.

class DrillHorizontalWindow : public DrillSession {};

TEST_F(DrillHorizontalWindow, ShowsTheProblemOnOneLineEndingWithABlank)
{
    ScriptNextProblem(Digits::Double, 12, 17);
    auto* w = static_cast<tovanu::MainWindow*>(Begin({Layout::Horizontal, Operation::Addition, Digits::Double, 10}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->StaticText1->Text(), "12 + 17 = ");
    EXPECT_EQ(w->StaticText6->Text(), "12 + 17 = 29");
    EXPECT_EQ(w->StaticText1->Alignment(), fw::Align::Right) << "the problem ends next to the answer field";
    // The next problem shows the same way, whatever the first was.
    ScriptNextProblem(Digits::Double, 45, 54);
    // The next problem was scripted just before this answer, so the advance draws 45 + 54.
    AnswerRight(w);
    EXPECT_EQ(w->StaticText1->Text(), "45 + 54 = ");
    EXPECT_EQ(w->StaticText6->Text(), "45 + 54 = 99");
}

TEST_F(DrillHorizontalWindow, ShowsASubtractionWithAMinus)
{
    ScriptNextProblem(Digits::Double, 15, 8);
    auto* w = static_cast<tovanu::MainWindow*>(Begin({Layout::Horizontal, Operation::Subtraction, Digits::Double, 10}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->StaticText1->Text(), "15 - 8 = ");
    EXPECT_EQ(w->StaticText6->Text(), "15 - 8 = 7");
    EXPECT_EQ(w->StaticText8->Text(), "-");
}

struct Restyle {
    const char* name;
    int base;
};
void PrintTo(const Restyle& r, std::ostream* os)
{
    *os << r.name;
}

class DrillRestyling : public DrillSession, public testing::WithParamInterface<Restyle> {};

TEST_P(DrillRestyling, HorizontalWindowTakesTheBaseSizeWithItsOffsets)
{
    const int base = GetParam().base;
    // Set before Begin, so the window that opens already sees this base size.
    mGlobals::iTheFontSize = base;  // as the application's open would have set it
    auto* w = static_cast<tovanu::MainWindow*>(Begin({Layout::Horizontal}));
    ASSERT_NE(w, nullptr);
    // clang-format off
    const std::pair<fw::Control*, int> offsets[] = {
        {w->StaticText1, 16}, {w->StaticText2, 6},  {w->StaticText3, 6},  {w->StaticText4, 6},  {w->StaticText5, 12},
        {w->StaticText6, 16}, {w->StaticText7, 2},  {w->StaticText10, 6}, {w->PushButton1, 12}, {w->PushButton2, 12},
        {w->EditField1, 16},  {w->EditField2, 16},  {w->EditField3, 16},  {w->EditField4, 16},
    };
    // clang-format on
    for (const auto& [control, offset] : offsets) {
        EXPECT_EQ(control->TextSize(), base + offset) << control->Name().toStdString();
        EXPECT_EQ(control->TextFont(), "Geneva") << control->Name().toStdString();
    }
    // The two sign labels stay at 28 whatever the base.
    EXPECT_EQ(w->StaticText8->TextSize(), 28);
    EXPECT_EQ(w->StaticText9->TextSize(), 28);
}

// Unlike the horizontal window, the vertical one keeps these fixed sizes whatever base size is
// set.
TEST_P(DrillRestyling, VerticalWindowKeepsItsLayoutSizes)
{
    mGlobals::iTheFontSize = GetParam().base;
    auto* w = static_cast<tovanu::MainWindow2*>(Begin({Layout::Vertical}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EditField1->TextSize(), 28);
    EXPECT_EQ(w->EditField2->TextSize(), 24);
    EXPECT_EQ(w->EditField3->TextSize(), 28);
    EXPECT_EQ(w->PushButton1->TextSize(), 18);
    EXPECT_EQ(w->StaticText7->TextSize(), 14);
    EXPECT_EQ(w->StaticText11->TextSize(), 28);
}

// 12 is the size the start sets, as StartupTest checks; 15 shows that the offsets follow the base.
const Restyle kRestyles[] = {{"BaseTwelve", 12}, {"BaseFifteen", 15}};
INSTANTIATE_TEST_SUITE_P(Bases, DrillRestyling, testing::ValuesIn(kRestyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drilltest
