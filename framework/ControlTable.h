#pragma once

#include <QRgb>

#include <cstddef>

namespace fw {

// How a label or a field lines up its text.
enum class Align { Left, Centre, Right };

// Off, one tick after the period, or a tick every period.
enum class TimerMode { Off, Once, Repeating };

// Where a window first shows.
enum class Placement { Default, CentredOnMainScreen };

// A colour in a table, or none: without one the control keeps the framework's own.
struct Colour {
    constexpr Colour() = default;
    constexpr Colour(QRgb value) : rgb(value), given(true) {}
    QRgb rgb = 0;
    bool given = false;
};

// What a window is, apart from its controls. Every window is fixed in size: the pupil
// cannot resize it, and only the program changes its width or height.
struct WindowSettings {
    const char* title = "";
    int width = 0;
    int height = 0;
    QRgb backColor = 0xFFFFFF;
    bool closeButton = true;
    bool minimizeButton = true;
    bool maximizeButton = false;
    Placement placement = Placement::Default;
};

enum class Kind {
    StaticText,
    EditField,
    PushButton,
    RadioButton,
    GroupBox,
    Canvas,
    Placard,
    Separator,
    Rectangle,
    Line,
    Timer,
};

// Flags of a row, or-ed together.
struct Flag {
    enum : unsigned {
        Disabled = 1u << 0,
        Hidden = 1u << 1,
        Underlined = 1u << 2,
        DefaultButton = 1u << 3,  // a button that Return presses while it is enabled
        MultiLine = 1u << 4,      // a label that wraps; a field that is a pane
        ReadOnly = 1u << 5,
    };
};

// One control of a window's layout. A window's table lists them in creation order, so
// later rows lie on top.
struct ControlRow {
    Kind kind;
    const char* name;
    // A line's two end points are given as left, top (from) and width, height (to).
    int left, top, width, height;
    const char* text = "";  // a label's or field's text, a button's or box's caption
    int size = 0;           // "Geneva" at this many pixels; 0 keeps the framework's font
    Colour colour = {};     // the text's; a rectangle's fill; a line's
    Align align = Align::Left;
    int limit = 0;  // the most characters a field takes; 0 for no limit
    unsigned flags = 0;
    const char* group = "";  // the group box whose radio buttons exclude each other
    Colour back = {};        // a field's background
    Colour edge = {};        // a rectangle's one-pixel border: top and left edges
    Colour shade = {};       //                                 bottom and right edges
    int period = 0;          // a timer's, in milliseconds
    TimerMode mode = TimerMode::Off;
};

// A timer row: timers have a name, a period and a mode, and no place.
constexpr ControlRow TimerRow(const char* name, int period, TimerMode mode)
{
    ControlRow row{Kind::Timer, name, 0, 0, 0, 0};
    row.period = period;
    row.mode = mode;
    return row;
}

// A window's rows, as one constant array.
class ControlTable {
public:
    constexpr ControlTable() = default;
    template <std::size_t N>
    constexpr ControlTable(const ControlRow (&rows)[N]) : m_rows(rows), m_count(N)
    {
    }
    constexpr const ControlRow* begin() const { return m_rows; }
    constexpr const ControlRow* end() const { return m_rows + m_count; }
    constexpr std::size_t size() const { return m_count; }

private:
    const ControlRow* m_rows = nullptr;
    std::size_t m_count = 0;
};

}  // namespace fw
