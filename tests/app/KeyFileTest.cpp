#include "support/RunFixture.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

struct KeyCase {
    const char* name;
    QByteArray bytes;
    const char16_t* group;
    bool active;
};
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

const KeyCase kKeys[] = {
    {"empty", "", u"", false},
    {"one_line", "Pelvoro classroom\n", u"", false},
    {"one_line_no_end", "Pelvoro", u"", false},
    {"four_characters", "x\nabcd\n", u"abcd", false},
    {"five_characters", "x\nabcde\n", u"abcde", true},
    {"five_blanks", "x\n     \n", u"     ", true},
    {"two_letters_in_blanks", "x\n ab \n", u" ab ", false},
    {"second_line_no_end", "x\nroom-12", u"room-12", true},
    {"third_line_ignored", "x\nab\nlong enough third line\n", u"ab", false},
    {"crlf", "x\r\nroom-12\r\n", u"room-12", true},
    {"cr_only", "x\rroom-12\r", u"room-12", true},
    {"class_d_address", "x\n239.1.2.3\n", u"239.1.2.3", true},
    {"accented_counts_characters", "x\n\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\n", u"éééé", false},
    // Characters, not UTF-16 code units: each emoji is one character and two units.
    {"three_emoji", "x\n\xf0\x9f\x98\x80\xf0\x9f\x98\x81\xf0\x9f\x98\x82\n", u"\U0001F600\U0001F601\U0001F602", false},
    {"four_emoji", "x\n\xf0\x9f\x8d\x8e\xf0\x9f\x8d\x8e\xf0\x9f\x8d\x8e\xf0\x9f\x8d\x8e\n",
     u"\U0001F34E\U0001F34E\U0001F34E\U0001F34E", false},
    {"five_emoji", "x\n\xf0\x9f\x8d\x8e\xf0\x9f\x8d\x8e\xf0\x9f\x8d\x8e\xf0\x9f\x8d\x8e\xf0\x9f\x8d\x8e\n",
     u"\U0001F34E\U0001F34E\U0001F34E\U0001F34E\U0001F34E", true},
    // Bytes that are no text still give a defined group name: undecodable bytes become
    // replacement characters, and six of them make a usable name.
    {"binary", QByteArray("\x00\x01\x02\n\xff\xfe\x00\x05zz\n", 11), nullptr, true},
    // Only the first tovanu::kKeyFileReadLimit bytes are read: the two lines must end within them.
    {"second_line_ends_at_the_bound", "x\n" + QByteArray(tovanu::kKeyFileReadLimit - 3, 'g') + "\n", nullptr, true},
    {"second_line_fills_a_file_at_the_bound", "x\n" + QByteArray(tovanu::kKeyFileReadLimit - 2, 'g'), nullptr, true},
    {"more_after_the_bound", "x\nroom-12\n" + QByteArray(tovanu::kKeyFileReadLimit, 'z'), u"room-12", true},
    {"second_line_runs_past_the_bound", "x\n" + QByteArray(tovanu::kKeyFileReadLimit - 2, 'g') + "\n", u"", false},
    {"first_line_runs_past_the_bound", QByteArray(tovanu::kKeyFileReadLimit, 'f') + "\nroom-12\n", u"", false},
    {"crlf_split_by_the_bound", "x\n" + QByteArray(tovanu::kKeyFileReadLimit - 3, 'g') + "\r\n", nullptr, true},
};

class KeyFileTest : public RunFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFileTest, LineTwoNamesTheGroupAndMoreThanFourCharactersMakeItActive)
{
    WriteKeyFile(GetParam().bytes);
    const QString path = QDir(rec.defaultFolder).filePath(QStringLiteral("PelvoroKeyFile"));
    StartRun();
    if (GetParam().group) {
        EXPECT_EQ(mGlobals::sPelvoroProgID, QString::fromUtf16(GetParam().group));
    }
    EXPECT_EQ(mGlobals::bPelvoroActive, GetParam().active);
    EXPECT_EQ(mGlobals::bPelvoroActive, mGlobals::sPelvoroProgID.toUcs4().size() > 4);
    tovanu::EndRun();
    // Only ever read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, KeyFileTest, testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFixture, NoKeyFileLeavesTheLinkInactive)
{
    StartRun();
    EXPECT_FALSE(mGlobals::bPelvoroActive);
    EXPECT_EQ(mGlobals::sPelvoroProgID, QString());
    EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(RunFixture, AKeyFileThatIsAFolderLeavesTheLinkInactive)
{
    ASSERT_TRUE(QDir(rec.defaultFolder).mkdir(QStringLiteral("PelvoroKeyFile")));
    StartRun();
    EXPECT_FALSE(mGlobals::bPelvoroActive);
    EXPECT_EQ(mGlobals::sPelvoroProgID, QString());
}

TEST_F(RunFixture, AKeyFileAddedDuringARunCountsFromTheNextRun)
{
    StartRun();
    WriteKeyFile("x\nroom-12\n");
    EXPECT_FALSE(mGlobals::bPelvoroActive);
}

}  // namespace
