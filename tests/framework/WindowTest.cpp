#include "framework/Application.h"
#include "framework/System.h"
#include "framework/Window.h"
#include "framework/testing/RecordingOutside.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// A small window with two default buttons, as the drill windows have, and a field whose
// KeyDown can take keys.
class Sample : public fw::Window {
public:
    Sample() : fw::Window(QStringLiteral("Sample"))
    {
        fw::WindowSettings settings;
        settings.title = "Sample";
        settings.width = 300;
        settings.height = 100;
        Build(settings, {});
        field = Add<fw::EditField>(QStringLiteral("field"), false);
        field->SetBounds(10, 10, 100, 30);
        ok = Add<fw::PushButton>(QStringLiteral("ok"));
        ok->SetBounds(120, 10, 60, 30);
        ok->SetDefault(true);
        ok->Action = [this] { ++okPressed; };
        more = Add<fw::PushButton>(QStringLiteral("more"));
        more->SetBounds(190, 10, 60, 30);
        more->SetDefault(true);
        more->SetEnabled(false);
        more->Action = [this] { ++morePressed; };
        below = Add<fw::StaticText>(QStringLiteral("below"), false);
        below->SetBounds(10, 150, 100, 20);
        a1 = Add<fw::RadioButton>(QStringLiteral("a1"), QStringLiteral("A"));
        a2 = Add<fw::RadioButton>(QStringLiteral("a2"), QStringLiteral("A"));
        b1 = Add<fw::RadioButton>(QStringLiteral("b1"), QStringLiteral("B"));
    }
    void Event_Open() override
    {
        openedWhileAccessorReturned = (fw::Instance<Sample>() == this);
        ++opens;
    }
    void Event_Close() override
    {
        ++closes;
        if (auto during = std::exchange(duringClose, nullptr))
            during();
    }

    fw::EditField* field;
    fw::PushButton* ok;
    fw::PushButton* more;
    fw::StaticText* below;
    fw::RadioButton* a1;
    fw::RadioButton* a2;
    fw::RadioButton* b1;
    int okPressed = 0;
    int morePressed = 0;
    bool openedWhileAccessorReturned = false;
    static inline int opens = 0;
    static inline int closes = 0;
    // Runs inside the next Close event, as a quit that the event loop finds waiting while
    // the event gives it a turn.
    static inline std::function<void()> duringClose;
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Sample::opens = Sample::closes = 0;
        Sample::duringClose = nullptr;
    }
    void TearDown() override
    {
        fw::CloseAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    fw::testing::RecordingOutside rec;
    fw::OutsideScope scope{rec};
};

