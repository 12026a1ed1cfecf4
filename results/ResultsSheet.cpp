/*
 * Builds the printed results sheet. LevelLine, ScoreLine and TimeLine each make one line of text,
 * ResultsBlock joins them under the pupil's name, and DrawResultsSheet draws that block on a page
 * between the banner and, for a perfect round, the printed star.
 */
#include "ResultsSheet.h"

#include "Settings.h"
#include "common/Resources.h"
#include "common/mGlobals.h"
#include "framework/Graphics.h"
#include "framework/Text.h"

namespace tovanu {

namespace {

// Counts every Unicode line or paragraph ending, not only CR and LF.
bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A:  // line feed
    case 0x000B:  // vertical tab
    case 0x000C:  // form feed
    case 0x000D:  // carriage return
    case 0x0085:  // next line
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
        return true;
    default: return false;
    }
}

// Swaps each line ending for a blank in place, so the text keeps its length.
QString OnOneLine(QString text)
{
    for (QChar& c : text) {
        if (IsLineBreak(c))
            c = QLatin1Char(' ');
    }
    return text;
}

}  // namespace

// When several digit flags are set, the last one tested wins: triple over double over single.
QString LevelLine(bool singdigit, bool doubdigit, bool tripdigit, bool addFunct, bool subFunct)
{
    QString line;
    if (singdigit)
        line = QStringLiteral("Single Digit ");
    if (doubdigit)
        line = QStringLiteral("Double Digit ");
    if (tripdigit)
        line = QStringLiteral("Triple Digit ");
    if (addFunct)
        line += QStringLiteral("Addition");
    if (subFunct)
        line += QStringLiteral("Subtraction");
    return line;
}

QString ScoreLine(qint32 score, qint32 totalQuestions)
{
    return QStringLiteral("You scored ") + fw::Str(score) + QStringLiteral(" out of ") + fw::Str(totalQuestions)
           + QStringLiteral(" questions");
}

// Under a minute the time reads in seconds. From 60 on it reads as minutes and two-digit seconds,
// e.g. 125 gives 2 and 5, so "2:05.".
QString TimeLine(qint32 seconds)
{
    if (seconds < 60)
        return QStringLiteral("Your time was ") + fw::Str(seconds) + QStringLiteral(" seconds.");
    const qint32 minutes = seconds / 60;
    const qint32 rest = seconds % 60;
    const QString twoDigits = rest < 10 ? QStringLiteral("0") + fw::Str(rest) : fw::Str(rest);
    return QStringLiteral("Your time was ") + fw::Str(minutes) + QStringLiteral(":") + twoDigits + QStringLiteral(".");
}

QString ResultsBlock(const QString& name, const QString& levelLine, const QString& scoreLine, const QString& timeLine,
                     const QString& dateLine)
{
    const QString eol = fw::EndOfLine();
    // Only the name is flattened, so its line endings cannot break the block's layout.
    QString block = QStringLiteral("Results for ") + OnOneLine(name) + eol;
    block += levelLine + eol + eol;
    block += scoreLine + eol;
    block += timeLine + eol;
    block += dateLine + eol;
    return block;
}

void DrawResultsSheet(fw::Graphics& page, const QString& block, bool perfectRound)
{
    // The banner is drawn at the top, the text block at y 200 and the star at y 400.
    page.DrawPicture(pResultsBanner(), 50, 100);
    page.SetForeColor(QColor(0, 0, 0));
    page.SetTextFont(mGlobals::sTheFont);
    page.SetTextSize(18);
    // No wrap width: a name too long for the paper runs to its edge and is cut there.
    page.DrawString(block, 50, 200);
    if (perfectRound)
        page.DrawPicture(pAwardStarPrint(), 50, 400);
    page.SetTextSize(10);
    page.DrawString(MakerWebAddress, 50, 715);
}

}  // namespace tovanu
