// The menus opened from the keyboard: Alt+F and Alt+H open "File" and "Help" in every
// window that has the menu bar, whatever has the focus, and no letter reaches a field.
// The menu bar shows its letters only while Alt is held.

#include "DrillSession.h"

#include "app/App.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "framework/Controls.h"
#include "framework/Window.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "results/wEndGame.h"
#include "setup/wChooseLevel.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <ostream>

namespace {

using namespace drilltest;

struct WindowCase {
    const char* name;
    std::function<fw::Window*(DrillSession&)> open;
};
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuKeys : public DrillSession, public testing::WithParamInterface<WindowCase> {
public:
    // Begin is the fixture's own; the cases reach it through this.
    tovanu::DrillWindow* BeginRound(const Round& round) { return Begin(round); }

protected:
    fw::Window* OpenAndActivate()
    {
        fw::Window* window = GetParam().open(*this);
        EXPECT_NE(window, nullptr);
        if (window) {
            window->TopLevel()->activateWindow();
            QApplication::setActiveWindow(window->TopLevel());
        }
        return window;
    }

    // Where the keys go: the control with the focus, else the window itself.
    static QWidget* KeyTarget(fw::Window* window)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : window->TopLevel();
    }

    static QString OpenMenu()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible() ? menu->objectName() : QString();
    }
};

const WindowCase kWindows[] = {
    {"SetUp", [](DrillSession&) -> fw::Window* { return ::wChooseLevel(); }},
    {"HorizontalDrill",
     [](DrillSession& s) -> fw::Window* {
         return static_cast<MenuKeys&>(s).BeginRound({Layout::Horizontal, Operation::Addition, Digits::Single, 10});
     }},
    {"VerticalDrill",
     [](DrillSession& s) -> fw::Window* {
         return static_cast<MenuKeys&>(s).BeginRound({Layout::Vertical, Operation::Subtraction, Digits::Triple, 10});
     }},
    {"Results",
     [](DrillSession&) -> fw::Window* {
         tovanu::wEndGame* results = ::wEndGame();
         results->Show();
         return results;
     }},
    {"Help",
     [](DrillSession&) -> fw::Window* {
         ::App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp"));
         return ::wHelp();
     }},
    {"About",
     [](DrillSession&) -> fw::Window* {
         ::App()->ChooseMenuItem(QStringLiteral("AppleAboutVelmora"));
         return ::wAbout();
     }},
};

TEST_P(MenuKeys, AltAndTheLetterOpenTheMenuAndTypeNothing)
{
    fw::Window* window = OpenAndActivate();
    ASSERT_NE(window, nullptr);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const QString typed = field ? field->text() : QString();
    const QStringList sounds = rec.sounds;

    const struct {
        Qt::Key letter;
        const char* menu;
    } menus[] = {{Qt::Key_F, "UntitledMenu0"}, {Qt::Key_H, "Help"}};
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu);
        QTest::keyClick(KeyTarget(window), m.letter, Qt::AltModifier);
        EXPECT_EQ(OpenMenu(), QString::fromLatin1(m.menu));
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        // Escape leaves the menu bar's keyboard mode too.
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(KeyTarget(window), Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    if (field) {
        EXPECT_EQ(field->text(), typed) << "no letter reaches the field";
    }
    EXPECT_EQ(rec.sounds, sounds) << "nothing is turned away";
}

TEST_P(MenuKeys, TheMenuBarShowsItsLettersOnlyWhileAltIsHeld)
{
    fw::Window* window = OpenAndActivate();
    ASSERT_NE(window, nullptr);
    QMenuBar* bar = window->TopLevel()->menuBar();
    const QImage plain = bar->grab().toImage();
    QTest::keyPress(KeyTarget(window), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_NE(bar->grab().toImage(), plain) << "the letters show while Alt is held";
    QTest::keyRelease(KeyTarget(window), Qt::Key_Alt);
    // Alt alone may put the menu bar into its keyboard mode; Escape leaves it.
    QTest::keyClick(KeyTarget(window), Qt::Key_Escape);
    EXPECT_EQ(bar->grab().toImage(), plain);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, MenuKeys, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
