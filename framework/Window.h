#pragma once

#include "ControlTable.h"
#include "Controls.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMainWindow;
class QWidget;

namespace fw {

class MenuBar;

// A window of the program: one Qt top-level with its own menu bar over a content area of
// fixed size, and the controls in it, each found by its name.
class Window : public QObject {
    Q_OBJECT
public:
    explicit Window(const QString& className);
    ~Window() override;

    const QString& ClassName() const { return m_className; }
    QMainWindow* TopLevel() const { return m_top.get(); }
    QWidget* Content() const { return m_content; }

    // Gives the window its settings and makes its controls from the table, in the table's
    // order. A window calls it once, from its constructor.
    void Build(const WindowSettings& settings, ControlTable controls);
    QString Title() const;
    bool HasCloseButton() const { return m_settings.closeButton; }
    QColor BackColor() const { return QColor::fromRgb(m_settings.backColor); }

    // Width and height of the content area; the menu bar is not part of it. Controls below
    // the height are not seen, nor reached by Tab or a screen reader, and come into view
    // when it grows.
    int Width() const;
    int Height() const;
    void SetWidth(int width);
    void SetHeight(int height);

    // Adds a control under its name, in creation order (later ones lie on top).
    template <class T, class... Args>
    T* Add(const QString& name, Args&&... args)
    {
        auto* control = new T(*this, name, std::forward<Args>(args)...);
        Register(control);
        return control;
    }
    Timer* AddTimer(const QString& name);

    // Nothing when no control has that name.
    Control* FindControl(const QString& name) const;
    // The control of that name and kind; a missing or mistyped name stops the program
    // at once, so a renamed control cannot quietly lose its behaviour.
    template <class T>
    T* Get(const QString& name) const
    {
        auto* control = qobject_cast<T*>(FindControl(name));
        if (!control)
            MissingControl(name);
        return control;
    }
    Timer* GetTimer(const QString& name) const;
    const std::vector<Control*>& Controls() const { return m_controls; }

    void AddMenuHandler(const QString& itemName, std::function<bool()> handler);
    // Runs this window's handler for the item; false when it has none.
    bool HandleMenu(const QString& itemName);

    bool IsOpen() const { return m_open; }
    // Shows the window and brings it to the front.
    void Show();
    // Runs Event_Close and ends the window; its accessor then makes a new one.
    void Close();
    // The process is ending with the window open (its display has gone): runs Event_Close
    // and touches nothing on screen. A close whose Close event gave the framework a turn,
    // and was ended there, never comes back to finish it, so the event runs here again
    // from the start.
    void CloseEventAtExit();

    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}

    // Used by the accessors: runs Event_Open and shows the window.
    void Open(std::function<void()> forget);

    // The default button that Return presses: the first enabled one.
    PushButton* EnabledDefaultButton() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Control;
    void Register(Control* control);
    void WatchWidget(QWidget* widget);
    [[noreturn]] void MissingControl(const QString& name) const;
    // The button control whose widget that is, or nothing.
    PushButton* ButtonOf(const QObject* widget) const;
    void FitControlsToEdges();
    void ApplySettings(const WindowSettings& settings);
    void AddControl(const ControlRow& row);
    void BuildMenuBar();
    void PlaceOnScreen();

    QString m_className;
    WindowSettings m_settings;
    std::unique_ptr<QMainWindow> m_top;
    QWidget* m_content = nullptr;
    std::vector<Control*> m_controls;
    std::vector<Timer*> m_timers;
    QHash<QString, std::function<bool()>> m_menuHandlers;
    std::function<void()> m_forget;
    bool m_open = false;
    bool m_closing = false;
    bool m_placed = false;
};

// The one open window of a class: the accessor of every window class. It makes and
// opens a new one when none is open; during its Event_Open it already returns it.
template <class W>
W* Instance()
{
    static W* current = nullptr;
    if (!current) {
        auto* window = new W();
        current = window;
        window->Open([] { current = nullptr; });
    }
    return current;
}

// Every open window, front first.
std::vector<Window*> OpenWindows();
Window* FrontWindow();

}  // namespace fw
