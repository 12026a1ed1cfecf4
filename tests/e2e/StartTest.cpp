// The built program started as a pupil starts it.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

bool MapsSoundModule(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libtovanu_sound");
}

// Sound output is got ready once the first window is up, not at the first "Begin"; with
// no sound server to reach, the program goes on all the same.
TEST(ProgramStart, OpensTheSoundModuleOnceItsWindowIsUp)
{
    QTemporaryDir home;
    QFile config(home.filePath(QStringLiteral("pulse-client.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("autospawn = no\n");
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), config.fileName());
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + home.filePath(QStringLiteral("none")));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TOVANU_BUNDLE_DIR "/bin/tovanu"), {});
    ASSERT_TRUE(program.waitForStarted());
    bool mapped = false;
    for (int i = 0; i < 200 && !mapped && program.state() == QProcess::Running; ++i) {
        QThread::msleep(50);
        mapped = MapsSoundModule(program.processId());
    }
    EXPECT_TRUE(mapped);
    // Some time for the connection attempt to the missing server, which must not end it.
    QThread::msleep(500);
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

}  // namespace
