// The built program read with the keyboard alone: both menus open by Alt and their
// letters, every Help topic is read, and both About links are used. A small library loaded
// with LD_PRELOAD presses the keys (HelpKeysDriver.cpp); the addresses go to a stand-in.

#include "BundleCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The topics as Help lists them, top to bottom, with the read-me file each one shows.
const char* const kTopics[][2] = {
    {"General Information", "ReadMeFirstMac1.txt"},
    {"System Requirements", "ReadMeFirstMac2.txt"},
    {"What's new in this version?", "ReadMeFirstMac3.txt"},
    {"Frequently Asked Questions", "ReadMeFirstMac4.txt"},
    {"Support", "ReadMeFirstMac6.txt"},
    {"Use and Distribution", "ReadMeFirst7.txt"},
    {"Other Titles", "ReadMeFirstMac8.txt"},
};

QString FirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(unreadable %1)").arg(path);
    return QString::fromUtf8(file.readAll()).section(QLatin1Char('\n'), 0, 0);
}

TEST(KeyboardProgram, ReadsEveryHelpTopicUsesBothAboutLinksAndReachesBothMenus)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A copy of the bundle of its own, without a key file: nothing is handed off.
    tovanu::testing::CopyBuiltBundle(tovanu::testing::BundleOf(QStringLiteral(TOVANU_PROGRAM)), QDir(root.path()));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QString log = root.filePath(QStringLiteral("log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TOVANU_HELP_KEYS_DRIVER));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
    environment.insert(QStringLiteral("TOVANU_DRIVER_LOG"), log);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root.path());
    process.start(root.filePath(QStringLiteral("Tovanu/bin/tovanu")), {});
    ASSERT_TRUE(process.waitForStarted(10000));
    // Bounded: it only covers a slow machine. The driver ends the program by Quit.
    const bool ended = process.waitForFinished(60000);
    QFile logFile(log);
    const QStringList seen = logFile.open(QIODevice::ReadOnly)
                                 ? QString::fromUtf8(logFile.readAll()).split(QLatin1Char('\n'))
                                 : QStringList();
    ASSERT_TRUE(ended) << "the keys did not reach Quit; seen:\n" << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    QStringList expected = {QStringLiteral("menu UntitledMenu0"), QStringLiteral("menu Help")};
    const QString resources = root.filePath(QStringLiteral("Tovanu/Resources/"));
    const QString opening = FirstLine(resources + QStringLiteral("ReadMeFirst0.txt"));
    for (int i = 0; i < 7; ++i) {
        const QString name =
            i < 4 ? QStringLiteral("StaticText%1").arg(i + 2) : QStringLiteral("StaticText%1").arg(i + 3);
        expected << QStringLiteral("focus %1 %2").arg(name, QString::fromUtf8(kTopics[i][0]))
                 << QStringLiteral("pane ") + FirstLine(resources + QString::fromLatin1(kTopics[i][1]));
    }
    // The address under the pane opens the product page and leaves the pane as it was.
    const QString lastTopic = FirstLine(resources + QString::fromLatin1(kTopics[6][1]));
    const QString page = QStringLiteral(TOVANU_PRODUCT_PAGE);
    const QString support = QStringLiteral(TOVANU_SUPPORT);
    expected << QStringLiteral("focus StaticText1 ") + page << QStringLiteral("url ") + page
             << QStringLiteral("pane ") + lastTopic;
    expected << QStringLiteral("menu Help");
    expected << QStringLiteral("focus stEmail ") + support << QStringLiteral("url mailto:") + support;
    expected << QStringLiteral("focus stURL ") + page << QStringLiteral("url ") + page;
    expected << QStringLiteral("menu UntitledMenu0") << QString();
    EXPECT_EQ(seen.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_NE(lastTopic, opening) << "the topics must differ from the opening text for the test to tell";
}

}  // namespace
