#include "wEndGame.h"

#include "Handoff.h"
#include "ResultsSheet.h"

#include "common/Menu.h"
#include "common/Resources.h"
#include "common/mGlobals.h"
#include "framework/Graphics.h"
#include "framework/System.h"

namespace tovanu {

namespace {

constexpr QRgb kGreen = 0x008040;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;

constexpr fw::WindowSettings kWindow = {
    "Tovanu Results", 561, 295, kWhite, false, true, false, fw::Placement::CentredOnMainScreen,
};

using fw::Align;
using fw::Kind;

// clang-format off
constexpr fw::ControlRow kControls[] = {
    // kind           name          left  top width height text          size colour  align
    {Kind::PushButton, "PushButton1", 327, 255, 100,   30, "Again",         18},
    {Kind::StaticText, "StaticText1", 138,  52, 423,   30, "",              24, kGreen, Align::Centre},
    // Its text, the time line as laid out, is given after the build.
    {Kind::StaticText, "StaticText3", 138,  94, 423,   30, "",              24, kGreen, Align::Centre},
    {Kind::StaticText, "StaticText2", 138,  14, 423,   30, "-",             24, kGreen, Align::Centre},
    {Kind::EditField,  "EditField1",   76, 179, 459,   34, "",              24, kBlack, Align::Left, 0, 0, "", kWhite},
    {Kind::PushButton, "cmdOK",       433, 255, 102,   30, "Print",         18, {},     Align::Left, 0, fw::Flag::DefaultButton},
    {Kind::StaticText, "StaticText4",  76, 145, 375,   30, "Your Name:",    24, kGreen, Align::Left},
    {Kind::StaticText, "StaticText5",  76, 219, 459,   30, "",              24, kGreen, Align::Left},
    {Kind::Canvas,     "Canvas1",       8,  12, 128,  122},
    // Reaches past the left, top and bottom edges: only a green band of the left edge shows.
    {Kind::Rectangle,  "Rectangle1",   -9,  -6,  51,  307, "", 0, kGreen, Align::Left, 0, fw::Flag::Hidden, "", {}, kBlack, kBlack},
};
// clang-format on

}  // namespace

wEndGame::wEndGame() : fw::Window(QStringLiteral("wEndGame"))
{
    ::Menu();  // the window shows the one shared menu bar and serves none of its items
    Build(kWindow, kControls);
    PushButton1 = Get<fw::PushButton>(QStringLiteral("PushButton1"));
    StaticText1 = Get<fw::StaticText>(QStringLiteral("StaticText1"));
    StaticText3 = Get<fw::StaticText>(QStringLiteral("StaticText3"));
    StaticText2 = Get<fw::StaticText>(QStringLiteral("StaticText2"));
    EditField1 = Get<fw::EditField>(QStringLiteral("EditField1"));
    cmdOK = Get<fw::PushButton>(QStringLiteral("cmdOK"));
    StaticText4 = Get<fw::StaticText>(QStringLiteral("StaticText4"));
    StaticText5 = Get<fw::StaticText>(QStringLiteral("StaticText5"));
    Canvas1 = Get<fw::Canvas>(QStringLiteral("Canvas1"));
    Rectangle1 = Get<fw::Rectangle>(QStringLiteral("Rectangle1"));

    StaticText3->SetText(kTimeLineAsLaidOut);
    StaticText4->SetBuddy(EditField1);
    PushButton1->Action = [this] { PushButton1_Action(); };
    cmdOK->Action = [this] { cmdOK_Action(); };
}

void wEndGame::Event_Open()
{
    using namespace mGlobals;
    mAppearanceUpdate();

    if (Score < TotalQuestions) {
        Rectangle1->SetVisible(true);
        Canvas1->SetBackdrop(exclsmall());
    }
    if (Score == TotalQuestions) {
        Rectangle1->SetVisible(false);
        Canvas1->SetBackdrop(pAwardStarOnScreen());
    }

    StaticText2->SetText(LevelLine(singdigit, doubdigit, tripdigit, AddFunct, subFunct));
    StaticText1->SetText(ScoreLine(Score, TotalQuestions));
    if (isTimerOn) {
        StaticText3->SetVisible(true);
        StaticText3->SetText(TimeLine(mGlobals::time));
    } else {
        // The laid-out text stays: the sheet and the hand-off carry it as the time line.
        StaticText3->SetVisible(false);
    }

    const fw::Date now;
    StaticText5->SetText(now.ShortDate());
    StaticText5->SetText(StaticText5->Text() + QStringLiteral(" ") + now.ShortTime());

    if (Score < TotalQuestions)
        chime()->Play();
    else
        sndPerfectScore1()->Play();

    // The focus goes straight to the name, past the lines above it: a screen reader reads
    // them with the field.
    QString said = StaticText2->Text() + QLatin1Char('\n') + StaticText1->Text();
    if (isTimerOn)
        said += QLatin1Char('\n') + StaticText3->Text();
    EditField1->SetAccessibleDescription(said);

    // The pupil can type the name straight away.
    EditField1->SetEnabled(true);
    EditField1->SetFocus();
}

void wEndGame::Event_Close()
{
    // Read back from the window, not from the shared state: "Again" has already opened
    // the set-up window, whose opening resets part of that state.
    QString record =
        BuildResultsRecord(EditField1->Text(), StaticText2->Text(), StaticText1->Text(), StaticText3->Text());
    record = mGlobals::mEncodeWordReverse(record);
    HandOffResults(record);
}

void wEndGame::PushButton1_Action()
{
    // With the link active the results go to Pelvoro under the pupil's name, so an empty
    // name is refused; a name of blanks passes.
    if (mGlobals::bPelvoroActive && EditField1->Text().isEmpty()) {
        AskForName();
        return;
    }
    emit AgainAsked();
    Close();
}

void wEndGame::cmdOK_Action()
{
    if (EditField1->Text().isEmpty()) {
        AskForName();
        return;
    }
    const QString block = ResultsBlock(EditField1->Text(), StaticText2->Text(), StaticText1->Text(),
                                       StaticText3->Text(), StaticText5->Text());
    if (auto page = fw::OpenPrinterDialog()) {
        DrawResultsSheet(*page, block, mGlobals::Score == mGlobals::TotalQuestions);
        // The page goes to the printer here; there is never a second one. A printer or file
        // that did not take it (a full disk, a printer in error) must not pass for a print.
        if (!page->Finish())
            fw::MsgBox(QStringLiteral("The results sheet was not printed."));
    }
    // Once per window, whether printed or cancelled.
    cmdOK->SetEnabled(false);
}

// The pupil is told, and then types straight into the name field: the focus waits there
// for the window to come back to the front when the message goes.
void wEndGame::AskForName()
{
    fw::MsgBox(QStringLiteral("Enter your name."));
    EditField1->SetFocus();
}

void wEndGame::mAppearanceUpdate()
{
    using mGlobals::iTheFontSize;
    using mGlobals::sTheFont;
    SetWidth(561);
    SetHeight(295);
    StaticText1->SetLeft(138);
    StaticText2->SetLeft(138);
    StaticText3->SetLeft(138);
    Canvas1->SetLeft(8);
    Canvas1->SetTop(12);
    for (fw::StaticText* text : {StaticText1, StaticText2, StaticText3, StaticText4}) {
        text->SetTextFont(sTheFont);
        text->SetTextSize(iTheFontSize + 12);
    }
    cmdOK->SetTextFont(sTheFont);
    cmdOK->SetTextSize(iTheFontSize + 6);
    EditField1->SetTextFont(sTheFont);
    EditField1->SetTextSize(iTheFontSize + 12);
}

}  // namespace tovanu
