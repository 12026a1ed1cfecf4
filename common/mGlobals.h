#pragma once

#include <QString>

#include <cstdint>

// The state that the windows hand the drill on to each other through. It lives in memory
// for one run and starts zeroed; nothing of it is saved.
namespace mGlobals {

// Drill settings.
inline bool AddFunct = false;
inline bool subFunct = false;
inline bool singdigit = false;
inline bool doubdigit = false;
inline bool tripdigit = false;
inline bool isTimerOn = false;
inline bool bIsHorizontal = false;
inline bool bIsVertical = false;
inline std::int32_t TotalQuestions = 0;

// Drill progress and the problem on screen.
inline std::int32_t QuestionsRemaining = 0;
inline std::int32_t CurrentQuestion = 0;
inline std::int32_t Score = 0;
inline std::int32_t PrimaryFactor = 0;
inline std::int32_t SecondaryFactor = 0;
inline std::int32_t Result = 0;
inline std::int32_t PrevPri = 0;
inline std::int32_t time = 0;

// Appearance and the Pelvoro link.
inline QString sTheFont;
inline std::int32_t iTheFontSize = 0;
inline bool bPelvoroActive = false;
inline QString sPelvoroProgID;

// Back to the zeroed state of a fresh run (tests start every case from it).
void ResetForNewRun();

}  // namespace mGlobals
