/*
 * Tests the program's start through RunFixture: each test sets up the recorder `rec` as it needs,
 * calls StartRun, and then reads back the recorded messages, the quit request, the globals and the
 * open windows. VersionTest starts against several reported system versions and checks that only
 * the ones below the lowest supported value are refused, with one message and a quit request. It
 * also checks that the font and key-file settings are read either way. MenuTest checks the single
 * menu bar's items, which of them are enabled as windows open and close, that Help and About come
 * forward instead of opening twice, and that Quit and the keyboard shortcuts close every window.
 */
#include "support/RunFixture.h"

#include "Settings.h"
#include "framework/Menu.h"
#include "app/Windows.h"
#include "setup/wChooseLevel.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QApplication>
#include <QTest>

namespace {

// One start-up case: the version the recorder reports, with nullopt when the query itself fails,
// and whether the start must refuse it.
struct VersionCase {
    const char* name;
    std::optional<qint32> version;
    bool refused;
};
// gtest calls this to print the case in failure messages, so only its name shows, not its fields.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const VersionCase kVersions[] = {
    {"just_below", 0x106F, true},
    {"lowest_supported", 0x1070, false},
    {"later", 0x10A3, false},
    {"query_fails", std::nullopt, false},
    {"negative_answer", -1, true},
};
// clang-format on

class VersionTest : public RunFixture, public testing::WithParamInterface<VersionCase> {};

// The key file's second line, classroom-3, is what the last check finds in the program ID global,
// so one key file serves both the refused and the accepted cases.
TEST_P(VersionTest, RefusesOnlySystemsBelowTenSeven)
{
    // Set before StartRun, because the start asks for the version while it runs.
    rec.version = GetParam().version;
    WriteKeyFile("first\nclassroom-3\n");
    StartRun();
    // just_below is one under lowest_supported, so the boundary is checked on both sides; a failed
    // query (nullopt) is let through, while a negative answer is refused.
    if (GetParam().refused) {
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_EQ(
            rec.messages[0],
            QStringLiteral("This program requires Mac OS X 10.7 or higher.  Please visit the product home page at ")
                + ProductPageAddress
                + QStringLiteral(" for information about versions of this program for older and other systems."));
        EXPECT_TRUE(App()->QuitRequested());
    } else {
        EXPECT_TRUE(rec.messages.isEmpty());
        EXPECT_FALSE(App()->QuitRequested());
        // On an accepted start the set-up window is the only window open.
        EXPECT_EQ(OpenWindowClasses(), QStringList{QStringLiteral("wChooseLevel")});
    }
    // The rest of the opening runs either way.
    EXPECT_EQ(mGlobals::sTheFont, QStringLiteral("Geneva"));
    EXPECT_EQ(mGlobals::iTheFontSize, 12);
    EXPECT_TRUE(mGlobals::bPelvoroActive);
    EXPECT_EQ(mGlobals::sPelvoroProgID, QStringLiteral("classroom-3"));
}

// The lambda names each instance after its case, for example
// Versions/VersionTest.RefusesOnlySystemsBelowTenSeven/just_below.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest, testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.name); });

class MenuTest : public RunFixture {
protected:
    // UpdateMenus runs first so that Enabled reflects the windows open now and not the state from
    // the last update.
    bool enabled(const char* item)
    {
        App()->UpdateMenus();
        return App()->GetMenuBar()->Find(QString::fromLatin1(item))->Enabled();
    }
};

TEST_F(MenuTest, BarHoldsFileAndHelpWithTheirItemsOnce)
{
    StartRun();
    // Two calls give the same bar, and so does the application's own GetMenuBar: there is one bar
    // for the whole run.
    EXPECT_EQ(::Menu(), ::Menu());
    EXPECT_EQ(App()->GetMenuBar(), ::Menu());
    fw::MenuBar* bar = ::Menu();
    ASSERT_EQ(bar->Count(), 2);
    EXPECT_EQ(bar->Item(0)->Text, QStringLiteral("File"));
    EXPECT_EQ(bar->Item(1)->Text, QStringLiteral("Help"));
    EXPECT_EQ(FileAbortThisDrill()->Text, QStringLiteral("End this Round"));
    EXPECT_EQ(FileQuit()->Text, QStringLiteral("Quit Tovanu"));
    EXPECT_EQ(FileQuit()->KeyboardShortcut, QStringLiteral("Cmd+Q"));
    EXPECT_EQ(HelpTovanuHelp()->Text, QStringLiteral("Tovanu Help"));
    EXPECT_EQ(HelpTovanuHelp()->KeyboardShortcut, QStringLiteral("Cmd+H"));
    EXPECT_EQ(AppleAboutVelmora()->Text, QStringLiteral("About Tovanu"));
    // The set-up window shows the one bar: two menus in its Qt menu bar.
    auto* qtBar = ::wChooseLevel()->TopLevel()->menuBar();
    EXPECT_EQ(qtBar->actions().size(), 2);
}

