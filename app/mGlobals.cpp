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
    IsChooseOpen = MainWindowIsOpen = MainWindow2IsOpen = MainWindow3IsOpen = MainWindow4IsOpen = false;
    bHelpIsOpen = bAboutIsOpen = bWelcomeIsOpen = bTest = false;
    iRandom1.reset();
}

}  // namespace mGlobals
