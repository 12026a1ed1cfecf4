// The texts of a finished round, without a window: the level, score and time lines and
// the printed sheet's block.

#include "QtPrinting.h"

#include "framework/Text.h"
#include "results/ResultsSheet.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// --- Level line ---------------------------------------------------------------------

struct Level {
    const char* name;
    int digits;  // 1, 2 or 3
    bool addition;
    const char* line;
};
void PrintTo(const Level& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const Level kLevels[] = {
    {"single_addition", 1, true, "Single Digit Addition"},
    {"single_subtraction", 1, false, "Single Digit Subtraction"},
    {"double_addition", 2, true, "Double Digit Addition"},
    {"double_subtraction", 2, false, "Double Digit Subtraction"},
    {"triple_addition", 3, true, "Triple Digit Addition"},
    {"triple_subtraction", 3, false, "Triple Digit Subtraction"},
};
// clang-format on

class LevelLineOf : public testing::TestWithParam<Level> {};

TEST_P(LevelLineOf, NamesDigitsAndOperation)
{
    const Level& c = GetParam();
    EXPECT_EQ(tovanu::LevelLine(c.digits == 1, c.digits == 2, c.digits == 3, c.addition, !c.addition),
              QString::fromLatin1(c.line));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLineOf, testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Score line ---------------------------------------------------------------------

struct Score {
    const char* name;
    qint32 score;
    qint32 total;
    const char* line;
};
void PrintTo(const Score& c, std::ostream* os)
{
    *os << c.name;
}

const Score kScores[] = {
    {"perfect_five", 5, 5, "You scored 5 out of 5 questions"},
    {"none_of_ten", 0, 10, "You scored 0 out of 10 questions"},
    {"nine_of_ten", 9, 10, "You scored 9 out of 10 questions"},
    {"one_keeps_the_plural", 1, 5, "You scored 1 out of 5 questions"},
    {"perfect_hundred", 100, 100, "You scored 100 out of 100 questions"},
};

class ScoreLineOf : public testing::TestWithParam<Score> {};

TEST_P(ScoreLineOf, CountsRightAnswersOutOfTheRound)
{
    EXPECT_EQ(tovanu::ScoreLine(GetParam().score, GetParam().total), QString::fromLatin1(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreLineOf, testing::ValuesIn(kScores),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Time line ----------------------------------------------------------------------

struct Time {
    const char* name;
    qint32 seconds;
    const char* line;
};
void PrintTo(const Time& c, std::ostream* os)
{
    *os << c.name;
}

const Time kTimes[] = {
    {"none", 0, "Your time was 0 seconds."},
    {"one_keeps_the_plural", 1, "Your time was 1 seconds."},
    {"last_in_seconds", 59, "Your time was 59 seconds."},
    {"first_in_minutes", 60, "Your time was 1:00."},
    {"one_past", 61, "Your time was 1:01."},
    {"seconds_padded", 125, "Your time was 2:05."},
    {"ten_minutes", 600, "Your time was 10:00."},
    {"two_digit_minutes", 754, "Your time was 12:34."},
    {"longest_clock", 32000, "Your time was 533:20."},
};

class TimeLineOf : public testing::TestWithParam<Time> {};

TEST_P(TimeLineOf, SecondsBelowAMinuteThenMinutesAndSeconds)
{
    EXPECT_EQ(tovanu::TimeLine(GetParam().seconds), QString::fromLatin1(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Times, TimeLineOf, testing::ValuesIn(kTimes),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The printed block --------------------------------------------------------------

struct Block {
    const char* name;
    const char16_t* pupil;
    const char16_t* firstLine;
    const char* timeLine;
};
void PrintTo(const Block& c, std::ostream* os)
{
    *os << c.name;
}

const Block kBlocks[] = {
    {"plain_name", u"Ann", u"Results for Ann", "Your time was 45 seconds."},
    {"empty_name", u"", u"Results for ", "Your time was 45 seconds."},
    {"blanks_kept", u"  Ann  ", u"Results for   Ann  ", "Your time was 45 seconds."},
    {"commas_kept", u"Lee, Ann, 4b", u"Results for Lee, Ann, 4b", "Your time was 45 seconds."},
    {"accents_kept", u"Zoë Ångström", u"Results for Zoë Ångström", "Your time was 45 seconds."},
    {"right_to_left_kept", u"שרה", u"Results for שרה", "Your time was 45 seconds."},
    {"clock_off", u"Ann", u"Results for Ann", "Your time was __ seconds."},
    // A pasted line end would push every later line down the page.
    {"line_feed_in_name", u"Ann\nBee", u"Results for Ann Bee", "Your time was 45 seconds."},
    {"carriage_return_in_name", u"Ann\r\nBee", u"Results for Ann  Bee", "Your time was 45 seconds."},
    {"unicode_line_separators", u"Ann\u2028Bee\u2029Cy", u"Results for Ann Bee Cy", "Your time was 45 seconds."},
};

class PrintedBlock : public testing::TestWithParam<Block> {};

TEST_P(PrintedBlock, HasSixLinesInTheirOrderWithTheThirdEmpty)
{
    const Block& c = GetParam();
    const QString level = QStringLiteral("Double Digit Subtraction");
    const QString score = QStringLiteral("You scored 9 out of 10 questions");
    const QString date = QStringLiteral("12/14/26 9:30 AM");
    const QString block =
        tovanu::ResultsBlock(QString::fromUtf16(c.pupil), level, score, QString::fromLatin1(c.timeLine), date);

    const QString eol = fw::EndOfLine();
    ASSERT_TRUE(block.endsWith(eol)) << "the last line ends in a line end too";
    QStringList lines = block.split(eol);
    lines.removeLast();  // what follows the last line end
    const QStringList expected = {QString::fromUtf16(c.firstLine), level, QString(), score,
                                  QString::fromLatin1(c.timeLine), date};
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Names, PrintedBlock, testing::ValuesIn(kBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
