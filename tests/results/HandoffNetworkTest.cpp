// These tests send multicast. They skip themselves unless loopback is the only
// interface up; run them only inside the private network namespace (scripts/in-private-network.sh).

#include "MulticastListener.h"

#include "common/mGlobals.h"
#include "framework/Outside.h"
#include "framework/UDPSocket.h"
#include "framework/testing/RecordingOutside.h"
#include "results/EasyUDPSocket.h"
#include "results/Handoff.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

using tovanu::testing::MulticastListener;

const QString kGroup = QStringLiteral("Klasse 4b");

fw::HostAddress GroupAddress(const QString& group)
{
    return EasyUDPSocket::SocketAddress(EasyUDPSocket().HashGroupNameToIP(group));
}

// A subclass that handles Error, as the class allows, so the tests can see it raised.
class ErrorRecordingSocket : public EasyUDPSocket {
public:
    std::vector<int> errors;

protected:
    void Error(int code) override { errors.push_back(code); }
};

class PrivateNetwork : public testing::Test {
protected:
    void SetUp() override { TOVANU_SKIP_UNLESS_PRIVATE_NETWORK(); }
    void TearDown() override { mGlobals::ResetForNewRun(); }

    static void ExpectNothing(MulticastListener& listener)
    {
        const auto received = listener.CollectUntilMarker();
        ASSERT_TRUE(received.has_value()) << "multicast does not reach loopback here";
        EXPECT_TRUE(received->isEmpty()) << received->size() << " datagram(s) went out";
    }

    static void ExpectOneFrame(MulticastListener& listener, const QString& data)
    {
        const auto received = listener.CollectUntilMarker();
        ASSERT_TRUE(received.has_value()) << "multicast does not reach loopback here";
        ASSERT_EQ(received->size(), 1);
        const QByteArray& frame = received->front();
        EXPECT_EQ(frame, EasyUDPSocket::CreatePacket(kResultsMessageNumber, data));
        EXPECT_EQ(qFromBigEndian<qint32>(frame.constData()), frame.size());
        EXPECT_EQ(frame.mid(4, 4).toHex().toStdString(), "000001fe");
    }

    fw::testing::RecordingOutside outside;
    fw::OutsideScope scope{outside};
};

// The listener holds the port first, sharing it, as a Pelvoro program on this machine
// would: the bind still succeeds and the frame arrives.
TEST_F(PrivateNetwork, GroupSocketSharesThePortAndSendsOneFrame)
{
    MulticastListener listener(GroupAddress(kGroup), kPelvoroPort);
    ASSERT_TRUE(listener.IsListening());

    ErrorRecordingSocket socket;
    socket.Bind(kPelvoroPort);
    ASSERT_TRUE(socket.IsConnected());
    socket.Register(kGroup);
    socket.SendMessageToGroup(kGroup, kResultsMessageNumber, QStringLiteral("Zoë,4.7"));
    socket.Unregister(kGroup);

    EXPECT_TRUE(socket.errors.empty());
    ExpectOneFrame(listener, QStringLiteral("Zoë,4.7"));
}

TEST_F(PrivateNetwork, HandOffSendsTheRecordToTheKeyFileGroup)
{
    mGlobals::bPelvoroActive = true;
    mGlobals::sPelvoroProgID = kGroup;
    MulticastListener listener(GroupAddress(kGroup), kPelvoroPort);
    ASSERT_TRUE(listener.IsListening());
    const QString record = mGlobals::mEncodeWordReverse(BuildResultsRecord(
        QStringLiteral("Zoë Müller"), QStringLiteral("Single Digit Addition"),
        QStringLiteral("You scored 10 out of 10 questions"), QStringLiteral("Your time was 45 seconds.")));

    HandOffResults(record);

    ExpectOneFrame(listener, record);
    EXPECT_TRUE(outside.messages.isEmpty());
}

TEST_F(PrivateNetwork, HandOffUsesAClassDGroupAsItStands)
{
    mGlobals::bPelvoroActive = true;
    mGlobals::sPelvoroProgID = QStringLiteral("239.010.002.003");
    // Read as decimal: an octal reading would have sent to 239.8.2.3.
    MulticastListener listener(QHostAddress(QStringLiteral("239.10.2.3")), kPelvoroPort);
    ASSERT_TRUE(listener.IsListening());

    HandOffResults(QStringLiteral("MlMznv"));

    ExpectOneFrame(listener, QStringLiteral("MlMznv"));
}

