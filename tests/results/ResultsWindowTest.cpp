// The results window on the screen: what it shows for a finished round, "Again", and the
// close. The Pelvoro link stays inactive here, so no close sends anything.

#include "QtPrinting.h"
#include "ResultsRun.h"

#include <QFontMetrics>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {

using resultstest::ResultsRun;
using resultstest::Round;

// --- Opening ------------------------------------------------------------------------

struct Ending {
    const char* name;
    Round round;
    const char* scoreLine;
    const char* levelLine;
    bool timeShown;
    const char* timeLine;
    bool perfect;  // star, no bar, perfect-score sound; otherwise the other picture, the bar and the chime
};
void PrintTo(const Ending& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const Ending kEndings[] = {
    {"perfect_five", {5, 5, 45, true, 1, true}, "You scored 5 out of 5 questions", "Single Digit Addition", true,
     "Your time was 45 seconds.", true},
    {"none_of_ten", {0, 10, 754, true, 3, false}, "You scored 0 out of 10 questions", "Triple Digit Subtraction",
     true, "Your time was 12:34.", false},
    {"nine_of_ten", {9, 10, 60, true, 2, true}, "You scored 9 out of 10 questions", "Double Digit Addition", true,
     "Your time was 1:00.", false},
    {"perfect_clock_off", {20, 20, 75, false, 2, false}, "You scored 20 out of 20 questions",
     "Double Digit Subtraction", false, "Your time was __ seconds.", true},
    {"one_short_clock_off", {24, 25, 75, false, 1, true}, "You scored 24 out of 25 questions",
     "Single Digit Addition", false, "Your time was __ seconds.", false},
};
// clang-format on

class RoundEnd : public ResultsRun, public testing::WithParamInterface<Ending> {};

TEST_P(RoundEnd, ShowsTheRoundWithItsPictureBarAndSound)
{
    const Ending& c = GetParam();
    rec.sounds.clear();
    tovanu::wEndGame* w = OpenResults(c.round);

    EXPECT_EQ(w->StaticText1->Text(), QString::fromLatin1(c.scoreLine));
    EXPECT_EQ(w->StaticText2->Text(), QString::fromLatin1(c.levelLine));
    EXPECT_EQ(w->StaticText3->Visible(), c.timeShown);
    // Hidden or not, the time line holds the text that the sheet and the hand-off carry.
    EXPECT_EQ(w->StaticText3->Text(), QString::fromLatin1(c.timeLine));

    ASSERT_FALSE(w->Canvas1->Backdrop().IsNull());
    EXPECT_EQ(w->Canvas1->Backdrop(), c.perfect ? pAwardStarOnScreen() : exclsmall());
    EXPECT_EQ(w->Rectangle1->Visible(), !c.perfect);
    EXPECT_EQ(rec.sounds, QStringList{c.perfect ? QStringLiteral("sndPerfectScore1") : QStringLiteral("chime")});
}

INSTANTIATE_TEST_SUITE_P(Rounds, RoundEnd, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

struct Clock {
    const char* name;
    qint32 seconds;
    const char* line;
};
void PrintTo(const Clock& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const Clock kClocks[] = {
    {"none", 0, "Your time was 0 seconds."},       {"one", 1, "Your time was 1 seconds."},
    {"last_in_seconds", 59, "Your time was 59 seconds."}, {"a_minute", 60, "Your time was 1:00."},
    {"one_past", 61, "Your time was 1:01."},       {"seconds_padded", 125, "Your time was 2:05."},
    {"ten_minutes", 600, "Your time was 10:00."},  {"two_digit_minutes", 754, "Your time was 12:34."},
};
// clang-format on

class TimeOnScreen : public ResultsRun, public testing::WithParamInterface<Clock> {};

TEST_P(TimeOnScreen, ReadsTheRoundsClock)
{
    Round round;
    round.seconds = GetParam().seconds;
    tovanu::wEndGame* w = OpenResults(round);
    EXPECT_TRUE(w->StaticText3->Visible());
    EXPECT_EQ(w->StaticText3->Text(), QString::fromLatin1(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Times, TimeOnScreen, testing::ValuesIn(kClocks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsRun, OpensReadyForTheName)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    EXPECT_EQ(w->Title(), QStringLiteral("Tovanu Results"));
    EXPECT_EQ(w->Width(), 561);
    EXPECT_EQ(w->Height(), 295);
    EXPECT_FALSE(w->HasCloseButton());
    EXPECT_TRUE(w->EditField1->HasFocus());
    EXPECT_TRUE(w->EditField1->Text().isEmpty());
    EXPECT_TRUE(w->cmdOK->Default());
    EXPECT_TRUE(w->cmdOK->Enabled());
    EXPECT_FALSE(w->PushButton1->Default());
    EXPECT_EQ(w->PushButton1->Caption(), QStringLiteral("Again"));
    EXPECT_EQ(w->cmdOK->Caption(), QStringLiteral("Print"));
    EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("Your Name:"));
}

// The widest lines a round can give still show whole in their labels, at their size.
TEST_F(ResultsRun, WidestLinesFitTheirLabels)
{
    tovanu::wEndGame* w = OpenResults(Round{100, 100, 32000, true, 3, false});
    for (fw::StaticText* label : {w->StaticText1, w->StaticText2, w->StaticText3, w->StaticText4, w->StaticText5}) {
        QWidget* widget = label->Widget();
        EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(label->Text()), widget->contentsRect().width())
            << label->Name().toStdString() << ": " << label->Text().toStdString();
        EXPECT_EQ(label->TextSize(), 24) << label->Name().toStdString();
    }
}

// The sizes come from the shared base size, so a different base shows which controls
// follow it and by how much.
TEST_F(ResultsRun, AppearanceFollowsTheSharedFont)
{
    mGlobals::sTheFont = QStringLiteral("Courier");
    mGlobals::iTheFontSize = 14;
    tovanu::wEndGame* w = OpenResults(Round{});
    for (fw::Control* c : std::initializer_list<fw::Control*>{w->StaticText1, w->StaticText2, w->StaticText3,
                                                              w->StaticText4, w->EditField1}) {
        EXPECT_EQ(c->TextSize(), 26) << c->Name().toStdString();
        EXPECT_EQ(c->TextFont(), QStringLiteral("Courier")) << c->Name().toStdString();
    }
    EXPECT_EQ(w->cmdOK->TextSize(), 20);
    EXPECT_EQ(w->cmdOK->TextFont(), QStringLiteral("Courier"));
    // Left as laid out.
    EXPECT_EQ(w->PushButton1->TextSize(), 18);
    EXPECT_EQ(w->StaticText5->TextSize(), 24);
    EXPECT_EQ(w->StaticText5->TextFont(), QStringLiteral("Geneva"));
}

TEST_F(ResultsRun, DateLineIsTheMomentOfOpening)
{
    const QDateTime opened(QDate(2031, 3, 5), QTime(16, 7));
    rec.now = opened;
    tovanu::wEndGame* w = OpenResults(Round{});
    const QLocale system = QLocale::system();
    const QString expected = system.toString(opened.date(), QLocale::ShortFormat) + QStringLiteral(" ")
                             + system.toString(opened.time(), QLocale::ShortFormat);
    EXPECT_EQ(w->StaticText5->Text(), expected);

    rec.now = opened.addSecs(3600);
    QTest::keyClicks(w->EditField1->Widget(), QStringLiteral("Ann"));
    EXPECT_EQ(w->StaticText5->Text(), expected);
}

// --- Again --------------------------------------------------------------------------

struct Name {
    const char* name;
    const char* typed;
};
void PrintTo(const Name& c, std::ostream* os)
{
    *os << c.name;
}

const Name kNames[] = {{"empty", ""}, {"blank", " "}, {"typed", "Ann"}};

class AgainWithoutLink : public ResultsRun, public testing::WithParamInterface<Name> {};

TEST_P(AgainWithoutLink, GoesBackToSetUpWhateverTheName)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    QTest::keyClicks(w->EditField1->Widget(), QString::fromLatin1(GetParam().typed));
    QTest::mouseClick(w->PushButton1->Widget(), Qt::LeftButton);

    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_TRUE(IsOpen<tovanu::wChooseLevel>());
    EXPECT_FALSE(IsOpen<tovanu::wEndGame>());
}

INSTANTIATE_TEST_SUITE_P(Names, AgainWithoutLink, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// Watches a window's top level go away and notes what was on the screen at that moment.
class WhenHidden : public QObject {
public:
    WhenHidden(QWidget* watched, std::function<void()> note) : m_note(std::move(note))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_note();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_note;
};

TEST_F(ResultsRun, AgainShowsSetUpBeforeTheResultsWindowCloses)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    bool setUpShownAtClose = false;
    bool noted = false;
    WhenHidden watcher(w->TopLevel(), [&] {
        noted = true;
        setUpShownAtClose = IsOpen<tovanu::wChooseLevel>() && ::wChooseLevel()->TopLevel()->isVisible();
    });
    w->PushButton1->Push();

    ASSERT_TRUE(noted) << "the results window did not close";
    EXPECT_TRUE(setUpShownAtClose);
    EXPECT_FALSE(IsOpen<tovanu::wEndGame>());
}

// A results window that is open when the program quits closes like any other, so its
// Close event hands the results off (whose datagram the network tests receive).
TEST_F(ResultsRun, QuittingClosesTheResultsWindow)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    bool closed = false;
    WhenHidden watcher(w->TopLevel(), [&] { closed = true; });
    ::App()->Quit(0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(IsOpen<tovanu::wEndGame>());
}

}  // namespace
