// What a screen reader, switch access or voice control sees of every window and what its
// actions do: they go through Qt's accessibility interfaces, as those programs do.

#include "DrillSession.h"

#include "app/App.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "drill/MainWindow.h"
#include "drill/MainWindow2.h"
#include "framework/Controls.h"
#include "framework/Window.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "results/wEndGame.h"
#include "setup/wChooseLevel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

using namespace drilltest;

QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(face, nullptr) << qPrintable(object->objectName());
    return face;
}

QAccessibleInterface* Accessible(const fw::Control* control)
{
    return Accessible(control->Widget());
}

QStringList ActionNames(QAccessibleInterface* face)
{
    QAccessibleActionInterface* actions = face->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// Does an action as an assistive program does, then lets a pressed button's click come:
// Qt shows the press for a moment before it clicks.
void DoAction(QAccessibleInterface* face, const QString& action)
{
    ASSERT_TRUE(ActionNames(face).contains(action)) << qPrintable(face->text(QAccessible::Name)) << " offers "
                                                    << qPrintable(ActionNames(face).join(QLatin1Char(',')));
    face->actionInterface()->doAction(action);
    // A button's Press shows the button down and clicks it some 100 ms later: wait for
    // that click rather than for a time, which a loaded machine can overrun.
    QTest::qWait(150);
    const auto anyButtonDown = [] {
        const QWidgetList widgets = QApplication::allWidgets();
        return std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget* widget) {
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            return button && button->isDown();
        });
    };
    for (QDeadlineTimer deadline(10000); anyButtonDown() && !deadline.hasExpired();)
        QTest::qWait(10);
}

// What each kind of control is to assistive technology, and the actions it may offer.
struct Expected {
    QAccessible::Role role;
    QStringList actions;
};

Expected ExpectedFor(const fw::Control* control)
{
    const QString focus = QAccessibleActionInterface::setFocusAction();
    if (qobject_cast<const fw::RadioButton*>(control))
        return {QAccessible::RadioButton, {QAccessibleActionInterface::toggleAction(), focus}};
    if (qobject_cast<const fw::PushButton*>(control))
        return {QAccessible::Button, {QAccessibleActionInterface::pressAction(), focus}};
    if (qobject_cast<const fw::EditField*>(control))
        return {QAccessible::EditableText, {focus}};
    // A link, the underlined label, is pressed as it is clicked; other labels offer nothing.
    if (const auto* label = qobject_cast<const fw::StaticText*>(control)) {
        if (label->Underline())
            return {QAccessible::Link, {QAccessibleActionInterface::pressAction(), focus}};
        return {QAccessible::StaticText, {}};
    }
    if (qobject_cast<const fw::GroupBox*>(control))
        return {QAccessible::Grouping, {}};
    if (qobject_cast<const fw::Separator*>(control) || qobject_cast<const fw::Placard*>(control))
        return {QAccessible::Border, {}};
    // Pictures, rectangles and lines are drawn by hand and take no input.
    return {QAccessible::Client, {}};
}

void ExpectEveryControlIsWhatItIs(const fw::Window& window)
{
    ASSERT_FALSE(window.Controls().empty());
    for (const fw::Control* control : window.Controls()) {
        QAccessibleInterface* face = Accessible(control);
        ASSERT_NE(face, nullptr);
        const Expected expected = ExpectedFor(control);
        EXPECT_EQ(face->role(), expected.role) << qPrintable(window.ClassName() + QLatin1Char('.') + control->Name());
        // A disabled control offers nothing, nor does one beyond the window's edge.
        EXPECT_EQ(ActionNames(face), control->Enabled() && control->InSight() ? expected.actions : QStringList())
            << qPrintable(window.ClassName() + QLatin1Char('.') + control->Name());
    }
}

// The item of a window's menu bar with that name, as assistive technology reaches it.
QAccessibleInterface* MenuItem(const fw::Window& window, const char* name)
{
    auto* action = window.TopLevel()->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        return nullptr;
    for (QMenu* menu : window.TopLevel()->menuBar()->findChildren<QMenu*>()) {
        if (!menu->actions().contains(action))
            continue;
        QAccessibleInterface* face = Accessible(menu);
        for (int i = 0; face && i < face->childCount(); ++i) {
            QAccessibleInterface* item = face->child(i);
            if (item && item->text(QAccessible::Name) == action->text())
                return item;
        }
    }
    return nullptr;
}

class Accessibility : public DrillSession {
protected:
    void SetUp() override
    {
        QAccessible::setActive(true);
        DrillSession::SetUp();
    }

