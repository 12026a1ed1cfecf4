#pragma once

#include <QString>
#include <QtGlobal>

namespace fw {
class Graphics;
}

// The texts of a finished round, as the results window shows them and the printed sheet
// carries them, and the sheet's page itself.
namespace tovanu {

// The time line's laid-out text: what the window holds, hidden, when the clock was off.
inline const QString kTimeLineAsLaidOut = QStringLiteral("Your time was __ seconds.");

// "Single Digit Addition" and its kin; each flag that is set overrides the one before it.
QString LevelLine(bool singdigit, bool doubdigit, bool tripdigit, bool addFunct, bool subFunct);
// "You scored 9 out of 10 questions"; the wording stays the same for a score of one.
QString ScoreLine(qint32 score, qint32 totalQuestions);
// Seconds below a minute as "Your time was 59 seconds.", from a minute on as
// "Your time was 1:00.".
QString TimeLine(qint32 seconds);

// The sheet's six lines, each ending in the framework's line end: "Results for " and the
// name, the level line, an empty line, the score, time and date lines. A line end in the
// name (pasted into the field) is printed as a blank, so the block keeps its six lines.
QString ResultsBlock(const QString& name, const QString& levelLine, const QString& scoreLine, const QString& timeLine,
                     const QString& dateLine);

// Draws the one page of the results sheet: banner, block, the star for a perfect round and
// the maker's web address at the foot. Positions are points from the page's top-left.
void DrawResultsSheet(fw::Graphics& page, const QString& block, bool perfectRound);

}  // namespace tovanu