TEST_F(PrivateNetwork, InactiveLinkSendsNothing)
{
    mGlobals::bPelvoroActive = false;
    mGlobals::sPelvoroProgID = kGroup;
    MulticastListener listener(GroupAddress(kGroup), kPelvoroPort);
    ASSERT_TRUE(listener.IsListening());

    HandOffResults(QStringLiteral("MlMznv"));

    ExpectNothing(listener);
}

// Another program holds the port for itself: the bind fails, Error is raised once, and
// the rest does nothing. The holder listens on the group, so it would see a stray frame.
TEST_F(PrivateNetwork, PortHeldExclusivelyFailsTheBindAndSendsNothing)
{
    MulticastListener holder(GroupAddress(kGroup), kPelvoroPort, QAbstractSocket::DontShareAddress);
    ASSERT_TRUE(holder.IsListening());

    ErrorRecordingSocket socket;
    socket.Bind(kPelvoroPort);
    EXPECT_FALSE(socket.IsConnected());
    ASSERT_EQ(socket.errors.size(), 1u);
    EXPECT_NE(socket.errors.front(), 0);
    EXPECT_EQ(socket.errors.front(), socket.LastErrorCode());

    socket.Register(kGroup);
    socket.SendMessageToGroup(kGroup, kResultsMessageNumber, QStringLiteral("MlMznv"));
    socket.Unregister(kGroup);

    EXPECT_EQ(socket.errors.size(), 1u);
    ExpectNothing(holder);
}

TEST_F(PrivateNetwork, HandOffWithThePortHeldExclusivelyShowsAndSendsNothing)
{
    mGlobals::bPelvoroActive = true;
    mGlobals::sPelvoroProgID = kGroup;
    MulticastListener holder(GroupAddress(kGroup), kPelvoroPort, QAbstractSocket::DontShareAddress);
    ASSERT_TRUE(holder.IsListening());

    HandOffResults(QStringLiteral("MlMznv"));

    ExpectNothing(holder);
    EXPECT_TRUE(outside.messages.isEmpty());
}

// A failed join raises Error, yet the frame still goes (sending needs no membership)
// and the group is still left.
TEST_F(PrivateNetwork, FailedJoinRaisesErrorAndStillSends)
{
    MulticastListener listener(GroupAddress(kGroup), kPelvoroPort);
    ASSERT_TRUE(listener.IsListening());
    ErrorRecordingSocket socket;
    socket.Bind(kPelvoroPort);
    ASSERT_TRUE(socket.IsConnected());
    socket.Register(kGroup);
    ASSERT_TRUE(socket.errors.empty());

    socket.Register(kGroup);  // the system refuses a second membership of one group
    ASSERT_EQ(socket.errors.size(), 1u);
    EXPECT_NE(socket.errors.front(), 0);

    socket.SendMessageToGroup(kGroup, kResultsMessageNumber, QStringLiteral("abc"));
    socket.Unregister(kGroup);
    EXPECT_EQ(socket.errors.size(), 1u);
    ExpectOneFrame(listener, QStringLiteral("abc"));
}

TEST_F(PrivateNetwork, LeavingAGroupNotJoinedRaisesError)
{
    ErrorRecordingSocket socket;
    socket.Bind(kPelvoroPort);
    ASSERT_TRUE(socket.IsConnected());

    socket.Unregister(kGroup);

    ASSERT_EQ(socket.errors.size(), 1u);
    EXPECT_NE(socket.errors.front(), 0);
}

// Left to itself, Qt binds an unbound socket on the first write and sends from a port of
// the system's choosing; ours must send nothing instead.
TEST_F(PrivateNetwork, UnboundSocketWritesNothing)
{
    MulticastListener listener(GroupAddress(kGroup), kPelvoroPort);
    ASSERT_TRUE(listener.IsListening());
    fw::UDPSocket socket;
    socket.SetPort(kPelvoroPort);

    EXPECT_FALSE(socket.Write(GroupAddress(kGroup), QByteArrayLiteral("stray")));

    EXPECT_EQ(socket.LastErrorCode(), fw::UDPSocket::kNotConnected);
    ExpectNothing(listener);
}

}  // namespace
