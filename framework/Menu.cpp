#include "Menu.h"

#include <QAction>

namespace fw {

MenuItem::~MenuItem() = default;

void MenuItem::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    for (const auto& action : m_actions) {
        if (action)
            action->setEnabled(enabled);
    }
}

void MenuItem::Append(MenuItem* item)
{
    m_children.emplace_back(item);
}

MenuItem* MenuItem::Child(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->Name == name)
            return child.get();
    }
    return nullptr;
}

MenuItem* MenuItem::Find(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->Name == name)
            return child.get();
        if (MenuItem* below = child->Find(name))
            return below;
    }
    return nullptr;
}

void MenuItem::AttachAction(QAction* action)
{
    m_actions.removeAll(QPointer<QAction>());
    m_actions.append(action);
    action->setEnabled(m_enabled);
}

QString MenuItem::QtShortcut() const
{
    // Qt reads Ctrl as the Command key on the Mac, so one spelling serves both.
    QString shortcut = KeyboardShortcut;
    shortcut.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    return shortcut;
}

}  // namespace fw