TEST_F(WindowTest, AccessorReturnsTheWindowDuringItsOpenAndOneInstanceOnly)
{
    Sample* w = fw::Instance<Sample>();
    EXPECT_TRUE(w->openedWhileAccessorReturned);
    EXPECT_EQ(fw::Instance<Sample>(), w);
    EXPECT_EQ(Sample::opens, 1);
    w->Close();
    EXPECT_EQ(Sample::closes, 1);
    w->Close();  // a second close changes nothing
    EXPECT_EQ(Sample::closes, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Sample* again = fw::Instance<Sample>();
    EXPECT_EQ(Sample::opens, 2);
    EXPECT_TRUE(again->IsOpen());
}

TEST_F(WindowTest, ReturnPressesTheEnabledDefaultButtonWhileTyping)
{
    Sample* w = fw::Instance<Sample>();
    QTest::keyClicks(w->field->Widget(), "12");
    QTest::keyClick(w->field->Widget(), Qt::Key_Return);
    EXPECT_EQ(w->okPressed, 1);
    EXPECT_EQ(w->morePressed, 0);
    w->ok->SetEnabled(false);
    w->more->SetEnabled(true);
    QTest::keyClick(w->field->Widget(), Qt::Key_Enter);
    EXPECT_EQ(w->okPressed, 1);
    EXPECT_EQ(w->morePressed, 1);
    EXPECT_EQ(w->field->Text(), QStringLiteral("12"));
}

// Return presses the button that has the focus, as Linux desktops do, default or not;
// with the focus elsewhere it is the enabled default button's. The focus is moved as the
// window manager and Tab move it.
TEST_F(WindowTest, ReturnPressesTheFocusedButtonElseTheDefaultOne)
{
    Sample* w = fw::Instance<Sample>();
    auto* other = w->Add<fw::PushButton>(QStringLiteral("other"));
    other->SetBounds(10, 50, 60, 30);
    other->SetVisible(true);  // added after the window was shown
    int otherPressed = 0;
    other->Action = [&] { ++otherPressed; };
    w->TopLevel()->activateWindow();
    QApplication::setActiveWindow(w->TopLevel());

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // QTest::toString hands over a string of its own, to be deleted.
        const std::unique_ptr<char[]> keyName(QTest::toString(key));
        SCOPED_TRACE(keyName.get());
        w->okPressed = otherPressed = 0;
        other->Widget()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(other->HasFocus());
        QTest::keyClick(other->Widget(), key);
        EXPECT_EQ(otherPressed, 1);
        EXPECT_EQ(w->okPressed, 0) << "the default button stays unpressed";

        w->ok->Widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->ok->Widget(), key);
        EXPECT_EQ(w->okPressed, 1) << "pressed once, as the focused button and the default one";

        w->field->SetFocus();
        QTest::keyClick(w->field->Widget(), key);
        EXPECT_EQ(w->okPressed, 2);
        EXPECT_EQ(otherPressed, 1);
    }
    EXPECT_EQ(w->morePressed, 0);
}

// Alt and a letter is a command: one that no menu takes neither types into a field nor
// reaches its KeyDown.
TEST_F(WindowTest, AltAndALetterReachNoField)
{
    Sample* w = fw::Instance<Sample>();
    QStringList seen;
    // The modifier keys' own presses come with no text.
    w->field->KeyDown = [&](const QString& key) {
        if (!key.isEmpty())
            seen << key;
        return false;
    };
    QTest::keyClicks(w->field->Widget(), "1");
    for (const Qt::Key key : {Qt::Key_F, Qt::Key_H, Qt::Key_X, Qt::Key_5})
        QTest::keyClick(w->field->Widget(), key, Qt::AltModifier);
    QTest::keyClick(w->field->Widget(), Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->field->Text(), QStringLiteral("1"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("1")});
}

