// Faults that come from outside the program: every resource file gone, a key file that is
// no ordinary text file, and a pupil's name too long for one datagram. Whatever happens,
// the program goes on, with a defined link state, and shows nothing it should not.
//
// Some cases send multicast: they skip themselves unless loopback is the only interface
// up, and hold the hand-off's port lock (see CMakeLists.txt).

#include "DrillSession.h"
#include "results/MulticastListener.h"
#include "support/NotRegularFiles.h"

#include "app/App.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "drill/DrillWindow.h"
#include "help/wHelp.h"
#include "results/EasyUDPSocket.h"
#include "results/Handoff.h"
#include "results/wEndGame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

namespace {

using drilltest::Digits;
using drilltest::DrillSession;
using drilltest::Layout;
using drilltest::Operation;
using tovanu::testing::MakeNotRegular;
using tovanu::testing::MulticastListener;
using tovanu::testing::NotRegular;
using tovanu::testing::PipeGuard;

tovanu::wEndGame* OpenResultsWindow()
{
    for (fw::Window* window : fw::OpenWindows()) {
        if (auto* results = dynamic_cast<tovanu::wEndGame*>(window))
            return results;
    }
    return nullptr;
}

// A run whose round is played to its end: five problems, the second answered wrong and
// corrected, then the results window.
class FaultRun : public DrillSession {
protected:
    tovanu::wEndGame* PlayRound(Layout layout)
    {
        tovanu::DrillWindow* w = Begin({layout, Operation::Addition, Digits::Single, 5, true});
        if (!w)
            return nullptr;
        for (int k = 1; k <= 5; ++k) {
            w->Timer1->Fire();
            if (k == 2) {
                AnswerWrong(w);
                TypeCorrection(w);
            } else {
                AnswerRight(w);
            }
        }
        return OpenResultsWindow();
    }