// Which items are enabled follows the front window. With set-up, Help or About in front, only "End
// this Round" is off, and it stays off when no window is open at all.
TEST_F(MenuTest, EndThisRoundIsOffOutsideTheDrillWindows)
{
    StartRun();
    EXPECT_FALSE(enabled("FileAbortThisDrill"));
    EXPECT_TRUE(enabled("FileQuit"));
    EXPECT_TRUE(enabled("HelpTovanuHelp"));
    EXPECT_TRUE(enabled("AppleAboutVelmora"));
    App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
    EXPECT_EQ(fw::FrontWindow()->ClassName(), QStringLiteral("wHelp"));
    EXPECT_FALSE(enabled("FileAbortThisDrill"));
    EXPECT_TRUE(enabled("AppleAboutVelmora"));
    App()->ChooseMenuItem(QStringLiteral("AppleAboutVelmora"));
    EXPECT_EQ(fw::FrontWindow()->ClassName(), QStringLiteral("wAbout"));
    EXPECT_FALSE(enabled("FileAbortThisDrill"));
    // Choosing a disabled item does nothing.
    App()->ChooseMenuItem(QStringLiteral("FileAbortThisDrill"));
    // Set-up, Help and About are still the only three windows, so the disabled choice neither
    // opened nor closed anything.
    EXPECT_EQ(fw::OpenWindows().size(), 3u);
    fw::CloseAllWindows();
    EXPECT_EQ(fw::FrontWindow(), nullptr);
    EXPECT_FALSE(enabled("FileAbortThisDrill"));
    EXPECT_TRUE(enabled("FileQuit"));
    EXPECT_TRUE(enabled("HelpTovanuHelp"));
}

// OpenWindowClasses lists front first. Choosing Help a second time brings the existing Help window
// above About instead of adding a fourth window.
TEST_F(MenuTest, HelpAndAboutComeToTheFrontWithoutASecondWindow)
{
    StartRun();
    App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
    App()->ChooseMenuItem(QStringLiteral("AppleAboutVelmora"));
    App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
    EXPECT_EQ(OpenWindowClasses(),
              (QStringList{QStringLiteral("wHelp"), QStringLiteral("wAbout"), QStringLiteral("wChooseLevel")}));
}

TEST_F(MenuTest, QuitClosesTheWindows)
{
    StartRun();
    App()->ChooseMenuItem(QStringLiteral("FileQuit"));
    EXPECT_TRUE(App()->QuitRequested());
    EXPECT_TRUE(fw::OpenWindows().empty());
}

}  // namespace

namespace {

// Qt::ControlModifier stands for the Command key on macOS, so these clicks match the Cmd+H and
// Cmd+Q shortcuts. Each target is made the active window first, so the shortcut reaches the window
// the key is sent to.
TEST_F(MenuTest, ShortcutsWorkFromTheFrontWindow)
{
    StartRun();
    QWidget* top = ::wChooseLevel()->TopLevel();
    QApplication::setActiveWindow(top);
    QTest::keyClick(top, Qt::Key_H, Qt::ControlModifier);
    ASSERT_EQ(fw::FrontWindow()->ClassName(), QStringLiteral("wHelp"));
    QWidget* help = fw::FrontWindow()->TopLevel();
    QApplication::setActiveWindow(help);
    QTest::keyClick(help, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(App()->QuitRequested());
    EXPECT_TRUE(fw::OpenWindows().empty());
}

}  // namespace
