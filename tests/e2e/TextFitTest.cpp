// Every text the program can show is seen whole in its laid-out box, in the face that
// stands in for Geneva at its own width: the longest text each control can hold is
// measured against the control, as a table over every window. Controls the table does not
// name are measured with the text they show.

#include "DrillSession.h"

#include "app/App.h"
#include "app/Windows.h"
#include "common/mGlobals.h"
#include "framework/Controls.h"
#include "framework/Window.h"
#include "help/wAbout.h"
#include "help/wHelp.h"
#include "results/ResultsSheet.h"
#include "results/wEndGame.h"
#include "setup/wChooseLevel.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QStyle>

#include <functional>
#include <map>
#include <ostream>

namespace {

using namespace drilltest;

enum class Win { SetUp, HorizontalDrill, VerticalDrill, Results, Help, About };

struct WindowCase {
    const char* name;
    Win window;
    // The longest texts of the controls whose text changes, by control name.
    std::function<std::map<QString, QStringList>()> longest;
};
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

// The date line for the widest day of every month, in the locale the program uses.
QStringList DateLines()
{
    QStringList lines;
    for (int month = 1; month <= 12; ++month) {
        const QDateTime at(QDate(2026, month, 28), QTime(23, 59, 59));
        lines << QLocale::system().toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                     + QLocale::system().toString(at.time(), QLocale::ShortFormat);
    }
    return lines;
}

std::map<QString, QStringList> DrillTexts(const char* secondsSuffix)
{
    return {
        {QStringLiteral("StaticText2"), {QStringLiteral("Question 100 of 100")}},
        {QStringLiteral("StaticText3"),
         {QStringLiteral("100 Questions Remaining"), QStringLiteral("1 Question Remaining")}},
        {QStringLiteral("StaticText4"), {QStringLiteral("Current Score 100")}},
        {QStringLiteral("StaticText10"),
         {QStringLiteral("Time 533:19"), QStringLiteral("Time 59") + QString::fromLatin1(secondsSuffix)}},
        // Triple digits, both operations.
        {QStringLiteral("StaticText1"), {QStringLiteral("999 + 999 = "), QStringLiteral("999 - 999 = ")}},
        {QStringLiteral("StaticText6"), {QStringLiteral("999 + 999 = 1998"), QStringLiteral("999 - 998 = 1")}},
        {QStringLiteral("StaticText11"), {QStringLiteral("999")}},
        {QStringLiteral("StaticText12"), {QStringLiteral("999")}},
        {QStringLiteral("StaticText8"), {QStringLiteral("+"), QStringLiteral("-")}},
        {QStringLiteral("StaticText13"), {QStringLiteral("+"), QStringLiteral("-")}},
        // The fields hold as many digits as their limit; every digit is as wide as the others.
        {QStringLiteral("EditField1"), {QStringLiteral("1998")}},
        {QStringLiteral("EditField2"), {QStringLiteral("999")}},
        {QStringLiteral("EditField3"), {QStringLiteral("999")}},
        {QStringLiteral("EditField4"), {QStringLiteral("1998")}},
    };
}

const WindowCase kWindows[] = {
    {"SetUp", Win::SetUp, [] { return std::map<QString, QStringList>{}; }},
    {"HorizontalDrill", Win::HorizontalDrill, [] { return DrillTexts(""); }},
    {"VerticalDrill", Win::VerticalDrill, [] { return DrillTexts(" Seconds"); }},
    {"Results", Win::Results,
     [] {
         QStringList levels;
         for (int digits = 1; digits <= 3; ++digits)
             for (const bool addition : {true, false})
                 levels << tovanu::LevelLine(digits == 1, digits == 2, digits == 3, addition, !addition);
         return std::map<QString, QStringList>{
             {QStringLiteral("StaticText1"), {tovanu::ScoreLine(100, 100), tovanu::ScoreLine(88, 100)}},
             {QStringLiteral("StaticText2"), levels},
             {QStringLiteral("StaticText3"),
              {tovanu::TimeLine(59), tovanu::TimeLine(31999), tovanu::TimeLine(5999), tovanu::kTimeLineAsLaidOut}},
             {QStringLiteral("StaticText5"), DateLines()},
             // The name is the pupil's: the field scrolls along a longer one.
             {QStringLiteral("EditField1"), {}},
         };
     }},
    {"Help", Win::Help,
     [] {
         return std::map<QString, QStringList>{{QStringLiteral("EditField1"), {}}};
     }},
    {"About", Win::About,
     [] {
         return std::map<QString, QStringList>{
             {QStringLiteral("stPelvoroInfo"), {QStringLiteral("KVZ Pelvoro compatibility is active.")}}};
     }},
};

// The room a control other than a label has across for its text, and the text's width in
// the control's face at its own width: a face narrowed to make a text fit does not count.
struct Measure {
    int room;
    int width;
};

QFont NaturalFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setStretch(QFont::Unstretched);
    return font;
}

