/*
 * Pins the results hand-off format byte for byte without touching the network. mEncodeWordReverse
 * swaps each ASCII letter and digit for its partner in kPelvoroSubstitution and leaves every other
 * UTF-16 unit as it is. BuildResultsRecord joins the results window's texts into one record, and
 * EasyUDPSocket::CreatePacket wraps a message number and text into a frame. The last test runs
 * them in hand-off order: build the record, encode it, frame it.
 */
#include "results/EasyUDPSocket.h"
#include "results/Handoff.h"

#include <QStringDecoder>
#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using mGlobals::mEncodeWordReverse;

enum class Kind { Capital, Small, Digit };

// Anything that is not an ASCII capital or small letter counts as a digit. That fits the plain row
// asserted below, which holds only capitals, small letters and digits.
Kind KindOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return Kind::Capital;
    if (c >= 'a' && c <= 'z')
        return Kind::Small;
    return Kind::Digit;
}

// The decoder must run over the bytes before hasError can report anything, so the text is decoded
// even though only the error flag is returned.
bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// --- The substitution table ---------------------------------------------------------

TEST(SubstitutionTable, PairsEachCharacterWithAnotherOfItsKind)
{
    // Building a std::string reads up to the terminating zero, so both rows must be
    // zero-terminated. The size check then makes every index valid in both rows.
    const std::string plain = kPelvoroSubstitution.plain;
    const std::string substituted = kPelvoroSubstitution.substituted;
    ASSERT_EQ(plain, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    ASSERT_EQ(substituted.size(), plain.size());
    std::string seen;
    for (std::size_t k = 0; k < plain.size(); ++k) {
        const char x = plain[k];
        const char y = substituted[k];
        SCOPED_TRACE(std::string("entry ") + x + " -> " + y);
        // No character maps to itself, and no letter becomes a digit or changes case.
        EXPECT_NE(x, y);
        EXPECT_EQ(KindOf(x), KindOf(y));
        // The partner maps back, so applying the table twice restores the text.
        const std::size_t back = plain.find(y);
        ASSERT_NE(back, std::string::npos);
        EXPECT_EQ(substituted[back], x);
        // Each replacement is used once, and together with the partner check this makes the table
        // a pairing. For example, a goes to z, so z must go to a and nothing else may go to z.
        EXPECT_EQ(seen.find(y), std::string::npos) << "two characters share a replacement";
        seen += y;
    }
}

TEST(SubstitutionTable, EncodingUsesTheTableForEveryCharacter)
{
    // Walks the plain row to its terminating zero and encodes each single character in both
    // directions, so a wrong entry is caught apart from the whole-text tests.
    for (int k = 0; kPelvoroSubstitution.plain[k] != '\0'; ++k) {
        const QString x(QLatin1Char(kPelvoroSubstitution.plain[k]));
        const QString y(QLatin1Char(kPelvoroSubstitution.substituted[k]));
        EXPECT_EQ(mEncodeWordReverse(x), y) << x.toStdString();
        EXPECT_EQ(mEncodeWordReverse(y), x) << y.toStdString();
    }
}

// --- Characters outside the table ---------------------------------------------------

struct Unchanged {
    const char* name;
    const char16_t* text;
};
void PrintTo(const Unchanged& c, std::ostream* os)
{
    *os << c.name;
}

// Covers punctuation, whitespace, accented Latin letters, other scripts, non-ASCII digits and
// letters, and emoji including a joined sequence. Only the 62 ASCII letters and digits of the
// table may change.
const Unchanged kUnchanged[] = {
    {"blank", u" "},
    {"comma", u","},
    {"point", u"."},
    {"colon", u":"},
    {"underscore", u"_"},
    {"apostrophe_and_hyphen", u"'-"},
    {"tab", u"\t"},
    {"e_acute", u"é"},
    {"u_umlaut", u"ü"},
    {"sharp_s", u"ß"},
    {"capital_a_ring", u"Å"},
    {"greek", u"αβγ"},
    {"cyrillic", u"Ива"},
    {"arabic", u"مرحبا"},
    {"arabic_indic_digits", u"٤٥"},
    {"fullwidth_letters", u"ＡＢ１"},
    {"emoji", u"😀"},
    {"two_emoji", u"👩‍🏫🎉"},
    {"clock_off_blanks", u"__ "},
};

class SubstitutionLeaves : public testing::TestWithParam<Unchanged> {};

TEST_P(SubstitutionLeaves, CharacterAsItIs)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QString encoded = mEncodeWordReverse(text);
    EXPECT_EQ(encoded, text);
    // The UTF-8 check guards the emoji cases, whose surrogate pairs must come through whole.
    EXPECT_TRUE(IsValidUtf8(encoded.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(Others, SubstitutionLeaves, testing::ValuesIn(kUnchanged),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Whole texts ---------------------------------------------------------------------

struct Encoding {
    const char* name;
    const char16_t* text;
    const char16_t* encoded;
};
void PrintTo(const Encoding& c, std::ostream* os)
{
    *os << c.name;
}

// The encoded column is what the Pelvoro program receives; a change here breaks the link.
const Encoding kEncodings[] = {
    {"empty", u"", u""},
    {"product", u"Tovanu 4.7", u"Glezmf 5.2"},
    {"clock_off_time_line", u"Your time was __ seconds.", u"Blfi grnv dzh __ hvxlmwh."},
    {"accented_name", u"Zoë Müller", u"Alë Nüoovi"},
    {"letters_around_emoji", u"a😀b", u"z😀y"},
    {"emoji_at_both_ends", u"😀Tom😀", u"😀Gln😀"},
    {"whole_record",
     u"NoName,Tovanu 4.7,Single Digit Addition You scored 10 out of 10 questions Your time was 45 seconds.",
     u"MlMznv,Glezmf 5.2,Hrmtov Wrtrg Zwwrgrlm Blf hxlivw 89 lfg lu 89 jfvhgrlmh Blfi grnv dzh 54 hvxlmwh."},
};

class SubstitutionOf : public testing::TestWithParam<Encoding> {};

TEST_P(SubstitutionOf, TextGivesItsWireForm)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QString encoded = mEncodeWordReverse(text);
    EXPECT_EQ(encoded, QString::fromUtf16(GetParam().encoded));
    // One UTF-16 unit in gives one unit out. For example, "Tovanu 4.7" becomes "Glezmf 5.2", ten
    // units each.
    EXPECT_EQ(encoded.size(), text.size());
    EXPECT_TRUE(IsValidUtf8(encoded.toUtf8()));
}

TEST_P(SubstitutionOf, TextComesBackWhenAppliedTwice)
{
    const QString text = QString::fromUtf16(GetParam().text);
    // Because the table is a pairing, encoding twice restores the text, emoji and accented letters
    // included.
    EXPECT_EQ(mEncodeWordReverse(mEncodeWordReverse(text)), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, SubstitutionOf, testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The record ----------------------------------------------------------------------

struct Record {
    const char* name;
    const char16_t* nameField;
    const char16_t* levelLine;
    const char16_t* scoreLine;
    const char16_t* timeLine;
    const char16_t* record;
};
void PrintTo(const Record& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const Record kRecords[] = {
    {"empty_name", u"", u"Single Digit Addition", u"You scored 10 out of 10 questions",
     u"Your time was 45 seconds.",
     u"NoName,Tovanu 4.7,Single Digit Addition You scored 10 out of 10 questions Your time was 45 seconds."},
    {"name", u"Anna", u"Double Digit Subtraction", u"You scored 7 out of 10 questions",
     u"Your time was 61 seconds.",
     u"Anna,Tovanu 4.7,Double Digit Subtraction You scored 7 out of 10 questions Your time was 61 seconds."},
    {"blank_name_is_kept", u"   ", u"Single Digit Addition", u"You scored 1 out of 1 questions",
     u"Your time was 3 seconds.",
     u"   ,Tovanu 4.7,Single Digit Addition You scored 1 out of 1 questions Your time was 3 seconds."},
    {"commas_in_name_stay", u"Smith, Anna, 4b", u"Single Digit Addition", u"You scored 2 out of 5 questions",
     u"Your time was 9 seconds.",
     u"Smith, Anna, 4b,Tovanu 4.7,Single Digit Addition You scored 2 out of 5 questions Your time was 9 seconds."},
    {"clock_off", u"Zoë", u"Triple Digit Addition", u"You scored 5 out of 5 questions",
     u"Your time was __ seconds.",
     u"Zoë,Tovanu 4.7,Triple Digit Addition You scored 5 out of 5 questions Your time was __ seconds."},
    {"empty_score_line", u"Tom", u"Single Digit Addition", u"", u"Your time was 12 seconds.",
     u"Tom,Tovanu 4.7,Single Digit Addition Your time was 12 seconds."},
    {"empty_name_and_score_clock_off", u"", u"Single Digit Subtraction", u"", u"Your time was __ seconds.",
     u"NoName,Tovanu 4.7,Single Digit Subtraction Your time was __ seconds."},
};
// clang-format on

class ResultsRecord : public testing::TestWithParam<Record> {};

TEST_P(ResultsRecord, IsBuiltFromTheWindowTexts)
{
    const Record& r = GetParam();
    // The cases fix the record's rules. An empty name becomes NoName while a blank one is kept,
    // and commas in the name stay as typed. "Tovanu 4.7" follows the name. An empty score line
    // drops out together with the blank that would separate it.
    EXPECT_EQ(BuildResultsRecord(QString::fromUtf16(r.nameField), QString::fromUtf16(r.levelLine),
                                 QString::fromUtf16(r.scoreLine), QString::fromUtf16(r.timeLine)),
              QString::fromUtf16(r.record));
}

INSTANTIATE_TEST_SUITE_P(Forms, ResultsRecord, testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The frame -----------------------------------------------------------------------

struct Frame {
    const char* name;
    qint32 number;
    const char16_t* data;
    const char* hex;
};
void PrintTo(const Frame& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const Frame kFrames[] = {
    {"empty_data", 510, u"", "00000008000001fe"},
    {"ascii", 510, u"Hi", "0000000a000001fe4869"},
    {"accented_letter_counts_bytes", 510, u"é", "0000000a000001fec3a9"},
    {"emoji_counts_four_bytes", 510, u"😀", "0000000c000001fef09f9880"},
    {"other_number", 0x01020304, u"A", "0000000901020304" "41"},
    {"negative_number", -1, u"", "00000008ffffffff"},
};
// clang-format on

class Packet : public testing::TestWithParam<Frame> {};

TEST_P(Packet, HasBigEndianLengthNumberAndUtf8Data)
{
    // The frame is a big-endian total length that counts its own 8-byte header, then the number
    // big-endian, then the UTF-8 bytes. For example, "Hi" with 510 gives length 8 + 2 = 10
    // (0000000a), number 000001fe and data 4869. "é" also gives 10, since it is two UTF-8 bytes.
    const QByteArray frame = EasyUDPSocket::CreatePacket(GetParam().number, QString::fromUtf16(GetParam().data));
    EXPECT_EQ(frame.toHex().toStdString(), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(Frames, Packet, testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

// The record as it leaves: accented letters pass the substitution, and the frame counts
// their bytes, so the length field is more than the characters + 8.
TEST(ResultsFrame, LengthFieldCountsUtf8BytesOfAnAccentedRecord)
{
    const QString record = mEncodeWordReverse(BuildResultsRecord(
        QStringLiteral("Zoë Müller-Łukasz"), QStringLiteral("Single Digit Addition"),
        QStringLiteral("You scored 10 out of 10 questions"), QStringLiteral("Your time was 45 seconds.")));
    // The substitution must have left ë, ü and Ł in place, or the byte count below would prove
    // nothing.
    ASSERT_TRUE(record.contains(QStringLiteral("ë")) && record.contains(QStringLiteral("ü"))
                && record.contains(QStringLiteral("Ł")));
    const QByteArray frame = EasyUDPSocket::CreatePacket(kResultsMessageNumber, record);

    const auto length = qFromBigEndian<qint32>(frame.constData());
    EXPECT_EQ(length, frame.size());
    // Each of ë, ü and Ł is one UTF-16 unit but two UTF-8 bytes, so here the length field is the
    // unit count plus 8 plus 3.
    EXPECT_GT(length, record.size() + 8);
    EXPECT_EQ(frame.mid(4, 4).toHex().toStdString(), "000001fe");
    // Decoding the bytes after the header gives the record back, so framing loses and changes
    // nothing.
    EXPECT_EQ(QString::fromUtf8(frame.mid(8)), record);
}

}  // namespace
