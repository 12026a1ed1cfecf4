#include "framework/Graphics.h"
#include "framework/Modules.h"
#include "framework/modules/ModuleInterfaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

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

// The print dialog's "Print to File": the page goes into the file chosen, in the paper
// size chosen, and a file that cannot be written is known when the page ends.
TEST(PrintModule, APrinterThatPrintsToAFileWritesItWholeOrSaysSo)
{
    QTemporaryDir dir;
    const std::pair<QString, bool> kFolders[] = {{dir.path(), true}, {dir.filePath(QStringLiteral("gone")), false}};
    for (const auto& [folder, taken] : kFolders) {
        SCOPED_TRACE(folder.toStdString());
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        const QString path = QDir(folder).filePath(QStringLiteral("sheet.pdf"));
        printer->setOutputFileName(path);
        auto page = fw::PageForPrinter(std::move(printer));
        ASSERT_TRUE(page);
        page->DrawString(QStringLiteral("Results for Ann"), 50, 200);
        EXPECT_EQ(page->Finish(), taken);
        EXPECT_EQ(page->Finish(), taken);
        page.reset();
        ASSERT_EQ(QFileInfo::exists(path), taken);
        if (taken) {
            QFile pdf(path);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            EXPECT_TRUE(bytes.startsWith("%PDF"));
            EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595")) << "not A4";
        }
    }
}

}  // namespace
