#include "Links.h"

#include "Window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>

namespace fw {

namespace {

// What a link does, whichever way the pupil asks for it: a child of its label, which also
// takes the label's keys.
class LinkBehaviour : public QObject {
public:
    LinkBehaviour(QWidget* label, std::function<void()> action) : QObject(label), m_action(std::move(action))
    {
        label->installEventFilter(this);
    }

    void Act() const
    {
        if (static_cast<QWidget*>(parent())->isEnabled())
            m_action();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool acts =
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
            if (acts && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (!key->isAutoRepeat())
                    Act();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

LinkBehaviour* behaviourOf(QObject* label)
{
    return label->findChild<LinkBehaviour*>(QString(), Qt::FindDirectChildrenOnly);
}

// A link as assistive technology sees it: named by its text, pressed as it is clicked.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction()) {
            if (LinkBehaviour* behaviour = behaviourOf(widget()))
                behaviour->Act();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }
};

QAccessibleInterface* linkInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLabel") && object->isWidgetType() && behaviourOf(object))
        return new LinkAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Puts the widget right after the one before it in Tab's round. Qt 6.4 leaves the round
// as it was when the widget stands right before that one; then the one before moves back
// in front of it instead, after the widget that precedes it, which for that move has to
// take the focus for a moment.
void placeAfter(QWidget* before, QWidget* widget)
{
    if (widget->nextInFocusChain() == before) {
        QWidget* preceding = widget->previousInFocusChain();
        const Qt::FocusPolicy policy = preceding->focusPolicy();
        preceding->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(preceding, before);
        preceding->setFocusPolicy(policy);
    }
    QWidget::setTabOrder(before, widget);
}

}  // namespace

void BindLinks(Window& window, std::initializer_list<LinkBinding> links)
{
    // Installed with the first link, after the application's own widget interfaces, so
    // that it is asked first.
    static const bool installed = [] {
        QAccessible::installFactory(linkInterface);
        return true;
    }();
    Q_UNUSED(installed);

    QWidget* previous = nullptr;
    for (const LinkBinding& link : links) {
        auto* label = window.Get<StaticText>(link.label);
        QWidget* widget = label->Widget();
        auto* behaviour = new LinkBehaviour(widget, link.action);
        label->MouseEnter = [label] { label->SetMouseCursor(Cursor::FingerPointer); };
        label->MouseExit = [label] { label->SetMouseCursor(Cursor::StandardPointer); };
        label->MouseDown = [](int, int) { return true; };
        label->MouseUp = [behaviour](int, int) { behaviour->Act(); };

        // Only the keyboard gives a link the focus: a click leaves the focus where it was.
        widget->setFocusPolicy(Qt::TabFocus);
        if (previous)
            placeAfter(previous, widget);
        previous = widget;
        // An interface made for the label before it became a link would say it is text.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
    }
}

}  // namespace fw
