// Whole rounds that end on the results window with a Pelvoro key file beside the program:
// every closed results window reaches the group once, as the Pelvoro program reads it.
// These send multicast, so they skip themselves unless loopback is the only interface up.

#include "DrillSession.h"
#include "results/MulticastListener.h"

#include "app/App.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "framework/Application.h"
#include "results/EasyUDPSocket.h"
#include "results/Handoff.h"
#include "results/wEndGame.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <functional>

#include <optional>

namespace {

using drilltest::Digits;
using drilltest::DrillSession;
using drilltest::Layout;
using drilltest::Round;
using tovanu::testing::MulticastListener;

struct KeyCase {
    const char* name;
    const char* keyFile;  // nothing: no key file at all
    const char* group;    // the group a Pelvoro program would listen on
    bool sends;
};
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

const KeyCase kKeys[] = {
    {"usable_name", "Pelvoro key\nKlasse 4b\n", "Klasse 4b", true},
    {"class_d_address", "Pelvoro key\r\n239.255.10.1\r\n", "239.255.10.1", true},
    {"name_too_short", "Pelvoro key\nab c\n", "ab c", false},
    {"no_key_file", nullptr, "Klasse 4b", false},
};

class HandoffRound : public DrillSession, public testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override
    {
        TOVANU_SKIP_UNLESS_PRIVATE_NETWORK();
        if (GetParam().keyFile) {
            QFile key(QDir(rec.defaultFolder).filePath(QStringLiteral("PelvoroKeyFile")));
            ASSERT_TRUE(key.open(QIODevice::WriteOnly));
            key.write(GetParam().keyFile);
        }
        const QString group = QString::fromUtf8(GetParam().group);
        listener.emplace(EasyUDPSocket::SocketAddress(EasyUDPSocket().HashGroupNameToIP(group)), kPelvoroPort);
        ASSERT_TRUE(listener->IsListening());
        DrillSession::SetUp();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            DrillSession::TearDown();
    }

    // Plays a five-problem round, the second answer wrong and corrected, three seconds on
    // the clock, and types the name into the results window.
    tovanu::wEndGame* PlayRound(Layout layout, const QString& name)
    {
        Round round;
        round.layout = layout;
        round.problems = 5;
        tovanu::DrillWindow* w = Begin(round);
        for (int i = 0; i < 3; ++i)
            w->Timer1->Fire();
        for (int problem = 1; problem <= 5; ++problem) {
            if (problem == 2) {
                AnswerWrong(w);
                TypeCorrection(w);
            } else {
                AnswerRight(w);
            }
        }
        tovanu::wEndGame* results = ::wEndGame();
        QTest::keyClicks(results->EditField1->Widget(), name);
        return results;
    }

    QStringList Received()
    {
        QStringList records;
        const auto frames = listener->CollectUntilMarker();
        if (!frames) {
            ADD_FAILURE() << "multicast does not reach loopback here";
            return records;
        }
        for (const QByteArray& frame : *frames) {
            EXPECT_EQ(qFromBigEndian<qint32>(frame.constData()), frame.size());
            EXPECT_EQ(frame.mid(4, 4), QByteArray::fromHex("000001FE"));
            records << mGlobals::mEncodeWordReverse(QString::fromUtf8(frame.mid(8)));
        }
        return records;
    }

    std::optional<MulticastListener> listener;
};

