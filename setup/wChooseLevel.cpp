#include "wChooseLevel.h"

#include "app/Menu.h"
#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "drill/MainWindow.h"
#include "drill/MainWindow2.h"

namespace tovanu {

namespace {

// The eight numbers of problems on offer, in the order of their buttons.
constexpr int kCounts[] = {5, 10, 15, 20, 25, 50, 75, 100};

template <class T>
T* place(T* control, int left, int top, int width, int height)
{
    control->SetBounds(left, top, width, height);
    control->SetTextFont(QStringLiteral("Geneva"));
    control->SetTextSize(18);
    return control;
}

}  // namespace

wChooseLevel::wChooseLevel() : fw::Window(QStringLiteral("wChooseLevel"))
{
    Layout();
    CreateControls();
}

void wChooseLevel::Layout()
{
    ::Menu();  // the window's menu bar is the one shared menu bar
    fw::WindowSpec spec;
    spec.title = QStringLiteral("Tovanu - Drill Parameters Selection");
    spec.width = 680;
    spec.height = 239;
    spec.minWidth = 604;
    spec.minHeight = 239;
    // The stored maximum width is 604, yet the window is shown 680 wide; the size is fixed
    // at 680 x 239.
    spec.maxWidth = 604;
    spec.maxHeight = 290;
    spec.backColor = QColor(0x39, 0xEF, 0x42);
    spec.closeButton = false;
    spec.minimizeButton = true;
    spec.maximizeButton = false;
    spec.resizeable = false;
    spec.placement = 2;
    ApplyLayout(spec);
}

void wChooseLevel::CreateControls()
{
    _CreateControls0();
}

void wChooseLevel::_CreateControls0()
{
    auto group = [this](const char* name, const char* caption, int l, int t, int w, int h) {
        auto* box = place(Add<fw::GroupBox>(QString::fromLatin1(name)), l, t, w, h);
        box->SetCaption(QString::fromLatin1(caption));
        return box;
    };
    auto radio = [this](const char* name, const char* caption, const char* box, int l, int t, int w, int h,
                        void (wChooseLevel::*handler)()) {
        auto* button = place(Add<fw::RadioButton>(QString::fromLatin1(name), QString::fromLatin1(box)), l, t, w, h);
        button->SetCaption(QString::fromLatin1(caption));
        if (handler)
            button->Action = [this, handler] { (this->*handler)(); };
        return button;
    };

    gbFunction = group("gbFunction", "Function", 54, 3, 331, 65);
    rbAdd = radio("rbAdd", "+ Addition", "gbFunction", 65, 35, 142, 20, &wChooseLevel::rbAdd_Action);
    rbSubtract = radio("rbSubtract", "- Subtraction", "gbFunction", 209, 35, 159, 20, &wChooseLevel::rbSubtract_Action);
    pbBegin = place(Add<fw::PushButton>(QStringLiteral("pbBegin")), 402, 192, 267, 29);
    pbBegin->SetCaption(QStringLiteral("Begin"));
    pbBegin->SetDefault(true);
    pbBegin->Action = [this] { pbBegin_Action(); };
    gbDifficulty = group("gbDifficulty", "Difficulty", 54, 73, 331, 85);
    rbSingle = radio("rbSingle", "Single Digit", "gbDifficulty", 65, 105, 142, 20, &wChooseLevel::rbSingle_Action);
    rbDouble = radio("rbDouble", "Double Digit", "gbDifficulty", 209, 105, 159, 20, &wChooseLevel::rbDouble_Action);
    rbTriple = radio("rbTriple", "Triple Digit", "gbDifficulty", 65, 132, 160, 20, &wChooseLevel::rbTriple_Action);
    gbProblems = group("gbProblems", "Number of Problems", 398, 11, 272, 92);
    rbFive = radio("rbFive", "5", "gbProblems", 406, 44, 61, 20, nullptr);
    rbTen = radio("rbTen", "10", "gbProblems", 468, 44, 61, 20, nullptr);
    rbFifteen = radio("rbFifteen", "15", "gbProblems", 530, 44, 61, 20, nullptr);
    rbTwenty = radio("rbTwenty", "20", "gbProblems", 592, 44, 70, 20, nullptr);
    rbTwentyfive = radio("rbTwentyfive", "25", "gbProblems", 406, 73, 61, 20, nullptr);
    rbFifty = radio("rbFifty", "50", "gbProblems", 468, 73, 61, 20, nullptr);
    rbSeventyfive = radio("rbSeventyfive", "75", "gbProblems", 530, 73, 61, 20, nullptr);
    rbHundred = radio("rbHundred", "100", "gbProblems", 592, 73, 71, 20, nullptr);
    gbTimer = group("gbTimer", "Timer", 398, 113, 272, 65);
    rbOn = radio("rbOn", "On", "gbTimer", 411, 145, 103, 24, nullptr);
    rbOff = radio("rbOff", "Off", "gbTimer", 530, 145, 92, 24, nullptr);
    gbOrientation = group("gbOrientation", "Orientation of Problem", 54, 166, 331, 65);
    rbHorizontal =
        radio("rbHorizontal", "Horizontal", "gbOrientation", 65, 198, 142, 24, &wChooseLevel::rbHorizontal_Action);
    rbVertical = radio("rbVertical", "Vertical", "gbOrientation", 209, 198, 140, 24, &wChooseLevel::rbVertical_Action);
    Canvas1 = Add<fw::Canvas>(QStringLiteral("Canvas1"));
    Canvas1->SetBackdrop(DrillParamScrNew());
    Canvas1->SetBounds(-5, -3, 44, 403);
}

std::array<fw::RadioButton*, 8> wChooseLevel::countButtons() const
{
    return {rbFive, rbTen, rbFifteen, rbTwenty, rbTwentyfive, rbFifty, rbSeventyfive, rbHundred};
}

void wChooseLevel::Event_Open()
{
    using namespace mGlobals;
    if (!bIsVertical && !bIsHorizontal) {
        bIsHorizontal = true;
        bIsVertical = false;
    }
    IsChooseOpen = false;
    MainWindowIsOpen = false;
    bWelcomeIsOpen = true;
    // The clock's default comes with the operation's, so it applies on the first opening only.
    if (!AddFunct && !subFunct) {
        AddFunct = true;
        subFunct = false;
        isTimerOn = true;
    }
    if (!singdigit && !doubdigit && !tripdigit) {
        singdigit = true;
        doubdigit = false;
        tripdigit = false;
    }
    if (TotalQuestions == 0)
        TotalQuestions = 10;
    IsChooseOpen = true;
    PrimaryFactor = 1;
    mGlobals::time = 0;

    rbAdd->SetValue(AddFunct);
    rbSubtract->SetValue(subFunct);
    rbSingle->SetValue(singdigit);
    rbDouble->SetValue(doubdigit);
    rbTriple->SetValue(tripdigit);
    rbOn->SetValue(isTimerOn);
    rbOff->SetValue(!isTimerOn);
    if (bIsHorizontal) {
        rbHorizontal->SetValue(true);
        bIsVertical = false;
    } else {
        rbVertical->SetValue(true);
        bIsVertical = true;
    }
    SetWidth(680);
    SetHeight(239);

    const auto buttons = countButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (TotalQuestions == kCounts[i])
            buttons[i]->SetValue(true);
    }
}

