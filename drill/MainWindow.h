#pragma once

#include "DrillWindow.h"

namespace tovanu {

// The drill window of the horizontal layout: the problem on one line, "12 + 7 = ", then
// the answer field and "OK", under the status panel.
class MainWindow : public DrillWindow {
public:
    MainWindow();
    // Makes the fonts of this window's texts ahead of its first opening.
    static void PrepareFonts();

    fw::StaticText* StaticText1 = nullptr;
    fw::Separator* Separator1 = nullptr;

    void Event_Open() override;
    void ShowProblem() override;
    void Advance() override;
    // Applies the program's font and base size to the texts.
    void mAppearanceUpdate();
};

}  // namespace tovanu
