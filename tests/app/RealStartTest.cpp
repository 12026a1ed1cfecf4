// The built program started as main starts it, in a process of its own: the start-up
// order's effects are seen from outside, with and without a key file beside it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct StartCase {
    const char* name;
    const char* keyFile;  // nothing: no key file
    const char* pelvoroLine;
};
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

const StartCase kStarts[] = {
    {"NoKeyFile", nullptr, ""},
    {"KeyFile", "Pelvoro\nclassroom-3\n", "KVZ Pelvoro compatibility is active."},
    // Three emoji are three characters, too few, though they are six UTF-16 code units.
    {"KeyFileOfThreeEmoji", "Pelvoro\n\xf0\x9f\x98\x80\xf0\x9f\x98\x81\xf0\x9f\x98\x82\n", ""},
};

class RealStart : public testing::TestWithParam<StartCase> {};

// A bundle of its own in a fresh folder (the program under test in bin/, the shipped
// resources and modules beside it), so the key file lies beside this bundle alone.
TEST_P(RealStart, OpensTheSetUpWindowAndAboutShowsWhatTheKeyFileMade)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("Tovanu/bin")));
    const QString program = root.filePath(QStringLiteral("Tovanu/bin/tovanu"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANU_STARTED_PROGRAM), program));
    ASSERT_TRUE(QFile::link(QStringLiteral(TOVANU_RESOURCES_DIR), root.filePath(QStringLiteral("Tovanu/Resources"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(TOVANU_MODULES_DIR), root.filePath(QStringLiteral("Tovanu/lib"))));
    if (GetParam().keyFile) {
        QFile key(root.filePath(QStringLiteral("PelvoroKeyFile")));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write(GetParam().keyFile);
    }

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.start(program, {});
    ASSERT_TRUE(run.waitForStarted(10000)) << qPrintable(run.errorString());
    if (!run.waitForFinished(30000)) {
        run.kill();
        run.waitForFinished();
        FAIL() << "the program did not end: " << run.readAllStandardError().toStdString();
    }
    const QString seen = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(seen, QStringLiteral("windows=wChooseLevel\n"
                                   "shown=Tovanu - Drill Parameters Selection\n"
                                   "about=")
                        + QString::fromUtf8(GetParam().pelvoroLine) + QLatin1Char('\n'));
}

INSTANTIATE_TEST_SUITE_P(KeyFiles, RealStart, testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
