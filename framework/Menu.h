#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QAction;

namespace fw {

// A menu or a menu item of the one menu-bar model. Every window shows its own Qt menu
// bar built from the model, with actions of its own that mirror the item's one state.
class MenuItem {
public:
    MenuItem() = default;
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    QString Name;
    QString Text;
    // Written the Mac way, "Cmd+Q"; Ctrl stands in for Cmd off the Mac.
    QString KeyboardShortcut;
    // A menu's letter: Alt and it open the menu. None for no letter.
    QChar Mnemonic;
    bool AutoEnable = false;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // Takes ownership.
    void Append(MenuItem* item);
    // The direct child of that name, or nothing.
    MenuItem* Child(const QString& name) const;
    // Any item below this one of that name, or nothing.
    MenuItem* Find(const QString& name) const;
    int Count() const { return static_cast<int>(m_children.size()); }
    MenuItem* Item(int index) const { return m_children[static_cast<size_t>(index)].get(); }

    // The Qt actions that show this item in the open windows' menu bars.
    void AttachAction(QAction* action);
    // Qt's form of the shortcut.
    QString QtShortcut() const;
    // Qt's form of the text: the mnemonic letter marked where it first stands.
    QString QtText() const;

private:
    std::vector<std::unique_ptr<MenuItem>> m_children;
    QList<QPointer<QAction>> m_actions;
    bool m_enabled = true;
};

class MenuBar : public MenuItem {};
// The item that quits; on the Mac it stands in the application menu.
class QuitMenuItem : public MenuItem {};
// An item of the application menu on the Mac (About).
class AppleMenuItem : public MenuItem {};

// Menu bars underline their menus' letters only while Alt is held, as desktops do; the
// application's style learns it. Called once, after the application object is made.
void UnderlineMenuLettersOnlyWithAlt();

}  // namespace fw
