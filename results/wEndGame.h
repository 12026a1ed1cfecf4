#pragma once

#include "framework/Window.h"

namespace tovanu {

// The results window: ends a round with its level, score, time and date, asks for the
// pupil's name, prints the results sheet once and goes back to the set-up window. Its
// texts are what the printed sheet and the hand-off to Pelvoro carry.
class wEndGame : public fw::Window {
    Q_OBJECT
public:
    wEndGame();

    fw::PushButton* PushButton1;
    fw::StaticText* StaticText1;  // score line
    fw::StaticText* StaticText3;  // time line
    fw::StaticText* StaticText2;  // level line
    fw::EditField* EditField1;    // the pupil's name
    fw::PushButton* cmdOK;
    fw::StaticText* StaticText4;
    fw::StaticText* StaticText5;  // date line
    fw::Canvas* Canvas1;
    fw::Rectangle* Rectangle1;

    void PushButton1_Action();
    void cmdOK_Action();
    void Event_Open() override;
    void Event_Close() override;
    void mAppearanceUpdate();

signals:
    // "Again": the pupil goes on to another round; the window closes afterwards.
    void AgainAsked();

private:
    void AskForName();
};

}  // namespace tovanu