TEST_F(WindowTest, KeyDownRunsBeforeTheFieldAndCanTakeTheKey)
{
    Sample* w = fw::Instance<Sample>();
    QString textSeen;
    bool deleteHeld = false;
    w->field->KeyDown = [&](const QString& key) {
        textSeen = w->field->Text();
        deleteHeld = fw::Keyboard::AsyncKeyDown(fw::kDeleteKeyCode);
        return key == QStringLiteral("x");
    };
    QTest::keyClicks(w->field->Widget(), "5x");
    EXPECT_EQ(w->field->Text(), QStringLiteral("5"));  // x was taken
    QTest::keyClick(w->field->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(textSeen, QStringLiteral("5"));  // seen before the key erased it
    EXPECT_TRUE(deleteHeld);
    EXPECT_EQ(w->field->Text(), QString());
    EXPECT_FALSE(fw::Keyboard::AsyncKeyDown(fw::kDeleteKeyCode));  // released after the click
}

TEST_F(WindowTest, RadioButtonsAreExclusiveWithinTheirOwnGroupOnly)
{
    Sample* w = fw::Instance<Sample>();
    EXPECT_FALSE(w->a1->Value() || w->a2->Value() || w->b1->Value());
    w->a1->SetValue(true);
    w->b1->SetValue(true);
    EXPECT_TRUE(w->a1->Value());
    w->a2->SetValue(true);
    EXPECT_FALSE(w->a1->Value());
    EXPECT_TRUE(w->b1->Value());
    w->a2->SetValue(false);  // code may clear a group entirely
    EXPECT_FALSE(w->a2->Value());
    int actions = 0;
    w->a1->Action = [&] { ++actions; };
    w->a1->SetValue(true);
    EXPECT_EQ(actions, 0);  // setting it in code fires nothing
    QTest::mouseClick(w->a2->Widget(), Qt::LeftButton);
    EXPECT_TRUE(w->a2->Value());
    EXPECT_FALSE(w->a1->Value());
}

TEST_F(WindowTest, ContentSizeExcludesTheMenuBarAndHidesWhatLiesBelow)
{
    Sample* w = fw::Instance<Sample>();
    EXPECT_EQ(w->Width(), 300);
    EXPECT_EQ(w->Height(), 100);
    w->SetHeight(200);
    EXPECT_EQ(w->Height(), 200);
    EXPECT_TRUE(w->below->Visible());
    w->below->SetVisible(false);
    EXPECT_FALSE(w->below->Visible());
}

TEST_F(WindowTest, WhatLiesBeyondTheEdgeIsOutOfReachUntilTheWindowGrowsOverIt)
{
    Sample* w = fw::Instance<Sample>();
    auto* far = w->Add<fw::EditField>(QStringLiteral("far"), false);
    far->SetBounds(10, 120, 100, 30);
    auto* farButton = w->Add<fw::PushButton>(QStringLiteral("farButton"));
    farButton->SetBounds(120, 120, 60, 30);
    farButton->SetDefault(true);
    int farPressed = 0;
    farButton->Action = [&] { ++farPressed; };
    w->below->SetVisible(false);
    w->ok->SetEnabled(false);

    for (fw::Control* control : std::initializer_list<fw::Control*>{far, farButton, w->below}) {
        EXPECT_FALSE(control->InSight()) << qPrintable(control->Name());
        EXPECT_FALSE(control->Widget()->isVisibleTo(w->TopLevel())) << qPrintable(control->Name());
        EXPECT_EQ(control->Widget()->focusPolicy(), Qt::NoFocus) << qPrintable(control->Name());
    }
    EXPECT_TRUE(far->Visible()) << "its own setting stands";
    far->SetFocus();
    EXPECT_FALSE(far->HasFocus());
    QTest::keyClick(w->field->Widget(), Qt::Key_Return);
    EXPECT_EQ(farPressed, 0) << "Return pressed a button out of sight";

    w->SetHeight(200);
    EXPECT_TRUE(far->InSight());
    EXPECT_TRUE(far->Widget()->isVisibleTo(w->TopLevel()));
    EXPECT_EQ(far->Widget()->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(w->below->Widget()->isVisibleTo(w->TopLevel())) << "hidden by the program, it stays hidden";
    far->SetFocus();
    EXPECT_TRUE(far->HasFocus());
    QTest::keyClick(far->Widget(), Qt::Key_Return);
    EXPECT_EQ(farPressed, 1);

    // Moved beyond the edge, or left there by a shrinking window, it goes out of reach too.
    far->SetTop(210);
    EXPECT_FALSE(far->InSight());
    EXPECT_FALSE(far->HasFocus());
    EXPECT_EQ(far->Top(), 210);
    w->SetHeight(100);
    EXPECT_FALSE(farButton->InSight());
    EXPECT_FALSE(farButton->Widget()->isVisibleTo(w->TopLevel()));
}

TEST_F(WindowTest, QuitClosesEveryOpenWindowSoItsCloseEventRuns)
{
    fw::Application app;
    fw::Instance<Sample>();
    app.Quit(0);
    EXPECT_EQ(Sample::closes, 1);
    EXPECT_TRUE(fw::OpenWindows().empty());
    EXPECT_TRUE(app.QuitRequested());
}

// A quit that comes while a window's Close event is still running closes every window:
// the one already closing is not closed a second time.
TEST_F(WindowTest, ACloseThatClosesEveryWindowClosesOnce)
{
    fw::Application app;
    const std::pair<const char*, std::function<void()>> kQuits[] = {
        {"CloseAllWindows", [] { fw::CloseAllWindows(); }},
        {"Quit", [&app] { app.Quit(0); }},
    };
    for (const auto& [name, quit] : kQuits) {
        SCOPED_TRACE(name);
        Sample::closes = 0;
        Sample* w = fw::Instance<Sample>();
        Sample::duringClose = quit;
        w->Close();
        EXPECT_EQ(Sample::closes, 1);
        EXPECT_TRUE(fw::OpenWindows().empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowTest, TimersTickOnlyWhenTheTestFiresThem)
{
    Sample* w = fw::Instance<Sample>();
    fw::Timer* timer = w->AddTimer(QStringLiteral("Timer1"));
    int ticks = 0;
    timer->Action = [&] { ++ticks; };
    timer->SetPeriod(1);
    timer->SetMode(fw::TimerMode::Repeating);
    QTest::qWait(20);
    EXPECT_EQ(ticks, 0);
    timer->Fire();
    EXPECT_EQ(ticks, 1);
}

}  // namespace

namespace {

TEST_F(WindowTest, AOneLineFieldNeverHoldsALineEnd)
{
    Sample* w = fw::Instance<Sample>();
    int changes = 0;
    w->field->TextChange = [&] { ++changes; };
    static_cast<QLineEdit*>(w->field->Widget())->insert(QStringLiteral("Ada\r\nLovelace\nX\rY"));
    EXPECT_EQ(w->field->Text(), QStringLiteral("Ada Lovelace X Y"));
    EXPECT_EQ(changes, 1);
}

// A field's limit counts characters: an emoji is one, and is never cut in half.
struct LimitCase {
    const char* name;
    int limit;
    std::vector<const char16_t*> typed;  // one key each
    const char16_t* pasted;              // then, when there is one
    const char16_t* text;
    int changes;
};
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

const LimitCase kLimits[] = {
    {"EmojiIntoOnePlace", 1, {u"\U0001F600"}, nullptr, u"\U0001F600", 1},
    {"LetterAndEmojiIntoTwo", 2, {u"a", u"\U0001F600"}, nullptr, u"a\U0001F600", 2},
    {"EmojiIntoAFullField", 1, {u"7", u"\U0001F600"}, nullptr, u"7", 1},
    {"DigitIntoAFullField", 2, {u"1", u"2", u"3"}, nullptr, u"12", 2},
    {"PasteKeepsWhatFits", 2, {}, u"12345", u"12", 1},
    {"PasteKeepsWholeEmojiOnly", 3, {u"1"}, u"\U0001F600\U0001F601\U0001F602", u"1\U0001F600\U0001F601", 2},
    {"PasteIntoAFullField", 1, {u"4"}, u"5", u"4", 1},
};

class FieldLimit : public WindowTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(FieldLimit, CountsCharactersAndNeverHalvesOne)
{
    Sample* w = fw::Instance<Sample>();
    w->field->SetLimitText(GetParam().limit);
    EXPECT_EQ(w->field->LimitText(), GetParam().limit);
    int changes = 0;
    w->field->TextChange = [&] { ++changes; };
    for (const char16_t* key : GetParam().typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(key));
        QApplication::sendEvent(w->field->Widget(), &press);
    }
    if (GetParam().pasted)
        static_cast<QLineEdit*>(w->field->Widget())->insert(QString::fromUtf16(GetParam().pasted));
    EXPECT_EQ(w->field->Text(), QString::fromUtf16(GetParam().text));
    EXPECT_EQ(changes, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Limits, FieldLimit, testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
