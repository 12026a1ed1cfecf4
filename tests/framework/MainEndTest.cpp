// The program's end, through fw::Main itself (which makes the application object, so this
// test has a main of its own and none beforehand): sound output is let go of once, while
// the application object is still there. Qt's sound engine goes only at exit, after it,
// and a stream still open then aborts the sound server's client library.

#include "framework/Application.h"
#include "framework/Outside.h"
#include "framework/testing/RecordingOutside.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class EndRecordingOutside : public fw::testing::RecordingOutside {
public:
    bool ReleaseSoundOutput() override
    {
        ends << (QCoreApplication::instance() ? QStringLiteral("sound released, application there")
                                              : QStringLiteral("sound released, application gone"));
        return true;
    }
    QStringList ends;
};

TEST(ProgramEnd, ReleasesSoundOutputOnceBeforeTheApplicationGoes)
{
    EndRecordingOutside rec;
    fw::OutsideScope scope(rec);
    int argc = 1;
    char name[] = "tovanu";
    char* argv[] = {name, nullptr};
    const int code = fw::Main(
        argc, argv, [] { QTimer::singleShot(0, [] { QCoreApplication::quit(); }); },
        [&rec] { rec.ends << QStringLiteral("finalised"); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(rec.ends.join(QStringLiteral("; ")).toStdString(), "sound released, application there; finalised");
}

// Sound output that a stalled sound server holds: the run's end does not wait on, nor
// tear down, what stands on it. The process ends there with the run's own code, after
// finalise; a Main that returned would go on into the exit handlers.
class StuckSoundOutside : public fw::testing::RecordingOutside {
public:
    bool ReleaseSoundOutput() override { return false; }
};

TEST(ProgramEndDeathTest, SoundOutputNotLetGoOfEndsTheProcessWithTheRunsCode)
{
    const auto run = [] {
        StuckSoundOutside rec;
        fw::OutsideScope scope(rec);
        int argc = 1;
        char name[] = "tovanu";
        char* argv[] = {name, nullptr};
        fw::Main(
            argc, argv, [] { QTimer::singleShot(0, [] { QCoreApplication::exit(5); }); },
            [] { std::fputs("finalised\n", stderr); });
        std::fputs("returned\n", stderr);
        std::_Exit(3);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(5), "finalised");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
