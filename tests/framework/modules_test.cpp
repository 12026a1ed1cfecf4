#include "framework/Modules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Sound, printing and UDP are opened on first use; a module that is not built or not
// found beside the program, or that lost its entry point, would only show when a pupil
// first hears a sound, prints or hands off a result.
struct ModuleCase {
    const char* module;
    const char* entry;
};
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.module; }

const ModuleCase kModules[] = {
    {"tovanu_sound", "tovanu_play_sound"},
    {"tovanu_print", "tovanu_open_print_dialog"},
    {"tovanu_udp", "tovanu_new_datagram_port"},
};

class FrameworkModule : public testing::TestWithParam<ModuleCase> {};

TEST_P(FrameworkModule, OpensWithItsEntryPoint)
{
    EXPECT_NE(fw::ModuleFunction(GetParam().module, GetParam().entry), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modules, FrameworkModule, testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.module); });

TEST(FrameworkModules, AMissingOneGivesNoEntryPoint)
{
    EXPECT_EQ(fw::ModuleFunction("tovanu_no_such_module", "tovanu_play_sound"), nullptr);
    EXPECT_EQ(fw::ModuleFunction("tovanu_sound", "tovanu_no_such_entry"), nullptr);
}

}  // namespace
