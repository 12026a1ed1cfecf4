#include "framework/Graphics.h"
#include "framework/Modules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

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
