#pragma once

#include "DrillWindow.h"

#include <cstdint>

namespace tovanu {

// The drill window of the vertical layout: the problem as a written column sum, the
// operands one above the other, a bar, and the answer field under it.
class MainWindow2 : public DrillWindow {
public:
    MainWindow2();
    // Makes the fonts of this window's texts ahead of its first opening.
    static void PrepareFonts();

    fw::StaticText* StaticText11 = nullptr;
    fw::StaticText* StaticText12 = nullptr;
    fw::StaticText* StaticText13 = nullptr;
    fw::Line* Line1 = nullptr;

    void ShowProblem() override;
    void Advance() override;
    // Places the answer field by the size of the right answer, so that the answer lines up
    // under the operands.
    void PlaceAnswerField();
};

// Where an operand's label starts, so that its last digit stays in the units column.
int OperandLeft(std::int32_t operand);
// Where the answer field starts, so that the answer lines up under the operands.
int AnswerFieldLeft(std::int32_t result);

}  // namespace tovanu
