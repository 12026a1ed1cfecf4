#include "wHelp.h"

#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Links.h"
#include "framework/System.h"

#include "Settings.h"

namespace tovanu {

namespace {

const QColor kLinkBlue(0x00, 0x00, 0xFF);
const QColor kAddressRed(0xFF, 0x00, 0x00);

struct TopicLabel {
    fw::StaticText* wHelp::*member;
    const char* name;
    const char* caption;
    int top;
};

// The row at top 152 stays empty: "Support" stands apart from the questions above it.
constexpr TopicLabel kTopicLabels[] = {
    {&wHelp::StaticText2, "StaticText2", "General Information", 32},
    {&wHelp::StaticText3, "StaticText3", "System Requirements", 62},
    {&wHelp::StaticText4, "StaticText4", "What's new in this version?", 92},
    {&wHelp::StaticText5, "StaticText5", "Frequently Asked Questions", 122},
    {&wHelp::StaticText7, "StaticText7", "Support", 182},
    {&wHelp::StaticText8, "StaticText8", "Use and Distribution", 212},
    {&wHelp::StaticText9, "StaticText9", "Other Titles", 242},
};

fw::StaticText* linkLabel(fw::Window& window, const QString& name, const QString& text, int left, int top,
                          int width, const QColor& colour, int alignment)
{
    auto* label = window.Add<fw::StaticText>(name, false);
    label->SetBounds(left, top, width, 20);
    label->SetTextFont(QStringLiteral("Geneva"));
    label->SetTextSize(12);
    label->SetTextColor(colour);
    label->SetAlignment(alignment);
    label->SetUnderline(true);
    label->SetText(text);
    return label;
}

}  // namespace

wHelp::wHelp() : fw::Window(QStringLiteral("wHelp"))
{
    Layout();
    CreateControls();
}

void wHelp::Layout()
{
    fw::WindowSpec spec;
    spec.title = QStringLiteral("Help");
    spec.width = 700;
    spec.height = 500;
    spec.minWidth = 700;
    spec.minHeight = 500;
    spec.maxWidth = 700;
    spec.maxHeight = 500;
    spec.backColor = Qt::white;
    spec.closeButton = true;
    spec.minimizeButton = true;
    spec.maximizeButton = false;
    spec.resizeable = false;
    spec.placement = 0;
    ApplyLayout(spec);
}

void wHelp::CreateControls()
{
    _CreateControls0();
}

void wHelp::_CreateControls0()
{
    EditField1 = Add<fw::EditField>(QStringLiteral("EditField1"), true);
    EditField1->SetBounds(201, 8, 493, 461);
    EditField1->SetTextFont(QStringLiteral("Geneva"));
    EditField1->SetTextSize(12);
    EditField1->SetTextColor(Qt::black);
    EditField1->SetBackColor(Qt::white);
    EditField1->SetAlignment(0);
    EditField1->SetReadOnly(true);

    StaticText1 = linkLabel(*this, QStringLiteral("StaticText1"), QStringLiteral("-"), 201, 473, 493, kAddressRed, 1);
    for (const TopicLabel& topic : kTopicLabels) {
        this->*topic.member = linkLabel(*this, QString::fromLatin1(topic.name), QString::fromLatin1(topic.caption),
                                        20, topic.top, 175, kLinkBlue, 0);
    }

    // Each topic's text is fetched when it is clicked: a text nobody asks for is never read.
    fw::BindLinks(*this, {
                             {QStringLiteral("StaticText1"), [] { fw::ShowURL(ProductPageAddress); }},
                             {QStringLiteral("StaticText2"), [this] { showTopic(ReadMeFirstMac1()); }},
                             {QStringLiteral("StaticText3"), [this] { showTopic(ReadMeFirstMac2()); }},
                             {QStringLiteral("StaticText4"), [this] { showTopic(ReadMeFirstMac3()); }},
                             {QStringLiteral("StaticText5"), [this] { showTopic(ReadMeFirstMac4()); }},
                             {QStringLiteral("StaticText7"), [this] { showTopic(ReadMeFirstMac6()); }},
                             {QStringLiteral("StaticText8"), [this] { showTopic(ReadMeFirst7()); }},
                             {QStringLiteral("StaticText9"), [this] { showTopic(ReadMeFirstMac8()); }},
                         });
}

void wHelp::showTopic(const QString& text)
{
    EditField1->SetText(text);
    EditField1->Refresh(true);
}

void wHelp::Event_Open()
{
    mGlobals::bHelpIsOpen = true;
    mAppearanceUpdate();
    EditField1->SetText(ReadMeFirst0());
}

void wHelp::mAppearanceUpdate()
{
    EditField1->SetTextFont(mGlobals::sTheFont);
    EditField1->SetTextSize(mGlobals::iTheFontSize);
    for (fw::StaticText* label :
         {StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText7, StaticText8, StaticText9}) {
        label->SetTextFont(mGlobals::sTheFont);
        label->SetTextSize(mGlobals::iTheFontSize);
    }
    StaticText1->SetText(ProductPageAddress);
}

// The menu items are the application's to enable; Help adds none of its own.
void wHelp::Event_EnableMenuItems() {}

void wHelp::Event_Close()
{
    mGlobals::bHelpIsOpen = false;
}

}  // namespace tovanu
