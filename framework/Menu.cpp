#include "Menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>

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

QString MenuItem::QtText() const
{
    QString text = Text;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (!Mnemonic.isNull()) {
        const int at = text.indexOf(Mnemonic, 0, Qt::CaseInsensitive);
        if (at >= 0)
            text.insert(at, QLatin1Char('&'));
    }
    return text;
}

namespace {

// The application's own style with one change: a menu bar underlines its letters only
// while Alt is down. Every other widget looks as the style draws it.
class MenuLetterStyle : public QProxyStyle {
public:
    explicit MenuLetterStyle(QStyle* base) : QProxyStyle(base) { qApp->installEventFilter(this); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_UnderlineShortcut && qobject_cast<const QMenuBar*>(widget) && !m_altDown)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Whether the Alt key's own events carry its modifier differs between platforms.
            if (key->key() == Qt::Key_Alt)
                setAltDown(event->type() == QEvent::KeyPress);
            else
                setAltDown(key->modifiers().testFlag(Qt::AltModifier));
            break;
        }
        // Alt let go in another program's window never comes here.
        case QEvent::ApplicationDeactivate: setAltDown(false); break;
        default: break;
        }
        return QProxyStyle::eventFilter(watched, event);
    }

private:
    void setAltDown(bool down)
    {
        if (down == m_altDown)
            return;
        m_altDown = down;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<QMenuBar*>(widget))
                widget->update();
        }
    }

    bool m_altDown = false;
};

}  // namespace

void UnderlineMenuLettersOnlyWithAlt()
{
    QApplication::setStyle(new MenuLetterStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace fw