    tovanu::wChooseLevel* SetupWindow() { return ::wChooseLevel(); }
};

// ---------------------------------------------------------------------------------------
// Roles and actions, every window.

TEST_F(Accessibility, EveryControlOfTheSetUpWindowIsWhatItIs)
{
    ExpectEveryControlIsWhatItIs(*SetupWindow());
}

TEST_F(Accessibility, EveryControlOfBothDrillWindowsIsWhatItIs)
{
    for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
        tovanu::DrillWindow* drill = Begin({layout, Operation::Addition, Digits::Single, 10});
        ASSERT_NE(drill, nullptr);
        ExpectEveryControlIsWhatItIs(*drill);
        // The correction row is enabled after a wrong answer, with its Continue button.
        AnswerWrong(drill);
        ExpectEveryControlIsWhatItIs(*drill);
        App()->ChooseMenuItem(QStringLiteral("FileAbortThisDrill"));
    }
}

TEST_F(Accessibility, EveryControlOfTheResultsHelpAndAboutWindowsIsWhatItIs)
{
    ExpectEveryControlIsWhatItIs(*::wEndGame());
    ExpectEveryControlIsWhatItIs(*::wHelp());
    // About shows its Pelvoro line only with the link active. The link goes off again at
    // once: a results window closed with it on would hand off a record, and this test
    // holds no lock on the hand-off's port.
    mGlobals::bPelvoroActive = true;
    ExpectEveryControlIsWhatItIs(*::wAbout());
    mGlobals::bPelvoroActive = false;
}

TEST_F(Accessibility, MenuItemsAreMenuItems)
{
    for (const char* name : {"FileAbortThisDrill", "FileQuit", "HelpTovanuHelp", "AppleAboutVelmora"}) {
        QAccessibleInterface* item = MenuItem(*SetupWindow(), name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->role(), QAccessible::MenuItem) << name;
    }
}

// ---------------------------------------------------------------------------------------
// The choices of the set-up window.

TEST_F(Accessibility, ToggledChoicesAreTheOnesBeginUses)
{
    tovanu::wChooseLevel* setup = SetupWindow();
    DoAction(Accessible(setup->rbSubtract), QAccessibleActionInterface::toggleAction());
    DoAction(Accessible(setup->rbVertical), QAccessibleActionInterface::toggleAction());
    DoAction(Accessible(setup->rbTriple), QAccessibleActionInterface::toggleAction());
    DoAction(Accessible(setup->rbFifty), QAccessibleActionInterface::toggleAction());
    DoAction(Accessible(setup->rbOff), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Accessible(setup->rbSubtract)->state().checked);
    EXPECT_FALSE(Accessible(setup->rbAdd)->state().checked);
    DoAction(Accessible(setup->pbBegin), QAccessibleActionInterface::pressAction());

    ASSERT_EQ(OpenWindowClasses(), QStringList{QStringLiteral("MainWindow2")}) << "a vertical drill";
    EXPECT_TRUE(mGlobals::subFunct);
    EXPECT_FALSE(mGlobals::AddFunct);
    EXPECT_TRUE(mGlobals::tripdigit);
    EXPECT_EQ(mGlobals::TotalQuestions, 50);
    EXPECT_FALSE(mGlobals::isTimerOn);
    EXPECT_EQ(mGlobals::Result, mGlobals::PrimaryFactor - mGlobals::SecondaryFactor);
}

// Each way of choosing runs the choice's Action once for each change, and only then.
struct Means {
    const char* name;
    std::function<void(fw::RadioButton* from, fw::RadioButton* to)> choose;
    int runs;  // of the chosen button's Action
};
void PrintTo(const Means& m, std::ostream* os)
{
    *os << m.name;
}

void ClickIndicator(fw::Control* control)
{
    QTest::mouseClick(control->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, control->Height() / 2));
}

const Means kMeans[] = {
    {"Click", [](fw::RadioButton*, fw::RadioButton* to) { ClickIndicator(to); }, 1},
    {"SpaceKey",
     [](fw::RadioButton*, fw::RadioButton* to) {
         to->SetFocus();
         QTest::keyClick(to->Widget(), Qt::Key_Space);
     },
     1},
    {"ArrowKeyFromTheChosenOne",
     [](fw::RadioButton* from, fw::RadioButton*) {
         from->SetFocus();
         QTest::keyClick(from->Widget(), Qt::Key_Right);
     },
     1},
    {"AccessibleToggle",
     [](fw::RadioButton*, fw::RadioButton* to) {
         DoAction(Accessible(to), QAccessibleActionInterface::toggleAction());
     },
     1},
    {"SetValueInCode", [](fw::RadioButton*, fw::RadioButton* to) { to->SetValue(true); }, 0},
};

