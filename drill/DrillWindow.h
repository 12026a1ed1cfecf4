#pragma once

#include "framework/Window.h"

#include <QRgb>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tovanu {

// One control of a drill window's layout, in creation order. Later rows lie on top.
struct DrillControl {
    enum class Kind { Placard, Label, MultiLineLabel, Field, Button, Separator, Rectangle, Line, Timer };
    Kind kind;
    const char* name;
    // A line's two end points are given as left, top (from) and width, height (to).
    int left, top, width, height;
    const char* text = "";
    int size = 0;             // text size in pixels
    QRgb colour = 0x000000;   // text colour; a rectangle's fill
    int align = 0;            // the framework's alignment code of a label or field
    int limit = 0;            // the most characters a field takes
    bool disabled = false;
};

// What tells the two drill windows apart, apart from how a problem is shown.
struct DrillFace {
    const char* className;
    int width;
    int collapsedHeight;      // answer mode: the correction area lies below it
    int fullHeight;           // correction mode
    const DrillControl* controls;
    std::size_t controlCount;
    bool* openFlag;
    const char* secondsSuffix;   // follows the seconds while the clock is under a minute
    void (*advance)();           // the window's own move to the next problem
    void (*setFieldWidths)();    // the answer and correction fields' lengths by level
};

// A drill window: one round of problems, answered in EditField1 and corrected, after a
// wrong answer, in the area below the collapsed height. MainWindow and MainWindow2 differ
// only in their face and in how they show a problem.
class DrillWindow : public fw::Window {
public:
    fw::Placard* Placard1 = nullptr;
    fw::StaticText* StaticText2 = nullptr;
    fw::StaticText* StaticText3 = nullptr;
    fw::StaticText* StaticText4 = nullptr;
    fw::StaticText* StaticText10 = nullptr;
    fw::EditField* EditField1 = nullptr;
    fw::PushButton* PushButton1 = nullptr;
    fw::StaticText* StaticText5 = nullptr;
    fw::StaticText* StaticText6 = nullptr;
    fw::StaticText* StaticText7 = nullptr;
    fw::EditField* EditField2 = nullptr;
    fw::StaticText* StaticText8 = nullptr;
    fw::EditField* EditField3 = nullptr;
    fw::StaticText* StaticText9 = nullptr;
    fw::EditField* EditField4 = nullptr;
    fw::PushButton* PushButton2 = nullptr;
    fw::Timer* Timer1 = nullptr;
    fw::Rectangle* Rectangle1 = nullptr;

    void PushButton1_Action();
    void EditField2_TextChange();
    void EditField3_TextChange();
    bool EditField3_KeyDown(const QString& key);
    bool EditField4_KeyDown(const QString& key);
    void PushButton2_Action();
    void Timer1_Action();
    void Event_EnableMenuItems() override;
    void Event_Close() override;
    void Event_Open() override;
    bool _FileAbortThisDrill_Action();

    const DrillFace& Face() const { return m_face; }

    // The part of an advance that both windows share: answer mode for the buttons, the
    // counters and status lines, a new problem, and four empty fields with EditField1
    // enabled. The window's advance routine then shows the problem.
    void BeginNextProblem();
    // The labels of the problem on screen (and its right answer in the correction area).
    virtual void ShowProblem() = 0;
    // Field lengths by the operand size: the answer fields take one character more than
    // the operand fields, enough for every sum of the level.
    void LimitFieldsToLevel();

protected:
    explicit DrillWindow(const DrillFace& face);

    // Runs show with the operation's sign, "+" or "-", once for each operation flag that
    // is set (the set-up window leaves exactly one set).
    static void ForEachOperation(const std::function<void(const QString& sign)>& show);

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();
    void EndRound();

    const DrillFace& m_face;
};

// The clock label's text for the round's seconds.
QString ClockText(std::int32_t seconds, const QString& secondsSuffix);
// The status line of the problems left after an advance.
QString RemainingText(std::int32_t remaining);

enum class Verdict { Rejected, Wrong, Right };
// What "OK" makes of the typed text: a text whose value is 0 counts only when it is
// exactly "0"; everything else is rejected before it is compared.
Verdict JudgeAnswer(const QString& typed, std::int32_t result);

}  // namespace tovanu