void wChooseLevel::Event_Close()
{
    mGlobals::IsChooseOpen = false;
}

void wChooseLevel::rbAdd_Action()
{
    mGlobals::AddFunct = true;
    mGlobals::subFunct = false;
}

void wChooseLevel::rbSubtract_Action()
{
    mGlobals::subFunct = true;
    mGlobals::AddFunct = false;
}

void wChooseLevel::rbSingle_Action()
{
    mGlobals::singdigit = true;
    mGlobals::doubdigit = false;
    mGlobals::tripdigit = false;
}

void wChooseLevel::rbDouble_Action()
{
    mGlobals::doubdigit = true;
    mGlobals::singdigit = false;
    mGlobals::tripdigit = false;
}

void wChooseLevel::rbTriple_Action()
{
    mGlobals::tripdigit = true;
    mGlobals::singdigit = false;
    mGlobals::doubdigit = false;
}

void wChooseLevel::rbHorizontal_Action()
{
    mGlobals::bIsHorizontal = true;
    mGlobals::bIsVertical = false;
}

void wChooseLevel::rbVertical_Action()
{
    mGlobals::bIsVertical = true;
    mGlobals::bIsHorizontal = false;
}

void wChooseLevel::pbBegin_Action()
{
    using namespace mGlobals;
    correct()->Play();

    const auto buttons = countButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->Value())
            QuestionsRemaining = kCounts[i];
    }
    TotalQuestions = QuestionsRemaining;
    CurrentQuestion = 1;
    Score = 0;

    if (rbOn->Value())
        isTimerOn = true;
    if (rbOff->Value())
        isTimerOn = false;

    if (rbSingle->Value()) {
        singdigit = true;
        doubdigit = tripdigit = false;
    }
    if (rbDouble->Value()) {
        doubdigit = true;
        singdigit = tripdigit = false;
    }
    if (rbTriple->Value()) {
        tripdigit = true;
        singdigit = doubdigit = false;
    }

    if (bIsHorizontal)
        ::MainWindow()->Show();
    else
        ::MainWindow2()->Show();
    Close();
}

}  // namespace tovanu