    // "Again" with a name, as a pupil leaves the results window.
    void Again(tovanu::wEndGame* results, const QString& name)
    {
        results->EditField1->SetText(name);
        QTest::mouseClick(results->PushButton1->Widget(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// --- Every resource file missing ----------------------------------------------------

// The bundle has no Resources folder at all: no sound, no picture, no read-me text.
class MissingResources : public FaultRun, public testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        const QString bundle = QDir(rec.Root()).filePath(QStringLiteral("Elsewhere/Tovanu"));
        rec.executableFile = bundle + QStringLiteral("/bin/tovanu");
        rec.resourcesFolder = bundle + QStringLiteral("/Resources");
        DrillSession::SetUp();
        ASSERT_FALSE(QFileInfo::exists(rec.resourcesFolder));
    }
};

TEST_P(MissingResources, ARoundItsResultsAndHelpStillRun)
{
    tovanu::wEndGame* results = PlayRound(GetParam());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->StaticText1->Text(), "You scored 4 out of 5 questions");

    results->EditField1->SetText(QStringLiteral("Ann"));
    QTest::mouseClick(results->cmdOK->Widget(), Qt::LeftButton);
    EXPECT_EQ(rec.printedPdfs.size(), 1) << "the sheet prints without its pictures";

    Again(results, QStringLiteral("Ann"));
    EXPECT_EQ(OpenWindowClasses(), QStringList{"wChooseLevel"});

    ::App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
    tovanu::wHelp* help = ::wHelp();
    ASSERT_TRUE(IsOpen(QStringLiteral("wHelp")));
    for (fw::StaticText* topic : {help->StaticText2, help->StaticText3, help->StaticText4, help->StaticText5,
                                  help->StaticText7, help->StaticText8, help->StaticText9}) {
        QTest::mouseClick(topic->Widget(), Qt::LeftButton, Qt::NoModifier, topic->Widget()->rect().center());
        EXPECT_TRUE(IsOpen(QStringLiteral("wHelp")));
    }

    // A missing sound is no sound: nothing was played, and nothing was said about it.
    EXPECT_TRUE(rec.sounds.isEmpty()) << rec.sounds.join(", ").toStdString();
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, MissingResources, testing::Values(Layout::Horizontal, Layout::Vertical),
                         [](const auto& info) { return drilltest::Name(info.param); });

// --- Key files that are no ordinary text file -----------------------------------------

struct KeyFileFault {
    const char* name;
    // Puts something at the key file's path.
    std::function<void(const QString& path)> make;
    // The group name the check must end with, given whether the test can read the path
    // itself; nothing when the link must stay inactive.
    std::function<std::optional<QString>(bool readable)> group;
};
void PrintTo(const KeyFileFault& c, std::ostream* os)
{
    *os << c.name;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

constexpr qsizetype kGiantLine = 100 * 1024 * 1024;

// clang-format off
const KeyFileFault kKeyFileFaults[] = {
    {"directory", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
     [](bool) { return std::optional<QString>(); }},
    // As root the permission bits do not stop reading: then the file reads as any other.
    {"no_read_permission",
     [](const QString& path) {
         Write(path, "x\nroom-12\n");
         ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
     },
     [](bool readable) { return readable ? std::optional<QString>(QStringLiteral("room-12")) : std::nullopt; }},
    {"dangling_link", [](const QString& path) { ASSERT_TRUE(QFile::link(path + QStringLiteral(".gone"), path)); },
     [](bool) { return std::optional<QString>(); }},
    {"link_to_itself", [](const QString& path) { ASSERT_TRUE(QFile::link(path, path)); },
     [](bool) { return std::optional<QString>(); }},
    // Bytes that are no UTF-8 read as replacement characters, one each.
    {"invalid_utf8", [](const QString& path) { Write(path, "x\n\xff\xfe\xc0" "ab\n"); },
     [](bool) { return std::optional<QString>(QString::fromUtf16(u"\ufffd\ufffd\ufffdab")); }},
    // Old Mac line ends and a Latin-1 line 1: the cut-off sequence before the CR must not
    // take line 2's first character with it.
    {"latin1_with_cr_line_ends", [](const QString& path) { Write(path, "Caf\xe9\rroom-12\r"); },
     [](bool) { return std::optional<QString>(QStringLiteral("room-12")); }},
    // 100 MB on one line: only the first bytes are read, and a group name that runs on
    // past them leaves the link off.
    {"giant_second_line",
     [](const QString& path) {
         QByteArray bytes("x\n");
         bytes.append(QByteArray(kGiantLine, 'g'));
         Write(path, bytes);
     },
     [](bool) { return std::optional<QString>(); }},
    // 1 GiB of nothing, without a line end: never read whole.
    {"sparse_gigabyte",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(qint64(1) << 30));
     },
     [](bool) { return std::optional<QString>(); }},
    // What is no regular file counts as no key file, and nothing waits on it.
    {"named_pipe", [](const QString& path) { MakeNotRegular(NotRegular::NamedPipe, path); },
     [](bool) { return std::optional<QString>(); }},
    {"link_to_named_pipe", [](const QString& path) { MakeNotRegular(NotRegular::LinkToPipe, path); },
     [](bool) { return std::optional<QString>(); }},
    {"socket", [](const QString& path) { MakeNotRegular(NotRegular::Socket, path); },
     [](bool) { return std::optional<QString>(); }},
    {"endless_device", [](const QString& path) { MakeNotRegular(NotRegular::Device, path); },
     [](bool) { return std::optional<QString>(); }},
};
// clang-format on

class KeyFileFaults : public FaultRun, public testing::WithParamInterface<KeyFileFault> {
protected:
    void SetUp() override
    {
        keyFile = QDir(rec.defaultFolder).filePath(QStringLiteral("PelvoroKeyFile"));
        GetParam().make(keyFile);
        QFile probe(keyFile);
        readable = QFileInfo(keyFile).isFile() && probe.open(QIODevice::ReadOnly);
        PipeGuard guard({keyFile});
        DrillSession::SetUp();
        EXPECT_FALSE(guard.Fired()) << "the start waited on the key file";
    }
    void TearDown() override
    {
        DrillSession::TearDown();
        QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QString keyFile;
    bool readable = false;
};

TEST_P(KeyFileFaults, LeaveADefinedLinkAndTheProgramGoesOn)
{
    const std::optional<QString> group = GetParam().group(readable);
    if (group) {
        EXPECT_EQ(mGlobals::sPelvoroProgID.size(), group->size());
        EXPECT_TRUE(mGlobals::sPelvoroProgID == *group);
        EXPECT_EQ(mGlobals::bPelvoroActive, group->size() > 4);
    } else {
        EXPECT_FALSE(mGlobals::bPelvoroActive);
        EXPECT_TRUE(mGlobals::sPelvoroProgID.isEmpty());
    }

    if (mGlobals::bPelvoroActive)
        TOVANU_SKIP_UNLESS_PRIVATE_NETWORK();  // closing the results window sends
    tovanu::wEndGame* results = PlayRound(Layout::Horizontal);
    ASSERT_NE(results, nullptr);
    Again(results, QStringLiteral("Ann"));
    EXPECT_EQ(OpenWindowClasses(), QStringList{"wChooseLevel"});
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, KeyFileFaults, testing::ValuesIn(kKeyFileFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A record too large for one datagram ----------------------------------------------

// A pasted name can fill the field (32767 characters), and in UTF-8 that outgrows the
// largest UDP datagram (65507 bytes). Such a record cannot go: nothing is sent, nothing is
// shown, and the next results window hands off as usual.
class OversizedRecord : public FaultRun {
protected:
    void SetUp() override
    {
        TOVANU_SKIP_UNLESS_PRIVATE_NETWORK();
        keyFile = QDir(rec.defaultFolder).filePath(QStringLiteral("PelvoroKeyFile"));
        Write(keyFile, "x\nroom-12\n");
        DrillSession::SetUp();
        ASSERT_TRUE(mGlobals::bPelvoroActive);
        listener.emplace(EasyUDPSocket::SocketAddress(EasyUDPSocket().HashGroupNameToIP(QStringLiteral("room-12"))),
                         kPelvoroPort);
        ASSERT_TRUE(listener->IsListening());
    }
    void TearDown() override
    {
        listener.reset();
        if (::App())
            DrillSession::TearDown();
    }

    QString keyFile;
    std::optional<MulticastListener> listener;
};

TEST_F(OversizedRecord, IsNotSentAndTheNextOneIs)
{
    const QString name(30000, QChar(0x8A9E));  // three UTF-8 bytes each
    tovanu::wEndGame* results = PlayRound(Layout::Vertical);
    ASSERT_NE(results, nullptr);
    Again(results, name);
    EXPECT_EQ(OpenWindowClasses(), QStringList{"wChooseLevel"});
    const auto none = listener->CollectUntilMarker();
    ASSERT_TRUE(none.has_value()) << "multicast does not reach loopback here";
    EXPECT_TRUE(none->isEmpty()) << none->size() << " datagrams arrived";

    results = PlayRound(Layout::Horizontal);
    ASSERT_NE(results, nullptr);
    Again(results, QStringLiteral("Ann"));
    const auto one = listener->CollectUntilMarker();
    ASSERT_TRUE(one.has_value());
    ASSERT_EQ(one->size(), 1);
    const QString record = mGlobals::mEncodeWordReverse(QString::fromUtf8(one->front().mid(8)));
    EXPECT_TRUE(record.startsWith(QStringLiteral("Ann,"))) << record.toStdString();
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(" | ").toStdString();
}

}  // namespace
