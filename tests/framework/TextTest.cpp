#include "framework/Outside.h"
#include "framework/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ValCase {
    const char* name;
    const char* text;
    double value;
};
void PrintTo(const ValCase& c, std::ostream* os)
{
    *os << c.name;
}

const ValCase kValCases[] = {
    {"plain", "12", 12},
    {"zero", "0", 0},
    {"double_zero", "00", 0},
    {"leading_zero", "07", 7},
    {"decimal", "7.0", 7},
    {"fraction", "2.6", 2.6},
    {"trailing_point", "7.", 7},
    {"leading_blanks", "  5", 5},
    {"digits_then_letters", "12abc", 12},
    {"letters", "abc", 0},
    {"empty", "", 0},
    {"negative", "-3", -3},
    {"lone_sign", "-", 0},
    {"lone_point", ".", 0},
    {"exponent", "1e3", 1000},
    {"exponent_without_digits", "4e", 4},
    {"huge", "99999999999999999999", 1e20},
    {"overflowing", "1e999", std::numeric_limits<double>::infinity()},
    {"overflowing_negative", "-1e999", -std::numeric_limits<double>::infinity()},
    {"underflowing", "1e-400", 0},
};

class ValTest : public testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(fw::Val(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ValTest, testing::ValuesIn(kValCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToInt32, RoundsHalvesAwayFromZeroAndStaysInRange)
{
    EXPECT_EQ(fw::ToInt32(2.4), 2);
    EXPECT_EQ(fw::ToInt32(2.5), 3);
    EXPECT_EQ(fw::ToInt32(2.6), 3);
    EXPECT_EQ(fw::ToInt32(-2.5), -3);
    EXPECT_EQ(fw::ToInt32(9.99), 10);
    EXPECT_EQ(fw::ToInt32(1e20), std::numeric_limits<qint32>::max());
    EXPECT_EQ(fw::ToInt32(-1e20), std::numeric_limits<qint32>::min());
    EXPECT_EQ(fw::ToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(TextHelpers, MidAscLenStr)
{
    EXPECT_EQ(fw::Mid(QStringLiteral("abc"), 1, 1), QStringLiteral("a"));
    EXPECT_EQ(fw::Mid(QStringLiteral("abc"), 3, 1), QStringLiteral("c"));
    EXPECT_EQ(fw::Mid(QStringLiteral("abc"), 0, 1), QString());
    EXPECT_EQ(fw::Mid(QStringLiteral("abc"), 4, 1), QString());
    EXPECT_EQ(fw::Asc(QString()), 0);
    EXPECT_EQ(fw::Asc(QStringLiteral("A")), 65);
    EXPECT_EQ(fw::Len(QStringLiteral("é")), 1);
    EXPECT_EQ(fw::Str(-5), QStringLiteral("-5"));
    EXPECT_EQ(fw::Str(32000), QStringLiteral("32000"));
}

struct CountCase {
    const char* name;
    const char16_t* text;
    int characters;
    int codeUnits;
};
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const CountCase kCountCases[] = {
    {"empty", u"", 0, 0},
    {"letters", u"abcd", 4, 4},
    {"accented", u"\u00e9\u00e9", 2, 2},
    {"three_emoji", u"\U0001F600\U0001F601\U0001F602", 3, 6},
    {"emoji_between_letters", u"a\U0001F600b", 3, 4},
    {"lone_high_surrogate", u"a\xD83D", 2, 2},
    {"lone_low_surrogate", u"\xDE00" u"a", 2, 2},
    {"halves_in_the_wrong_order", u"\xDE00\xD83D", 2, 2},
};
// clang-format on

class CountTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountTest, CharactersCountCodePointsWhileLenCountsCodeUnits)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(fw::CharacterCount(text), GetParam().characters);
    EXPECT_EQ(fw::Len(text), GetParam().codeUnits);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountTest, testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UrlForAddress, BareMailAddressBecomesAMailLink)
{
    EXPECT_EQ(fw::UrlForAddress(QStringLiteral("help@example.org")), QStringLiteral("mailto:help@example.org"));
    EXPECT_EQ(fw::UrlForAddress(QStringLiteral("https://example.org/")), QStringLiteral("https://example.org/"));
    EXPECT_EQ(fw::UrlForAddress(QStringLiteral("mailto:a@b.org")), QStringLiteral("mailto:a@b.org"));
}

TEST(QtOutside, SystemVersionQueryFailsOffTheMac)
{
#ifndef Q_OS_MACOS
    fw::QtOutside real;
    EXPECT_FALSE(real.Gestalt(QStringLiteral("sysv")).has_value());
#endif
}

}  // namespace
