#include "wEndGame.h"

#include "Handoff.h"
#include "ResultsSheet.h"

#include "app/Menu.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Graphics.h"
#include "framework/System.h"
#include "setup/wChooseLevel.h"

namespace tovanu {

namespace {

const QColor kGreen(0x00, 0x80, 0x40);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);

constexpr int kLeft = 0;
constexpr int kCentred = 1;

template <class T>
T* place(T* control, int left, int top, int width, int height, int size)
{
    control->SetBounds(left, top, width, height);
    control->SetTextFont(QStringLiteral("Geneva"));
    control->SetTextSize(size);
    return control;
}

}  // namespace

wEndGame::wEndGame() : fw::Window(QStringLiteral("wEndGame"))
{
    Layout();
    CreateControls();
}

void wEndGame::Layout()
{
    ::Menu();  // the window shows the one shared menu bar and serves none of its items
    fw::WindowSpec spec;
    spec.title = QStringLiteral("Tovanu Results");
    spec.width = 561;
    spec.height = 295;
    spec.minWidth = spec.maxWidth = 561;
    spec.minHeight = spec.maxHeight = 295;
    spec.backColor = kWhite;
    spec.closeButton = false;
    spec.minimizeButton = true;
    spec.maximizeButton = false;
    spec.resizeable = false;
    spec.placement = 2;
    ApplyLayout(spec);
}

void wEndGame::CreateControls()
{
    _CreateControls0();
}

void wEndGame::_CreateControls0()
{
    auto label = [this](const char* name, const QString& text, int l, int t, int w, int h, int alignment) {
        auto* control = place(Add<fw::StaticText>(QString::fromLatin1(name), false), l, t, w, h, 24);
        control->SetText(text);
        control->SetTextColor(kGreen);
        control->SetAlignment(alignment);
        return control;
    };
    auto button = [this](const char* name, const char* caption, int l, int t, int w, int h) {
        auto* control = place(Add<fw::PushButton>(QString::fromLatin1(name)), l, t, w, h, 18);
        control->SetCaption(QString::fromLatin1(caption));
        return control;
    };

    PushButton1 = button("PushButton1", "Again", 327, 255, 100, 30);
    PushButton1->Action = [this] { PushButton1_Action(); };
    StaticText1 = label("StaticText1", QString(), 138, 52, 423, 30, kCentred);
    StaticText3 = label("StaticText3", kTimeLineAsLaidOut, 138, 94, 423, 30, kCentred);
    StaticText2 = label("StaticText2", QStringLiteral("-"), 138, 14, 423, 30, kCentred);
    EditField1 = place(Add<fw::EditField>(QStringLiteral("EditField1"), false), 76, 179, 459, 34, 24);
    EditField1->SetTextColor(kBlack);
    EditField1->SetBackColor(kWhite);
    EditField1->SetAlignment(0);
    cmdOK = button("cmdOK", "Print", 433, 255, 102, 30);
    cmdOK->SetDefault(true);
    cmdOK->Action = [this] { cmdOK_Action(); };
    StaticText4 = label("StaticText4", QStringLiteral("Your Name:"), 76, 145, 375, 30, kLeft);
    StaticText5 = label("StaticText5", QString(), 76, 219, 459, 30, kLeft);
    Canvas1 = Add<fw::Canvas>(QStringLiteral("Canvas1"));
    Canvas1->SetBounds(8, 12, 128, 122);
    // Reaches past the left, top and bottom edges: only a green band of the left edge shows.
    Rectangle1 = Add<fw::Rectangle>(QStringLiteral("Rectangle1"));
    Rectangle1->SetBounds(-9, -6, 51, 307);
    Rectangle1->SetFillColor(kGreen);
    Rectangle1->SetBorder(1, kBlack, kBlack);
    Rectangle1->SetVisible(false);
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

    // The pupil can type the name straight away.
    EditField1->SetEnabled(true);
    EditField1->SetFocus();
}

void wEndGame::Event_Close()
{
    // Read back from the window, not from the shared state: "Again" has already opened
    // the set-up window, whose opening resets part of that state.
    QString record = BuildResultsRecord(EditField1->Text(), StaticText2->Text(), StaticText1->Text(),
                                        StaticText3->Text());
    record = mGlobals::mEncodeWordReverse(record);
    HandOffResults(record);
}

void wEndGame::PushButton1_Action()
{
    // With the link active the results go to Pelvoro under the pupil's name, so an empty
    // name is refused; a name of blanks passes.
    if (mGlobals::bPelvoroActive && EditField1->Text().isEmpty()) {
        fw::MsgBox(QStringLiteral("Enter your name."));
        return;
    }
    ::wChooseLevel()->Show();
    Close();
}

void wEndGame::cmdOK_Action()
{
    if (EditField1->Text().isEmpty()) {
        fw::MsgBox(QStringLiteral("Enter your name."));
        return;
    }
    const QString block = ResultsBlock(EditField1->Text(), StaticText2->Text(), StaticText1->Text(),
                                       StaticText3->Text(), StaticText5->Text());
    if (auto page = fw::OpenPrinterDialog()) {
        DrawResultsSheet(*page, block, mGlobals::Score == mGlobals::TotalQuestions);
        // The page goes to the printer as it is let go here; there is never a second one.
    }
    // Once per window, whether printed or cancelled.
    cmdOK->SetEnabled(false);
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
