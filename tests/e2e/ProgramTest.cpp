// The built program, started the way a pupil's desktop starts it: what only a whole
// process shows (how it ends on a signal, and what it says when it has no display).
// Each case starts a copy of the bundle in a folder of its own, a key file beside it.
// The signal cases send multicast: they skip themselves unless loopback is the only
// interface up.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "BundleCopy.h"
#include "results/MulticastListener.h"

#include "common/mGlobals.h"
#include "results/EasyUDPSocket.h"
#include "results/Handoff.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using tovanu::testing::MulticastListener;

class Program : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        tovanu::testing::CopyBundleWithKeyFile(tovanu::testing::BundleOf(QStringLiteral(TOVANU_PROGRAM)), QDir(root.path()));
    }

    // Starts the copy with the environment changed as given (an empty value unsets).
    void Start(const QList<QPair<QString, QString>>& changes)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : changes) {
            if (value.isEmpty())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(root.path());
        process.start(root.filePath(QStringLiteral("Tovanu/bin/tovanu")), {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // True once the program catches the signal, which it does from its event loop's start.
    bool Catches(int signal) const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
        }
        return false;
    }

    QTemporaryDir root;
    QProcess process;
};

// --- Ended from outside -----------------------------------------------------------------

struct SignalCase {
    const char* name;
    int signal;
};
void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

// The lab machine shut down, the terminal closed, Ctrl+C: with a round played and the
// results window open, a name typed, the program ends as by Quit: the record reaches the
// group once, and the exit code is 0.
class EndedBySignal : public Program, public testing::WithParamInterface<SignalCase> {};

TEST_P(EndedBySignal, SendsTheOpenResultsOnceAndExitsWithZero)
{
    TOVANU_SKIP_UNLESS_PRIVATE_NETWORK();
    MulticastListener listener(
        EasyUDPSocket::SocketAddress(EasyUDPSocket().HashGroupNameToIP(QStringLiteral("Klasse 4b"))), kPelvoroPort);
    ASSERT_TRUE(listener.IsListening());
    const QString ready = root.filePath(QStringLiteral("ready"));
    Start({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
           {QStringLiteral("LD_PRELOAD"), QStringLiteral(TOVANU_ROUND_DRIVER)},
           {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0")},
           {QStringLiteral("TOVANU_DRIVER_NAME"), QStringLiteral("Ann")},
           {QStringLiteral("TOVANU_DRIVER_READY"), ready}});
    // The waits are bounded; they only cover a slow machine.
    for (int tries = 0; tries < 1200 && !QFileInfo::exists(ready) && process.state() == QProcess::Running; ++tries)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(ready)) << "no results window: " << process.readAllStandardError().toStdString();
    EXPECT_TRUE(Catches(GetParam().signal)) << "the program does not take the signal over";
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam().signal), 0);
    ASSERT_TRUE(process.waitForFinished(20000)) << "still running after the signal";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    const auto frames = listener.CollectUntilMarker();
    ASSERT_TRUE(frames.has_value()) << "multicast does not reach loopback here";
    ASSERT_EQ(frames->size(), 1);
    const QString record = mGlobals::mEncodeWordReverse(QString::fromUtf8(frames->front().mid(8)));
    EXPECT_TRUE(record.startsWith(
        QStringLiteral("Ann,Tovanu 4.7,Single Digit Addition You scored 10 out of 10 questions Your time was ")))
        << record.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP},
                                         SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- No display to show the windows on --------------------------------------------------

// A display number that nothing on this machine serves.
QString UnservedDisplay()
{
    for (int number = 99; number < 200; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
    return QStringLiteral(":199");
}

TEST_F(Program, AnUnreachableDisplayIsSaidPlainlyAndEndsWithOne)
{
    const QString display = UnservedDisplay();
    Start({{QStringLiteral("QT_QPA_PLATFORM"), QString()},
           {QStringLiteral("WAYLAND_DISPLAY"), QString()},
           {QStringLiteral("DISPLAY"), display}});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(process.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Tovanu needs a graphical display, and the one it was given cannot be "
                                               "reached (DISPLAY=")
                                + display + QStringLiteral(").\n")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("xvfb-run -a "))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Reinstalling"))) << said.toStdString();
}

TEST_F(Program, NoDisplayAtAllIsSaidPlainlyAndEndsWithOne)
{
    Start({{QStringLiteral("QT_QPA_PLATFORM"), QString()},
           {QStringLiteral("WAYLAND_DISPLAY"), QString()},
           {QStringLiteral("DISPLAY"), QString()}});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(said.startsWith(QStringLiteral("Tovanu needs a graphical display, and none was found")))
        << said.toStdString();
}

}  // namespace
