// The Help window: what it opens on, how topics replace the pane, and that the menu keeps
// one window of it.

#include "HelpRun.h"

#include "Settings.h"
#include "app/Windows.h"
#include "help/wAbout.h"
#include "help/wHelp.h"

#include <QMainWindow>

#include <algorithm>

namespace {

using namespace helptest;

class HelpWindow : public HelpRun {
protected:
    tovanu::wHelp* OpenHelp()
    {
        ::App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
        return ::wHelp();
    }

    static int OpenCount(const QString& className)
    {
        const auto windows = fw::OpenWindows();
        return int(
            std::count_if(windows.begin(), windows.end(), [&](fw::Window* w) { return w->ClassName() == className; }));
    }
};

TEST_F(HelpWindow, OpensOnTheOpeningTextWithTheAddressAndTheSevenTopics)
{
    tovanu::wHelp* help = OpenHelp();
    EXPECT_EQ(fw::FrontWindow(), help);
    EXPECT_EQ(help->Title(), "Help");
    EXPECT_EQ(help->Width(), 700);
    EXPECT_EQ(help->Height(), 500);

    EXPECT_EQ(help->EditField1->Text(), OwnText(QStringLiteral("ReadMeFirst0.txt")));
    EXPECT_TRUE(help->EditField1->ReadOnly());
    EXPECT_EQ(help->StaticText1->Text(), ProductPageAddress);

    const fw::StaticText* topics[] = {help->StaticText2, help->StaticText3, help->StaticText4, help->StaticText5,
                                      help->StaticText7, help->StaticText8, help->StaticText9};
    const char* captions[] = {"General Information",
                              "System Requirements",
                              "What's new in this version?",
                              "Frequently Asked Questions",
                              "Support",
                              "Use and Distribution",
                              "Other Titles"};
    for (size_t i = 0; i < std::size(topics); ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(topics[i]->Text(), QString::fromUtf8(captions[i]));
        EXPECT_EQ(topics[i]->Left(), 20);
    }
    // "Support" stands apart: the row between it and the questions is empty.
    EXPECT_EQ(help->StaticText7->Top() - help->StaticText5->Top(), 60);
    EXPECT_EQ(help->Content()->childAt(100, 160), nullptr);
    ExpectEveryLabelFits(*help);
}

TEST_F(HelpWindow, CannotBeResizedOrZoomedButCanBeMinimisedAndClosed)
{
    QMainWindow* top = OpenHelp()->TopLevel();
    EXPECT_EQ(top->minimumSize(), top->maximumSize());
    const Qt::WindowFlags flags = top->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(HelpWindow, TopicWithAMissingFileEmptiesThePane)
{
    RemoveReadMe(QStringLiteral("ReadMeFirstMac4.txt"));
    tovanu::wHelp* help = OpenHelp();
    Click(help->StaticText2);
    ASSERT_FALSE(help->EditField1->Text().isEmpty());

    Click(help->StaticText5);
    EXPECT_EQ(help->EditField1->Text(), QString());
    EXPECT_TRUE(rec.messages.isEmpty()) << "a missing text is not reported";
}

TEST_F(HelpWindow, SameTopicTwiceSetsItsTextAnew)
{
    tovanu::wHelp* help = OpenHelp();
    int textsSet = 0;
    help->EditField1->TextChange = [&] { ++textsSet; };

    Click(help->StaticText3);
    Click(help->StaticText3);
    EXPECT_EQ(textsSet, 2);
    EXPECT_EQ(help->EditField1->Text(), OwnText(QStringLiteral("ReadMeFirstMac2.txt")));
}

TEST_F(HelpWindow, TopicsChangeNothingOutsideThePane)
{
    mGlobals::TotalQuestions = 25;
    mGlobals::Score = 7;
    tovanu::wHelp* help = OpenHelp();
    const auto windowsBefore = fw::OpenWindows();

    for (fw::StaticText* topic : {help->StaticText2, help->StaticText9, help->StaticText7})
        Click(topic);
    EXPECT_EQ(mGlobals::TotalQuestions, 25);
    EXPECT_EQ(mGlobals::Score, 7);
    EXPECT_EQ(fw::OpenWindows(), windowsBefore);
    EXPECT_EQ(help->StaticText1->Text(), ProductPageAddress);
    EXPECT_TRUE(rec.urls.isEmpty());
}

TEST_F(HelpWindow, ChoosingHelpAgainBringsTheSameWindowToTheFrontOnItsTopic)
{
    tovanu::wHelp* help = OpenHelp();
    Click(help->StaticText4);
    ::App()->ChooseMenuItem(QStringLiteral("AppleAboutVelmora"));
    ASSERT_EQ(fw::FrontWindow(), ::wAbout());

    ::App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
    EXPECT_EQ(fw::FrontWindow(), help);
    EXPECT_EQ(::wHelp(), help);
    EXPECT_EQ(OpenCount(QStringLiteral("wHelp")), 1);
    EXPECT_EQ(help->EditField1->Text(), OwnText(QStringLiteral("ReadMeFirstMac3.txt")));
}

TEST_F(HelpWindow, ClosingAndChoosingHelpAgainStartsOnTheOpeningText)
{
    tovanu::wHelp* help = OpenHelp();
    Click(help->StaticText8);
    help->TopLevel()->close();  // the close box
    EXPECT_EQ(OpenCount(QStringLiteral("wHelp")), 0);
    LetClosedWindowsGo();

    help = OpenHelp();
    EXPECT_EQ(help->EditField1->Text(), OwnText(QStringLiteral("ReadMeFirst0.txt")));
    EXPECT_EQ(help->StaticText1->Text(), ProductPageAddress);
    EXPECT_EQ(OpenCount(QStringLiteral("wHelp")), 1);
}

}  // namespace
