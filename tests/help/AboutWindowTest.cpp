// The About window: what it shows, the Pelvoro line, and one window of it.

#include "HelpRun.h"

#include "Settings.h"
#include "app/Windows.h"
#include "help/wAbout.h"
#include "help/wHelp.h"

#include <QMainWindow>

#include <algorithm>
#include <ostream>

namespace {

using namespace helptest;

class AboutWindow : public HelpRun {
protected:
    tovanu::wAbout* OpenAbout()
    {
        ::App()->ChooseMenuItem(QStringLiteral("AppleAboutVelmora"));
        return ::wAbout();
    }

    static int OpenAbouts()
    {
        const auto windows = fw::OpenWindows();
        return int(std::count_if(windows.begin(), windows.end(),
                                 [](fw::Window* w) { return w->ClassName() == QLatin1String("wAbout"); }));
    }
};

TEST_F(AboutWindow, ShowsProductVersionNoticeAndBothAddressesUnderTheirHeadings)
{
    tovanu::wAbout* about = OpenAbout();
    EXPECT_EQ(fw::FrontWindow(), about);
    EXPECT_EQ(about->Title(), "About");
    EXPECT_EQ(about->Width(), 453);
    EXPECT_EQ(about->Height(), 207);
    QMainWindow* top = about->TopLevel();
    EXPECT_EQ(top->minimumSize(), top->maximumSize());
    EXPECT_FALSE(top->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    EXPECT_EQ(about->stTitle->Text(), "Tovanu");
    EXPECT_EQ(about->stVersion->Text(), "Version 4.7");
    EXPECT_EQ(about->stCopyright->Text(), MakerNoticeLine);
    EXPECT_EQ(about->stEmailHead->Text(), "Please send questions or comments to");
    EXPECT_EQ(about->stEmail->Text(), SupportAddress);
    EXPECT_EQ(about->stURLHead->Text(), "Find info and any available updates on the web at");
    EXPECT_EQ(about->stURL->Text(), ProductPageAddress);
    EXPECT_EQ(about->stEmail->Top(), about->stEmailHead->Top() + 14);
    EXPECT_EQ(about->stURL->Top(), about->stURLHead->Top() + 14);
    EXPECT_FALSE(about->Canvas1->Backdrop().IsNull()) << "the maker-name picture";

    // The shared font (12) is the drill windows' business; About keeps its small type.
    ASSERT_EQ(mGlobals::iTheFontSize, 12);
    EXPECT_EQ(about->stURL->TextSize(), 10);
    EXPECT_EQ(about->stTitle->TextSize(), 10);
}

TEST_F(AboutWindow, EveryLineFitsItsBox)
{
    mGlobals::bPelvoroActive = true;
    ExpectEveryLabelFits(*OpenAbout());
}

struct PelvoroCase {
    const char* name;
    bool active;
    const char* line;
};

void PrintTo(const PelvoroCase& c, std::ostream* os)
{
    *os << c.name;
}

const PelvoroCase kPelvoroCases[] = {
    {"LinkActive", true, "KVZ Pelvoro compatibility is active."},
    {"LinkInactive", false, ""},
};

class AboutPelvoroLine : public AboutWindow, public testing::WithParamInterface<PelvoroCase> {};

TEST_P(AboutPelvoroLine, SaysWhetherTheLinkIsActive)
{
    mGlobals::bPelvoroActive = GetParam().active;
    EXPECT_EQ(OpenAbout()->stPelvoroInfo->Text(), QString::fromLatin1(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Link, AboutPelvoroLine, testing::ValuesIn(kPelvoroCases),
                         [](const testing::TestParamInfo<PelvoroCase>& info) { return std::string(info.param.name); });

TEST_F(AboutWindow, ChoosingAboutAgainBringsTheSameWindowToTheFrontWithoutOpeningItAgain)
{
    mGlobals::bPelvoroActive = false;
    tovanu::wAbout* about = OpenAbout();
    ::App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
    ASSERT_EQ(fw::FrontWindow(), ::wHelp());

    mGlobals::bPelvoroActive = true;
    ::App()->ChooseMenuItem(QStringLiteral("AppleAboutVelmora"));
    EXPECT_EQ(fw::FrontWindow(), about);
    EXPECT_EQ(::wAbout(), about);
    EXPECT_EQ(OpenAbouts(), 1);
    EXPECT_EQ(about->stPelvoroInfo->Text(), QString()) << "the line keeps what it showed when the window opened";

    // A new window reads the link afresh.
    about->TopLevel()->close();
    EXPECT_EQ(OpenAbouts(), 0);
    LetClosedWindowsGo();
    EXPECT_EQ(OpenAbout()->stPelvoroInfo->Text(), "KVZ Pelvoro compatibility is active.");
    EXPECT_EQ(OpenAbouts(), 1);
}

}  // namespace