TEST_P(HandoffRound, EachClosedResultsWindowSendsItsRecordOnce)
{
    const QString expected = QStringLiteral(
        "Ann, B.,Tovanu 4.7,Single Digit Addition You scored 4 out of 5 questions Your time was 3 seconds.");

    // Closed by "Again".
    tovanu::wEndGame* results = PlayRound(Layout::Horizontal, QStringLiteral("Ann, B."));
    results->PushButton1->Push();
    EXPECT_TRUE(IsOpen(QStringLiteral("wChooseLevel")));
    EXPECT_EQ(Received(), GetParam().sends ? QStringList{expected} : QStringList{});

    // Closed by quitting with the window open.
    PlayRound(Layout::Vertical, QStringLiteral("Ann, B."));
    ::App()->ChooseMenuItem(QStringLiteral("FileQuit"));
    EXPECT_TRUE(fw::OpenWindows().empty());
    EXPECT_EQ(Received(), GetParam().sends ? QStringList{expected} : QStringList{});
    EXPECT_TRUE(rec.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(KeyFiles, HandoffRound, testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Ended from outside with the results window open and a name typed (the lab machine shut
// down, the session ended): the request acts as Quit, so the record goes out once.
struct OutsideQuit {
    const char* name;
    std::function<void()> ask;
};

const OutsideQuit kOutsideQuits[] = {
    {"SIGTERM", [] { std::raise(SIGTERM); }},
    {"SIGHUP", [] { std::raise(SIGHUP); }},
    {"SIGINT", [] { std::raise(SIGINT); }},
    // What the platform sends when the desktop session ends.
    {"session_quit",
     [] {
         QEvent quit(QEvent::Quit);
         QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
     }},
};

class EndedFromOutside : public HandoffRound {
protected:
    // Lets the event loop take the request, as the running program's loop does.
    void Deliver(const OutsideQuit& request)
    {
        request.ask();
        for (int turns = 0; turns < 100 && !::App()->QuitRequested(); ++turns)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

TEST_P(EndedFromOutside, SendsTheOpenResultsOnceAndQuitsWithZero)
{
    for (const OutsideQuit& request : kOutsideQuits) {
        SCOPED_TRACE(request.name);
        std::optional<fw::OutsideQuitRequests> requests(std::in_place);
        PlayRound(Layout::Horizontal, QStringLiteral("Ann"));
        Deliver(request);
        ASSERT_TRUE(::App()->QuitRequested());
        EXPECT_EQ(::App()->ExitCode(), 0);
        EXPECT_TRUE(fw::OpenWindows().empty());
        const QStringList records = Received();
        ASSERT_EQ(records.size(), 1);
        EXPECT_TRUE(records.front().startsWith(QStringLiteral("Ann,Tovanu 4.7,"))) << records.front().toStdString();
        // A second request while ending changes nothing.
        request.ask();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(Received(), QStringList{});
        requests.reset();
        // The next case starts a run of its own.
        DrillSession::TearDown();
        DrillSession::SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(KeyFiles, EndedFromOutside, testing::Values(kKeys[0]),
                         [](const auto& info) { return std::string(info.param.name); });

// The port held exclusively by another program: the bind fails, nothing is sent, nothing
// is shown, and the program goes on.
class PortHeld : public HandoffRound {};

TEST_P(PortHeld, NothingIsSentOrShownAndTheProgramGoesOn)
{
    listener.reset();
    MulticastListener holder(
        EasyUDPSocket::SocketAddress(EasyUDPSocket().HashGroupNameToIP(QStringLiteral("Klasse 4b"))), kPelvoroPort,
        QAbstractSocket::DontShareAddress);
    ASSERT_TRUE(holder.IsListening());
    tovanu::wEndGame* results = PlayRound(Layout::Horizontal, QStringLiteral("Ann"));
    results->PushButton1->Push();
    const auto frames = holder.CollectUntilMarker();
    ASSERT_TRUE(frames);
    EXPECT_TRUE(frames->isEmpty());
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_EQ(OpenWindowClasses(), QStringList{QStringLiteral("wChooseLevel")});
    // And the next round plays as ever.
    PlayRound(Layout::Vertical, QStringLiteral("Ann"))->PushButton1->Push();
    EXPECT_TRUE(IsOpen(QStringLiteral("wChooseLevel")));
}

INSTANTIATE_TEST_SUITE_P(KeyFiles, PortHeld, testing::Values(kKeys[0]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
