#pragma once

#include "ControlTable.h"
#include "Media.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include <QWidget>
class QLabel;
class QLineEdit;
class QTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTimer;

namespace fw {

class Window;
class CharacterLimit;

enum class Cursor { StandardPointer, FingerPointer };

// What every control has: a name unique in its window, a place, a font and the mouse
// events. Positions are pixels in the window's content area.
class Control : public QObject {
    Q_OBJECT
public:
    Control(Window& window, const QString& name, QWidget* widget);
    ~Control() override;

    const QString& Name() const { return m_name; }
    QWidget* Widget() const { return m_widget; }
    Window& ParentWindow() const { return m_window; }

    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Whether the control itself is shown; true even while its window is hidden or its
    // window's edge hides it.
    bool Visible() const;
    void SetVisible(bool visible);
    // False while the control lies wholly beyond its window's edge. What lies there is out
    // of reach as well as out of sight: assistive technology does not read it, and neither
    // Tab nor code can give it the focus, until the window grows over it.
    bool InSight() const { return !m_beyondEdge; }
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    QString TextFont() const;
    int TextSize() const;
    virtual void SetTextFont(const QString& family);
    virtual void SetTextSize(int pixels);
    void SetBold(bool bold);
    void SetUnderline(bool underline);
    bool Underline() const;
    void SetTextColor(const QColor& colour);
    QColor TextColor() const;

    Cursor MouseCursor() const { return m_cursor; }
    void SetMouseCursor(Cursor cursor);

    void SetFocus();
    bool HasFocus() const;
    void Refresh(bool eraseBackground = true);

    // What assistive technology calls the control, for a control whose own text does not
    // say what it is for. A change is announced, so a screen reader speaks it even when the
    // focus stays where it is.
    void SetAccessibleName(const QString& name);
    // What assistive technology reads after the name and role.
    void SetAccessibleDescription(const QString& description);

    // Mouse events. MouseDown returning true takes the click: MouseUp then follows,
    // wherever the button comes up.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual QWidget* FontWidget() const { return m_widget; }

private:
    friend class Window;
    // Where the widget's parent lies in the window's content area: a radio button sits in
    // its group box, while its place is given in the window.
    QPoint Origin() const;
    // Takes the control out of reach when it lies wholly beyond the window's edge, and
    // gives it back when the window grows over it.
    void FitWindowEdges();

    Window& m_window;
    QString m_name;
    QPointer<QWidget> m_widget;
    Cursor m_cursor = Cursor::StandardPointer;
    bool m_mouseTaken = false;
    bool m_shown = true;
    bool m_beyondEdge = false;
    Qt::FocusPolicy m_focusInSight = Qt::NoFocus;
};

// A label.
class StaticText : public Control {
    Q_OBJECT
public:
    StaticText(Window& window, const QString& name, bool multiLine);
    QString Text() const;
    void SetText(const QString& text);
    Align Alignment() const { return m_alignment; }
    void SetAlignment(Align alignment);
    void SetTextFont(const QString& family) override;
    void SetTextSize(int pixels) override;
    // The label names that control for assistive technology, as a field's caption does.
    void SetBuddy(Control* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label() const;
    void fitToWidth();
    void fitToHeight();
    Align m_alignment = Align::Left;
};

// A text field: one line, or a multi-line pane that may be read-only.
class EditField : public Control {
    Q_OBJECT
public:
    EditField(Window& window, const QString& name, bool multiLine);
    QString Text() const;
    void SetText(const QString& text);
    // The most characters the pupil can type; 0 for no limit.
    int LimitText() const;
    void SetLimitText(int characters);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetAlignment(Align alignment);
    void SetBackColor(const QColor& colour);
    bool IsMultiLine() const { return m_pane != nullptr; }
    QTextEdit* Pane() const { return m_pane; }
    QLineEdit* Line() const { return m_line; }

    std::function<void()> TextChange;
    // Runs before the field acts on the key; true consumes the key.
    std::function<bool(const QString& key)> KeyDown;

private:
    QLineEdit* m_line = nullptr;
    QTextEdit* m_pane = nullptr;
    int m_limit = 0;
    CharacterLimit* m_limiter = nullptr;  // the line edit's child
};

class PushButton : public Control {
    Q_OBJECT
public:
    PushButton(Window& window, const QString& name);
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);
    // Presses the button as a click would; nothing happens while it is disabled.
    void Push();

    std::function<void()> Action;

private:
    QPushButton* button() const;
    bool m_default = false;
};

// Radio buttons that share a group box form one exclusive group. The buttons sit in their
// group box, so assistive technology hears each with the group's title; Tab reaches a group
// at its chosen button, and the arrow keys choose within it.
class RadioButton : public Control {
    Q_OBJECT
public:
    RadioButton(Window& window, const QString& name, const QString& group);
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Value() const;
    // Setting True clears the others of the group; setting it in code fires no Action.
    void SetValue(bool value);
    const QString& Group() const { return m_group; }

    std::function<void()> Action;

private:
    QRadioButton* radio() const;
    void keepTabOnChosen();
    QString m_group;
    bool m_settingValue = false;
};

class GroupBox : public Control {
    Q_OBJECT
public:
    GroupBox(Window& window, const QString& name);
    QString Caption() const;
    void SetCaption(const QString& caption);
};

// A picture area: shows its backdrop from its top-left corner.
class Canvas : public Control {
    Q_OBJECT
public:
    Canvas(Window& window, const QString& name);
    const PictureRef& Backdrop() const { return m_backdrop; }
    void SetBackdrop(const PictureRef& picture);

private:
    PictureRef m_backdrop;
};

// A raised status panel.
class Placard : public Control {
    Q_OBJECT
public:
    Placard(Window& window, const QString& name);
};

class Separator : public Control {
    Q_OBJECT
public:
    Separator(Window& window, const QString& name);
};

// A filled rectangle whose border has one colour on its top and left edges and another
// on its bottom and right edges.
class Rectangle : public Control {
    Q_OBJECT
public:
    Rectangle(Window& window, const QString& name);
    void SetFillColor(const QColor& colour);
    void SetBorder(int width, const QColor& topLeft, const QColor& bottomRight);
    QColor FillColor() const { return m_fill; }

private:
    friend class RectangleWidget;
    QColor m_fill = Qt::white;
    QColor m_topLeft = Qt::black;
    QColor m_bottomRight = Qt::black;
    int m_borderWidth = 1;
};

// A straight line between two window points.
class Line : public Control {
    Q_OBJECT
public:
    Line(Window& window, const QString& name);
    void SetPoints(int x1, int y1, int x2, int y2);
    void SetColor(const QColor& colour);
    void SetLineWidth(int width);

private:
    friend class LineWidget;
    QPoint m_from;
    QPoint m_to;
    QColor m_colour = Qt::black;
    int m_width = 1;
};

// A timer of a window. In the running program it ticks on its own; in tests it ticks
// when the test fires it.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(Window& window, const QString& name);
    ~Timer() override;
    const QString& Name() const { return m_name; }
    int Period() const { return m_period; }
    void SetPeriod(int milliseconds);
    TimerMode Mode() const { return m_mode; }
    void SetMode(TimerMode mode);
    void Stop();
    // One tick, now.
    void Fire();

    std::function<void()> Action;

private:
    void restart();
    QString m_name;
    int m_period = 1000;
    TimerMode m_mode = TimerMode::Off;
    QTimer* m_timer = nullptr;
};

// Makes and measures the fonts that a window built from the controls will show its texts
// in, ahead of the window: a window of a new look is then built as fast as a later one.
void PrepareFonts(ControlTable controls);

}  // namespace fw
