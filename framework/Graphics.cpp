#include "Graphics.h"

#include "Modules.h"
#include "Outside.h"
#include "modules/ModuleInterfaces.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>

namespace fw {

Graphics::Graphics(QPagedPaintDevice* device, std::unique_ptr<QPagedPaintDevice> owned, std::function<bool()> delivered)
    : m_owned(std::move(owned)), m_delivered(std::move(delivered))
{
    // A printer or file that cannot take a page: nothing is drawn, and Finish says so.
    if (!m_painter.begin(device))
        return;
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    // One unit a point, from the paper's top-left corner.
    m_painter.scale(device->logicalDpiX() / 72.0, device->logicalDpiY() / 72.0);
    const QRectF printable = device->pageLayout().paintRectPoints();
    m_painter.translate(-printable.left(), -printable.top());
    // Nothing lands beyond the paper, on any device: an over-long line ends at its edge.
    m_painter.setClipRect(QRectF(QPointF(0, 0), device->pageLayout().fullRectPoints().size()));
    applyFont();
}

Graphics::~Graphics()
{
    Finish();
    // The device goes before what it wrote into (see PdfPage).
    m_owned.reset();
}

bool Graphics::Finish()
{
    if (m_finished)
        return *m_finished;
    bool taken = m_painter.isActive() && m_painter.end();
    // Asked only of a page that ended: a file is then kept, and otherwise never written.
    if (taken && m_delivered)
        taken = m_delivered();
    m_finished = taken;
    if (taken && m_done)
        m_done(m_log);
    return taken;
}

void Graphics::SetForeColor(const QColor& colour)
{
    m_colour = colour;
}

void Graphics::SetTextFont(const QString& family)
{
    m_font = family;
    applyFont();
}

void Graphics::SetTextSize(int points)
{
    m_size = points;
    applyFont();
}

void Graphics::applyFont()
{
    if (!m_painter.isActive())
        return;
    QFont font(m_font);
    // A font's point size is resolved at the device's resolution and would then be scaled
    // again by the painter's point transform; one pixel of the painter is one point here.
    font.setPixelSize(m_size > 0 ? m_size : 12);
    m_painter.setFont(font);
}

void Graphics::DrawString(const QString& text, double left, double top)
{
    m_log << QStringLiteral("string %1,%2 %3 %4 %5 %6")
                 .arg(left)
                 .arg(top)
                 .arg(m_font)
                 .arg(m_size)
                 .arg(m_colour.name(), text);
    if (!m_painter.isActive())
        return;
    m_painter.setPen(m_colour);
    // Each line is drawn as it stands: the text is plain, never markup, and is not wrapped.
    const QStringList lines = text.split(QLatin1Char('\n'));
    double baseline = top;
    for (const QString& line : lines) {
        m_painter.drawText(QPointF(left, baseline), line);
        baseline += m_size * 1.2;
    }
}

void Graphics::DrawPicture(const PictureRef& picture, double left, double top)
{
    if (!picture)
        return;
    const QImage& image = picture.get()->Image();
    m_log << QStringLiteral("picture %1,%2 %3 %4x%5")
                 .arg(left)
                 .arg(top)
                 .arg(picture.get()->Name())
                 .arg(image.width())
                 .arg(image.height());
    if (m_painter.isActive())
        m_painter.drawImage(QRectF(left, top, image.width(), image.height()), image);
}

std::unique_ptr<Graphics> OpenPrinterDialog()
{
    return outside().OpenPrinterDialog();
}

std::unique_ptr<Graphics> PdfPage(const QString& path, const std::optional<QPageLayout>& layout)
{
    // Written through a save file: a write that fails (a full disk) is known when the page
    // ends, and leaves neither an empty nor a cut-off file behind.
    auto file = std::make_shared<QSaveFile>(path);
    file->open(QIODevice::WriteOnly);
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setPageLayout(
        layout ? QPageLayout(layout->pageSize(), layout->orientation(), QMarginsF(0, 0, 0, 0))
               : QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer->setResolution(300);
    writer->setCreator(QStringLiteral("Tovanu"));
    QPagedPaintDevice* device = writer.get();
    return std::make_unique<Graphics>(device, std::move(writer), [file] { return file->isOpen() && file->commit(); });
}

std::unique_ptr<Graphics> PageForPrinter(std::unique_ptr<QPagedPaintDevice> printer)
{
    if (!printer)
        return nullptr;
    // The printer came from the print module's dialog, so the module is there to ask.
    return PageForPrinter(std::move(printer), Module<PrintDialog>("tovanu_print"));
}

std::unique_ptr<Graphics> PageForPrinter(std::unique_ptr<QPagedPaintDevice> printer, const PrintDialog* module)
{
    if (!printer)
        return nullptr;
    const QString file = module ? module->OutputFile(printer.get()) : QString();
    if (!file.isEmpty())
        return PdfPage(file, printer->pageLayout());
    QPagedPaintDevice* device = printer.get();
    return std::make_unique<Graphics>(device, std::move(printer),
                                      [module, device] { return !module || !module->Failed(device); });
}

}  // namespace fw