class AccessibleChoice : public Accessibility, public testing::WithParamInterface<Means> {};

TEST_P(AccessibleChoice, RunsTheChoicesActionOncePerChangeByThePupil)
{
    tovanu::wChooseLevel* setup = SetupWindow();
    QApplication::setActiveWindow(setup->TopLevel());
    ASSERT_TRUE(setup->rbAdd->Value());
    int addRuns = 0;
    int subtractRuns = 0;
    const auto add = setup->rbAdd->Action;
    const auto subtract = setup->rbSubtract->Action;
    setup->rbAdd->Action = [&] { ++addRuns, add(); };
    setup->rbSubtract->Action = [&] { ++subtractRuns, subtract(); };

    GetParam().choose(setup->rbAdd, setup->rbSubtract);
    EXPECT_TRUE(setup->rbSubtract->Value());
    EXPECT_FALSE(setup->rbAdd->Value()) << "one choice of the group";
    EXPECT_EQ(subtractRuns, GetParam().runs);
    EXPECT_EQ(addRuns, 0);
    EXPECT_EQ(mGlobals::subFunct, GetParam().runs == 1);

    // Choosing the chosen one again changes nothing, and a toggle cannot clear it.
    GetParam().choose(setup->rbAdd, setup->rbSubtract);
    DoAction(Accessible(setup->rbSubtract), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(setup->rbSubtract->Value());
    EXPECT_EQ(subtractRuns, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Means, AccessibleChoice, testing::ValuesIn(kMeans),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Buttons, fields and menus.

TEST_F(Accessibility, PressingOkAndContinueDoesWhatReturnDoes)
{
    ScriptNextProblem(Digits::Single, 7, 2);
    tovanu::DrillWindow* w = Begin({Layout::Horizontal, Operation::Subtraction, Digits::Single, 10});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Accessible(w->PushButton1)->state().defaultButton);
    QAccessibleInterface* field = Accessible(w->EditField1);
    DoAction(field, QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(w->EditField1->HasFocus());
    QTest::keyClicks(w->EditField1->Widget(), "6");
    DoAction(Accessible(w->PushButton1), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(w->Height(), w->Face().fullHeight) << "a wrong answer opens the correction row";
    EXPECT_FALSE(w->PushButton1->Enabled());
    EXPECT_TRUE(ActionNames(Accessible(w->PushButton1)).isEmpty()) << "a disabled button offers nothing";

    QTest::keyClicks(w->EditField2->Widget(), "7");
    QTest::keyClicks(w->EditField3->Widget(), "2");
    QTest::keyClicks(w->EditField4->Widget(), "5");
    DoAction(Accessible(w->PushButton2), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(w->StaticText2->Text(), "Question 2 of 10");
    EXPECT_EQ(w->Height(), w->Face().collapsedHeight);
}

TEST_F(Accessibility, AButtonDisabledWhileItsPressShowsDoesNotAct)
{
    tovanu::wChooseLevel* setup = SetupWindow();
    int runs = 0;
    setup->pbBegin->Action = [&] { ++runs; };
    Accessible(setup->pbBegin)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    setup->pbBegin->SetEnabled(false);
    QTest::qWait(250);
    EXPECT_EQ(runs, 0) << "a click on a disabled button does nothing";
}

TEST_F(Accessibility, MenuItemsPressedDoWhatChoosingThemDoes)
{
    QAccessibleInterface* help = MenuItem(*SetupWindow(), "HelpTovanuHelp");
    ASSERT_NE(help, nullptr);
    DoAction(help, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fw::FrontWindow()->ClassName(), QStringLiteral("wHelp"));

    tovanu::DrillWindow* drill = Begin({Layout::Vertical, Operation::Addition, Digits::Single, 10});
    ASSERT_NE(drill, nullptr);
    QAccessibleInterface* end = MenuItem(*drill, "FileAbortThisDrill");
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(ActionNames(end).contains(QAccessibleActionInterface::pressAction()));
    DoAction(end, QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(IsOpen(QStringLiteral("MainWindow2")));
    EXPECT_EQ(fw::FrontWindow()->ClassName(), QStringLiteral("wChooseLevel"));
}

}  // namespace
