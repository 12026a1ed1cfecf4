// The results window driven from the keyboard, with the focus moved as a window manager
// moves it: the name prompt leaves the focus in the name field, and Return presses the
// button that has the focus.

#include "ResultsRun.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace {

using namespace resultstest;

enum class Button { Again, Print };

struct PromptCase {
    const char* name;
    Button button;
    Qt::Key key;
};
void PrintTo(const PromptCase& c, std::ostream* os)
{
    *os << c.name;
}

const PromptCase kPrompts[] = {
    {"SpaceOnAgain", Button::Again, Qt::Key_Space},
    {"ReturnOnAgain", Button::Again, Qt::Key_Return},
    {"SpaceOnPrint", Button::Print, Qt::Key_Space},
    {"ReturnOnPrint", Button::Print, Qt::Key_Return},
};

class ResultsKeys : public ResultsRun {
protected:
    // The window comes to the front and the focus goes to the control, as the desktop
    // does for a window that is clicked into and a control that is tabbed to.
    static void Focus(fw::Window* window, fw::Control* control)
    {
        window->TopLevel()->activateWindow();
        QApplication::setActiveWindow(window->TopLevel());
        control->SetFocus();
        ASSERT_TRUE(control->HasFocus()) << control->Name().toStdString();
    }

    // While the message shows, a window of its own has the focus; the pupil dismisses it
    // and the window manager hands the front back to the results window.
    void MessagesTakeTheFocus(tovanu::wEndGame* results)
    {
        rec.onMsgBox = [this](const QString&) {
            QWidget box;
            auto* ok = new QPushButton(QStringLiteral("OK"), &box);
            box.show();
            box.activateWindow();
            QApplication::setActiveWindow(&box);
            ok->setFocus();
            focusDuringMessage = QApplication::focusWidget();
            box.hide();
        };
        reactivate = results;
    }

    void WindowManagerGivesTheFrontBack()
    {
        QApplication::setActiveWindow(nullptr);
        reactivate->TopLevel()->activateWindow();
        QApplication::setActiveWindow(reactivate->TopLevel());
    }

    QWidget* focusDuringMessage = nullptr;
    fw::Window* reactivate = nullptr;
};

class NamePrompt : public ResultsKeys, public testing::WithParamInterface<PromptCase> {
protected:
    void TearDown() override
    {
        mGlobals::bPelvoroActive = false;
        ResultsKeys::TearDown();
    }
};

TEST_P(NamePrompt, LeavesTheFocusInTheNameFieldSoTheNameGoesThere)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    // "Again" asks for the name only while the results go to Pelvoro; it is switched off
    // before the window closes, which would otherwise send them.
    mGlobals::bPelvoroActive = GetParam().button == Button::Again;
    fw::PushButton* button = GetParam().button == Button::Again ? w->PushButton1 : w->cmdOK;
    MessagesTakeTheFocus(w);
    Focus(w, button);

    QTest::keyClick(button->Widget(), GetParam().key);
    ASSERT_EQ(rec.messages, QStringList{QStringLiteral("Enter your name.")});
    EXPECT_NE(focusDuringMessage, nullptr);
    EXPECT_NE(focusDuringMessage, button->Widget()) << "the message had the focus while it showed";
    WindowManagerGivesTheFrontBack();

    EXPECT_TRUE(w->EditField1->HasFocus());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "Ann");
    EXPECT_EQ(w->EditField1->Text(), QStringLiteral("Ann"));
    EXPECT_EQ(rec.printDialogs, 0);
    EXPECT_TRUE(w->cmdOK->Enabled()) << "a refused print is no print";
    EXPECT_TRUE(IsOpen<tovanu::wEndGame>());
}

INSTANTIATE_TEST_SUITE_P(Prompts, NamePrompt, testing::ValuesIn(kPrompts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsKeys, ReturnOnAFocusedAgainGoesAgainAndPrintsNothing)
{
    tovanu::wEndGame* w = OpenResults(Round{});
    QTest::keyClicks(w->EditField1->Widget(), "Ann");
    Focus(w, w->PushButton1);
    QTest::keyClick(w->PushButton1->Widget(), Qt::Key_Return);
    EXPECT_EQ(rec.printDialogs, 0);
    EXPECT_TRUE(w->cmdOK->Enabled()) << "the one print is still there";
    EXPECT_TRUE(IsOpen<tovanu::wChooseLevel>());
    EXPECT_FALSE(IsOpen<tovanu::wEndGame>());
}

// Elsewhere Return is still the default button's: typing the name and pressing Return prints.
TEST_F(ResultsKeys, ReturnInTheNameFieldPrints)
{
    rec.cancelPrint = true;
    tovanu::wEndGame* w = OpenResults(Round{});
    Focus(w, w->EditField1);
    QTest::keyClicks(w->EditField1->Widget(), "Ann");
    QTest::keyClick(w->EditField1->Widget(), Qt::Key_Return);
    EXPECT_EQ(rec.printDialogs, 1);
    EXPECT_FALSE(w->cmdOK->Enabled());
    EXPECT_TRUE(IsOpen<tovanu::wEndGame>());
}

}  // namespace
