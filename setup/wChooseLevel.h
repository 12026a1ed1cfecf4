#pragma once

#include "framework/Window.h"

#include <array>

namespace tovanu {

// The drill set-up window: the first window of a run, and where every round comes back to.
class wChooseLevel : public fw::Window {
    Q_OBJECT
public:
    wChooseLevel();

    fw::GroupBox* gbFunction;
    fw::RadioButton* rbAdd;
    fw::RadioButton* rbSubtract;
    fw::PushButton* pbBegin;
    fw::GroupBox* gbDifficulty;
    fw::RadioButton* rbSingle;
    fw::RadioButton* rbDouble;
    fw::RadioButton* rbTriple;
    fw::GroupBox* gbProblems;
    fw::RadioButton* rbFive;
    fw::RadioButton* rbTen;
    fw::RadioButton* rbFifteen;
    fw::RadioButton* rbTwenty;
    fw::RadioButton* rbTwentyfive;
    fw::RadioButton* rbFifty;
    fw::RadioButton* rbSeventyfive;
    fw::RadioButton* rbHundred;
    fw::GroupBox* gbTimer;
    fw::RadioButton* rbOn;
    fw::RadioButton* rbOff;
    fw::GroupBox* gbOrientation;
    fw::RadioButton* rbHorizontal;
    fw::RadioButton* rbVertical;
    fw::Canvas* Canvas1;

    void rbAdd_Action();
    void rbSubtract_Action();
    void pbBegin_Action();
    void rbSingle_Action();
    void rbDouble_Action();
    void rbTriple_Action();
    void rbHorizontal_Action();
    void rbVertical_Action();
    void Event_Open() override;

signals:
    // "Begin": the round chosen is in the shared state; the window closes once the
    // request has been served.
    void RoundAsked();

private:
    // The number-of-problems buttons, in the order 5, 10, 15, 20, 25, 50, 75, 100.
    std::array<fw::RadioButton*, 8> countButtons() const;
};

}  // namespace tovanu
