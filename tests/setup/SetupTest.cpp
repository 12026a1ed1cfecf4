#include "support/RunFixture.h"

#include "app/Windows.h"
#include "drill/MainWindow.h"
#include "drill/MainWindow2.h"
#include "setup/wChooseLevel.h"

#include "framework/Application.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <tuple>

namespace {

using tovanu::wChooseLevel;

class SetupTest : public RunFixture {
protected:
    wChooseLevel* w() { return ::wChooseLevel(); }
    QStringList selected()
    {
        QStringList names;
        for (fw::Control* control : w()->Controls()) {
            if (auto* radio = qobject_cast<fw::RadioButton*>(control); radio && radio->Value())
                names << radio->Name();
        }
        return names;
    }
    void click(fw::RadioButton* radio) { QTest::mouseClick(radio->Widget(), Qt::LeftButton, {}, QPoint(8, 10)); }
    // Back to the set-up window as "End this Round" does.
    void backToSetUp()
    {
        fw::Window* drill = fw::FrontWindow();
        ::wChooseLevel()->Show();
        drill->Close();
    }
};

TEST_F(SetupTest, FirstOpeningOfARunSelectsTheDefaults)
{
    StartRun();
    EXPECT_EQ(selected(), (QStringList{"rbAdd", "rbSingle", "rbTen", "rbOn", "rbHorizontal"}));
    EXPECT_EQ(mGlobals::TotalQuestions, 10);
    EXPECT_TRUE(mGlobals::isTimerOn);
    EXPECT_TRUE(mGlobals::AddFunct);
    EXPECT_TRUE(mGlobals::singdigit);
    EXPECT_TRUE(mGlobals::bIsHorizontal);
    EXPECT_FALSE(mGlobals::bIsVertical);
    EXPECT_EQ(mGlobals::PrimaryFactor, 1);
    EXPECT_EQ(w()->Title(), QStringLiteral("Tovanu - Drill Parameters Selection"));
    EXPECT_EQ(w()->Width(), 680);
    EXPECT_EQ(w()->Height(), 239);
    EXPECT_FALSE(w()->TopLevel()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(w()->TopLevel()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(w()->Canvas1->Backdrop());
    EXPECT_EQ(w()->Canvas1->Left(), -5);
    EXPECT_EQ(w()->Canvas1->Height(), 403);
    EXPECT_EQ(w()->pbBegin->Left() + w()->pbBegin->Width(), 669);
    EXPECT_TRUE(w()->pbBegin->Default());
}

TEST_F(SetupTest, NoButtonIsSelectedBeforeTheWindowOpens)
{
    StartRun();
    tovanu::wChooseLevel built;  // built, never opened
    for (fw::Control* control : built.Controls()) {
        if (auto* radio = qobject_cast<fw::RadioButton*>(control)) {
            EXPECT_FALSE(radio->Value()) << radio->Name().toStdString();
        }
    }
}

TEST_F(SetupTest, RadioHandlersWriteTheirWholeGroupAtOnce)
{
    StartRun();
    struct Row {
        fw::RadioButton* wChooseLevel::*button;
        std::vector<bool*> set;
        std::vector<bool*> cleared;
    };
    using namespace mGlobals;
    const Row rows[] = {
        {&wChooseLevel::rbSubtract, {&subFunct}, {&AddFunct}},
        {&wChooseLevel::rbAdd, {&AddFunct}, {&subFunct}},
        {&wChooseLevel::rbTriple, {&tripdigit}, {&singdigit, &doubdigit}},
        {&wChooseLevel::rbDouble, {&doubdigit}, {&singdigit, &tripdigit}},
        {&wChooseLevel::rbSingle, {&singdigit}, {&doubdigit, &tripdigit}},
        {&wChooseLevel::rbVertical, {&bIsVertical}, {&bIsHorizontal}},
        {&wChooseLevel::rbHorizontal, {&bIsHorizontal}, {&bIsVertical}},
    };
    for (const Row& row : rows) {
        fw::RadioButton* button = w()->*row.button;
        click(button);
        ASSERT_TRUE(button->Value()) << button->Name().toStdString();
        for (bool* flag : row.set)
            EXPECT_TRUE(*flag) << button->Name().toStdString();
        for (bool* flag : row.cleared)
            EXPECT_FALSE(*flag) << button->Name().toStdString();
    }
    // The number and clock buttons write nothing until "Begin".
    click(w()->rbFifty);
    click(w()->rbOff);
    EXPECT_EQ(TotalQuestions, 10);
    EXPECT_TRUE(isTimerOn);
}

struct CountCase {
    const char* name;
    fw::RadioButton* wChooseLevel::*button;
    int count;
};
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}
// clang-format off
const CountCase kCounts[] = {
    {"five", &wChooseLevel::rbFive, 5},          {"ten", &wChooseLevel::rbTen, 10},
    {"fifteen", &wChooseLevel::rbFifteen, 15},   {"twenty", &wChooseLevel::rbTwenty, 20},
    {"twentyfive", &wChooseLevel::rbTwentyfive, 25}, {"fifty", &wChooseLevel::rbFifty, 50},
    {"seventyfive", &wChooseLevel::rbSeventyfive, 75}, {"hundred", &wChooseLevel::rbHundred, 100},
};
// clang-format on

class BeginTest : public SetupTest, public testing::WithParamInterface<CountCase> {};

TEST_P(BeginTest, StartsARoundOfTheChosenCount)
{
    StartRun();
    mGlobals::Score = 7;
    mGlobals::CurrentQuestion = 9;
    click(w()->*GetParam().button);
    QTest::mouseClick(w()->pbBegin->Widget(), Qt::LeftButton);
    EXPECT_EQ(mGlobals::QuestionsRemaining, GetParam().count);
    EXPECT_EQ(mGlobals::TotalQuestions, GetParam().count);
    EXPECT_EQ(mGlobals::CurrentQuestion, 1);
    EXPECT_EQ(mGlobals::Score, 0);
    ASSERT_FALSE(rec.sounds.isEmpty());
    EXPECT_EQ(rec.sounds.first(), QStringLiteral("correct"));
    EXPECT_EQ(OpenWindowClasses(), QStringList{QStringLiteral("MainWindow")});
}

INSTANTIATE_TEST_SUITE_P(Counts, BeginTest, testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

// The first-time work of "Begin", done while the set-up window waits, changes nothing a
// pupil can see or hear: no window made or shown, no sound, no draw of the generator.
TEST_F(SetupTest, TheIdleMomentAfterTheStartLeavesTheRunAsItWas)
{
    StartRun();
    click(w()->rbHundred);
    const auto state = [this] {
        using namespace mGlobals;
        return std::make_tuple(OpenWindowClasses(), selected(), QApplication::topLevelWidgets().size(),
                               QApplication::activeWindow(), TotalQuestions, QuestionsRemaining, CurrentQuestion,
                               PrimaryFactor, SecondaryFactor, PrevPri, bIsHorizontal, rec.sounds, rec.engine);
    };
    const auto before = state();
    fw::Application::Instance()->Event_FirstIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before == state());
    QTest::mouseClick(w()->pbBegin->Widget(), Qt::LeftButton);
    EXPECT_EQ(rec.sounds, QStringList{QStringLiteral("correct")});
    EXPECT_EQ(OpenWindowClasses(), QStringList{QStringLiteral("MainWindow")});
}

TEST_F(SetupTest, BeginOpensTheVerticalWindowWhenChosen)
{
    StartRun();
    click(w()->rbVertical);
    QTest::keyClick(w()->TopLevel(), Qt::Key_Return);  // Begin is the default button
    EXPECT_EQ(OpenWindowClasses(), QStringList{QStringLiteral("MainWindow2")});
}

TEST_F(SetupTest, ALaterOpeningShowsTheLastChoicesAndTheClockStaysOff)
{
    StartRun();
    click(w()->rbSubtract);
    click(w()->rbTriple);
    click(w()->rbFifty);
    click(w()->rbOff);
    click(w()->rbVertical);
    w()->pbBegin->Push();
    mGlobals::time = 42;
    backToSetUp();
    EXPECT_EQ(selected(), (QStringList{"rbSubtract", "rbTriple", "rbFifty", "rbOff", "rbVertical"}));
    EXPECT_FALSE(mGlobals::isTimerOn);
    EXPECT_EQ(mGlobals::time, 0);
    EXPECT_EQ(mGlobals::TotalQuestions, 50);
}

TEST_F(SetupTest, ACountNotOnOfferSelectsNoNumberAndBeginKeepsTheRemainingCount)
{
    StartRun();
    w()->Close();
    mGlobals::TotalQuestions = 12;
    mGlobals::QuestionsRemaining = 12;
    ::wChooseLevel()->Show();
    for (auto* radio : {w()->rbFive, w()->rbTen, w()->rbFifteen, w()->rbTwenty, w()->rbTwentyfive, w()->rbFifty,
                        w()->rbSeventyfive, w()->rbHundred})
        EXPECT_FALSE(radio->Value());
    w()->pbBegin->Push();
    EXPECT_EQ(mGlobals::TotalQuestions, 12);
}

}  // namespace
