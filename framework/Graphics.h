#pragma once

#include "Media.h"

#include <QColor>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace fw {

// One printed page's drawing surface. Positions are points from the page's top-left
// corner; a text's position is the base line of its first line. The page is finished
// when the surface goes.
class Graphics {
public:
    // Draws on device, which must outlive the surface when not owned.
    explicit Graphics(QPagedPaintDevice* device, std::unique_ptr<QPagedPaintDevice> owned = {});
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    QColor ForeColor() const { return m_colour; }
    void SetForeColor(const QColor& colour);
    QString TextFont() const { return m_font; }
    void SetTextFont(const QString& family);
    int TextSize() const { return m_size; }
    void SetTextSize(int points);

    // Starts a new line at each line end of the text; no wrapping.
    void DrawString(const QString& text, double left, double top);
    // The whole picture at its natural size, one pixel to a point; a missing one draws nothing.
    void DrawPicture(const PictureRef& picture, double left, double top);

    // What was drawn, one line an operation, for tests and for whoever wants a record:
    // "string 50,200 Geneva 18 #000000 <text>" or "picture 50,100 <name> 300x80".
    const QStringList& Log() const { return m_log; }
    // Called with the log when the page is finished.
    void OnFinished(std::function<void(const QStringList&)> done) { m_done = std::move(done); }

private:
    void applyFont();
    std::unique_ptr<QPagedPaintDevice> m_owned;
    QPainter m_painter;
    QColor m_colour = Qt::black;
    QString m_font = QStringLiteral("Geneva");
    int m_size = 12;
    QStringList m_log;
    std::function<void(const QStringList&)> m_done;
};

// The system's print dialog: one page, or nothing when cancelled.
std::unique_ptr<Graphics> OpenPrinterDialog();

// A page that prints into a PDF file at path, US Letter; for the PDF choice of the
// dialog and for tests.
std::unique_ptr<Graphics> PdfPage(const QString& path);

}  // namespace fw
