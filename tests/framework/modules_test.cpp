#include "framework/Modules.h"
#include "framework/modules/ModuleInterfaces.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Sound, printing and UDP are opened on first use; a module that is not built or not
// found beside the program, or that no longer implements its interface's version, would
// only show when a pupil first hears a sound, prints or hands off a result.
struct ModuleCase {
    const char* module;
    bool (*opens)();
};
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.module; }

const ModuleCase kModules[] = {
    {"tovanu_sound", [] { return fw::Module<fw::SoundOutput>("tovanu_sound") != nullptr; }},
    {"tovanu_print", [] { return fw::Module<fw::PrintDialog>("tovanu_print") != nullptr; }},
    {"tovanu_udp", [] { return fw::Module<fw::DatagramPorts>("tovanu_udp") != nullptr; }},
};

class FrameworkModule : public testing::TestWithParam<ModuleCase> {};

TEST_P(FrameworkModule, OpensAsItsInterface)
{
    EXPECT_TRUE(GetParam().opens());
}

INSTANTIATE_TEST_SUITE_P(Modules, FrameworkModule, testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.module); });

TEST(FrameworkModules, AMissingOrAnotherOneGivesNothing)
{
    EXPECT_EQ(fw::Module<fw::SoundOutput>("tovanu_no_such_module"), nullptr);
    // A module is taken only as the interface it implements.
    EXPECT_EQ(fw::Module<fw::PrintDialog>("tovanu_sound"), nullptr);
    EXPECT_EQ(fw::Module<fw::SoundOutput>("tovanu_udp"), nullptr);
}

TEST(FrameworkModules, TheUdpModuleMakesUnboundSockets)
{
    fw::DatagramPorts* ports = fw::Module<fw::DatagramPorts>("tovanu_udp");
    ASSERT_NE(ports, nullptr);
    const std::unique_ptr<fw::DatagramPort> port(ports->New());
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(port->IsBound());
}

}  // namespace
