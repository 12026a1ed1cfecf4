#include "mGlobals.h"

namespace mGlobals {

void ResetForNewRun()
{
    AddFunct = subFunct = false;
    singdigit = doubdigit = tripdigit = false;
    isTimerOn = false;
    bIsHorizontal = bIsVertical = false;
    TotalQuestions = 0;
    QuestionsRemaining = CurrentQuestion = Score = 0;
    PrimaryFactor = SecondaryFactor = Result = PrevPri = 0;
    time = 0;
    sTheFont.clear();
    iTheFontSize = 0;
    bPelvoroActive = false;
    sPelvoroProgID.clear();
}

}  // namespace mGlobals
