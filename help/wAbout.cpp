#include "wAbout.h"

#include "app/Resources.h"
#include "app/Windows.h"
#include "app/mGlobals.h"
#include "framework/Links.h"
#include "framework/System.h"

#include "Settings.h"

namespace tovanu {

namespace {

const QColor kLinkRed(0xED, 0x18, 0x1E);
const QColor kBandGreen(0x00, 0x80, 0x40);

// The About window keeps its own small type; the shared font is not applied here.
fw::StaticText* label(fw::Window& window, const char* name, const QString& text, int left, int top, int width)
{
    auto* label = window.Add<fw::StaticText>(QString::fromLatin1(name), false);
    label->SetBounds(left, top, width, 20);
    label->SetTextFont(QStringLiteral("Geneva"));
    label->SetTextSize(10);
    label->SetTextColor(Qt::black);
    label->SetAlignment(0);
    label->SetText(text);
    return label;
}

fw::StaticText* link(fw::Window& window, const char* name, int left, int top, int width)
{
    auto* link = label(window, name, QStringLiteral("-"), left, top, width);
    link->SetTextColor(kLinkRed);
    link->SetUnderline(true);
    return link;
}

}  // namespace

wAbout::wAbout() : fw::Window(QStringLiteral("wAbout"))
{
    Layout();
    CreateControls();
}

void wAbout::Layout()
{
    fw::WindowSpec spec;
    spec.title = QStringLiteral("About");
    spec.width = 453;
    spec.height = 207;
    spec.minWidth = 453;
    spec.minHeight = 207;
    spec.maxWidth = 453;
    spec.maxHeight = 207;
    spec.backColor = Qt::white;
    spec.closeButton = true;
    spec.minimizeButton = true;
    spec.maximizeButton = false;
    spec.resizeable = false;
    spec.placement = 2;
    ApplyLayout(spec);
}

void wAbout::CreateControls()
{
    _CreateControls0();
}

void wAbout::_CreateControls0()
{
    Canvas1 = Add<fw::Canvas>(QStringLiteral("Canvas1"));
    Canvas1->SetBackdrop(KVZCompNamPict());
    Canvas1->SetBounds(55, 0, 392, 58);

    stTitle = label(*this, "stTitle", QStringLiteral("Tovanu"), 70, 60, 79);
    stVersion = label(*this, "stVersion", QStringLiteral("Version -.-"), 144, 60, 80);
    stCopyright = label(*this, "stCopyright", QStringLiteral("-"), 70, 76, 376);
    stEmailHead = label(*this, "stEmailHead", QStringLiteral("Please send questions or comments to"), 71, 102, 341);
    stURLHead =
        label(*this, "stURLHead", QStringLiteral("Find info and any available updates on the web at"), 70, 144, 323);
    stURL = link(*this, "stURL", 70, 158, 310);
    stEmail = link(*this, "stEmail", 71, 116, 224);

    // Taller than the window, so the green band runs down the whole left edge.
    Rectangle1 = Add<fw::Rectangle>(QStringLiteral("Rectangle1"));
    Rectangle1->SetBounds(0, -2, 45, 233);
    Rectangle1->SetFillColor(kBandGreen);
    Rectangle1->SetBorder(1, kBandGreen, Qt::black);

    stPelvoroInfo = label(*this, "stPelvoroInfo", QString(), 70, 184, 377);

    // The links open the settings themselves, not what the labels show. The support
    // address goes out bare; opening it as mail is the system's business.
    fw::BindLinks(*this, {
                             {QStringLiteral("stURL"), [] { fw::ShowURL(ProductPageAddress); }},
                             {QStringLiteral("stEmail"), [] { fw::ShowURL(SupportAddress); }},
                         });
}

void wAbout::Event_Open()
{
    stVersion->SetText(QStringLiteral("Version ") + ProductVersion);
    stCopyright->SetText(MakerNoticeLine);
    stURL->SetText(ProductPageAddress);
    stEmail->SetText(SupportAddress);
    if (mGlobals::bPelvoroActive)
        stPelvoroInfo->SetText(QStringLiteral("KVZ Pelvoro compatibility is active."));
}

}  // namespace tovanu
