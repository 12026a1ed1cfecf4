#pragma once

#include "drill/DrillWindow.h"
#include "framework/Outside.h"
#include "framework/testing/RecordingOutside.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

class QWidget;

namespace drilltest {

enum class Layout { Horizontal, Vertical };
enum class Operation { Addition, Subtraction };
enum class Digits { Single, Double, Triple };

// A round as the pupil chooses it in the set-up window.
struct Round {
    Layout layout = Layout::Horizontal;
    Operation operation = Operation::Addition;
    Digits digits = Digits::Single;
    int problems = 10;  // one of 5, 10, 15, 20, 25, 50, 75, 100
    bool clock = true;
};

std::string Name(Layout layout);
std::string Name(const Round& round);
void PrintTo(const Round& round, std::ostream* os);
void PrintTo(Layout layout, std::ostream* os);

// A run of the program with the outside world recorded: each test starts from a fresh
// run (zeroed state, the set-up window open) and ends it.
class DrillSession : public ::testing::Test {
public:
    // Names of the open windows' classes, front first.
    static QStringList OpenWindowClasses();
    static bool IsOpen(const QString& className);
    // The drill window of the layout when it is open, else nothing.
    static tovanu::DrillWindow* OpenDrillWindow();

protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses the round in the set-up window by clicking its buttons, then presses
    // "Begin". Returns the drill window that opened.
    tovanu::DrillWindow* Begin(const Round& round);

    // Makes the generator's next problem primary op secondary at the level (the numbers
    // must fit the level, and primary must differ from the previous first operand).
    void ScriptNextProblem(Digits digits, int primary, int secondary);

    // The control that has the keyboard focus in the window.
    QWidget* Focus(const tovanu::DrillWindow* window) const;
    // Types the text key by key into whichever control has the focus at each key, the
    // way a pupil does who never touches the mouse.
    void Type(const tovanu::DrillWindow* window, const QString& text);
    void PressReturn(const tovanu::DrillWindow* window);
    void TypeAndReturn(const tovanu::DrillWindow* window, const QString& text);

    // Answers the problem on screen: right, or wrong (the right answer plus one).
    void AnswerRight(const tovanu::DrillWindow* window);
    void AnswerWrong(const tovanu::DrillWindow* window);
    // Types the whole problem with its answer into the correction row and presses Return.
    void TypeCorrection(const tovanu::DrillWindow* window);

    fw::testing::RecordingOutside rec;

private:
    std::optional<fw::OutsideScope> m_scope;
};

}  // namespace drilltest
