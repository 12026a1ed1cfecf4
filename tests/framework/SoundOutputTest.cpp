// The sound module's rule for a sound played again, and the framework's refusal of a sound
// module built against another version of its interface.

#include "framework/Modules.h"
#include "framework/modules/ModuleInterfaces.h"
#include "framework/modules/SoundTurns.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using fw::sound::HowToStart;
using fw::sound::Start;

struct TurnCase {
    const char* name;
    bool hasStream;
    qint64 msSinceStart;
    Start expected;
};
void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.name;
}

// The sound lasts 1000 ms as the rule is told (its length, what the server holds, slack).
constexpr qint64 kHeardForMs = 1000;
const TurnCase kTurns[] = {
    {"first_play", false, -1, Start::OpenStream},
    {"stream_dropped_by_the_server_while_sounding", false, 100, Start::OpenStream},
    {"stream_dropped_after_the_end", false, 5000, Start::OpenStream},
    {"played_over_itself_at_once", true, 0, Start::CutOver},
    {"played_over_itself", true, 400, Start::CutOver},
    {"played_over_its_last_moment", true, kHeardForMs - 1, Start::CutOver},
    {"played_again_as_it_ends", true, kHeardForMs, Start::PullAgain},
    {"played_again_long_after", true, 60000, Start::PullAgain},
    {"its_last_play_was_cut", true, -1, Start::PullAgain},
};

class SoundTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(SoundTurn, StartsAsTheRuleSays)
{
    EXPECT_EQ(HowToStart(GetParam().hasStream, GetParam().msSinceStart, kHeardForMs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Plays, SoundTurn, testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

QStringList* g_warnings = nullptr;

void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && g_warnings)
        *g_warnings << message;
}

// A module of the interface's version before is opened, and refused as a sound output of
// this version, said once however often it is asked for.
TEST(ModuleVersion, ASoundModuleOfTheVersionBeforeIsRefusedWithOneWarning)
{
    fw::AddModuleFolder(QStringLiteral(TOVANU_OLD_MODULES_DIR));
    QStringList warnings;
    g_warnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
    fw::SoundOutput* first = fw::Module<fw::SoundOutput>("tovanu_old_sound");
    fw::SoundOutput* second = fw::Module<fw::SoundOutput>("tovanu_old_sound");
    // The test's own check: the module is there, and is what it says it is.
    QObject* module = fw::ModuleObject("tovanu_old_sound");
    void* asBefore = module ? module->qt_metacast("org.tovanu.SoundOutput/3") : nullptr;
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(asBefore, nullptr);
    EXPECT_EQ(warnings.join(QLatin1Char('\n')).toStdString(),
              "Tovanu: the module tovanu_old_sound is not a " TOVANU_SOUND_OUTPUT_IID);
}

}  // namespace