Measure Across(const fw::Control* control, const QString& text)
{
    QWidget* widget = control->Widget();
    const QStyle* style = widget->style();
    const int width = QFontMetrics(NaturalFont(widget)).horizontalAdvance(text);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    if (qobject_cast<const fw::PushButton*>(control))
        return {control->Width() - 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget) + frame), width};
    if (qobject_cast<const fw::RadioButton*>(control))
        return {control->Width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget)
                    - style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, widget),
                width};
    if (qobject_cast<const fw::GroupBox*>(control))
        return {control->Width() - 4 * frame, width};
    // A one-line field keeps two pixels clear on each side inside its frame.
    return {control->Width() - 2 * frame - 4, width};
}

// Whether a label's text shows whole: a wrapped text's lines fit its height, and a
// one-line text's ink, placed as the label places it, lies inside the label.
void ExpectWhole(const fw::StaticText* label, const QString& text)
{
    auto* widget = static_cast<QLabel*>(label->Widget());
    const QFontMetrics metrics(NaturalFont(widget));
    const QRect room = widget->contentsRect();
    if (widget->wordWrap()) {
        EXPECT_LE(metrics.boundingRect(room, Qt::TextWordWrap, text).height(), room.height());
        return;
    }
    const Qt::Alignment align = widget->alignment();
    const int advance = metrics.horizontalAdvance(text);
    const int left = (align & Qt::AlignRight)     ? room.right() + 1 - advance
                     : (align & Qt::AlignHCenter) ? room.left() + (room.width() - advance) / 2
                                                  : room.left();
    const int top = (align & Qt::AlignVCenter) ? room.top() + (room.height() - metrics.height()) / 2 : room.top();
    const QRect ink = metrics.tightBoundingRect(text).translated(left, top + metrics.ascent());
    // Tight bounds are rounded out to whole pixels: a pixel over is the rounding.
    EXPECT_TRUE(widget->rect().adjusted(-1, -1, 1, 1).contains(ink))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in " << widget->width()
        << "x" << widget->height();
}

QString ShownText(const fw::Control* control)
{
    if (const auto* label = qobject_cast<const fw::StaticText*>(control))
        return label->Text();
    if (const auto* field = qobject_cast<const fw::EditField*>(control))
        return field->Text();
    if (const auto* button = qobject_cast<const fw::PushButton*>(control))
        return button->Caption();
    if (const auto* radio = qobject_cast<const fw::RadioButton*>(control))
        return radio->Caption();
    if (const auto* box = qobject_cast<const fw::GroupBox*>(control))
        return box->Caption();
    return QString();
}

class TextFit : public DrillSession, public testing::WithParamInterface<WindowCase> {
protected:
    fw::Window* Open()
    {
        switch (GetParam().window) {
        case Win::SetUp: return ::wChooseLevel();
        case Win::HorizontalDrill: return Begin({Layout::Horizontal, Operation::Subtraction, Digits::Triple, 100});
        case Win::VerticalDrill: return Begin({Layout::Vertical, Operation::Addition, Digits::Triple, 100});
        case Win::Results: {
            tovanu::wEndGame* results = ::wEndGame();
            results->Show();
            return results;
        }
        case Win::Help: ::App()->ChooseMenuItem(QStringLiteral("HelpTovanuHelp")); return ::wHelp();
        case Win::About: ::App()->ChooseMenuItem(QStringLiteral("AppleAboutVelmora")); return ::wAbout();
        }
        return nullptr;
    }
};

TEST_P(TextFit, EveryTextShowsWholeInItsBox)
{
    fw::Window* window = Open();
    ASSERT_NE(window, nullptr);
    const auto longest = GetParam().longest();
    int measured = 0;
    for (const fw::Control* control : window->Controls()) {
        const auto named = longest.find(control->Name());
        const QStringList texts = named != longest.end() ? named->second : QStringList{ShownText(control)};
        for (const QString& text : texts) {
            if (text.isEmpty())
                continue;
            SCOPED_TRACE(control->Name().toStdString() + ": " + text.toStdString());
            ++measured;
            if (const auto* label = qobject_cast<const fw::StaticText*>(control)) {
                ExpectWhole(label, text);
            } else {
                const Measure across = Across(control, text);
                EXPECT_LE(across.width, across.room);
            }
        }
    }
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TextFit, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The messages show in the desktop's message box, as the program opens it, which lays
// itself out round its text; the longest is the one about the system version.
TEST(MessageFit, EveryMessageShowsWhole)
{
    const QString messages[] = {
        QStringLiteral("Enter your name."),
        QStringLiteral("The results sheet was not printed."),
        QStringLiteral("Please enter the full question and correct answer as shown."),
        QStringLiteral("This program requires Mac OS X 10.7 or higher.  Please visit the product home page at "
                       "https://tovanu.example.org/ for information about versions of this program for older and "
                       "other systems."),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), message, QMessageBox::Ok);
        box.show();
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->text(), message);
        const QRect room = label->contentsRect();
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, message);
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), room.height());
        box.hide();
    }
}

}  // namespace
