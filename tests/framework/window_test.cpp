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
        fw::WindowSpec spec;
        spec.title = "Sample";
        spec.width = 300;
        spec.height = 100;
        Build(spec, {});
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
