#pragma once

#include "Media.h"

#include <QColor>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace fw {

class PrintDialog;

// One printed page's drawing surface. Positions are points from the page's top-left
// corner; a text's position is the base line of its first line. The page is finished
// by Finish, or when the surface goes.
class Graphics {
public:
    // Draws on device, which must outlive the surface when not owned. delivered, when
    // given, is asked after the page has ended whether it reached its printer or file.
    explicit Graphics(QPagedPaintDevice* device, std::unique_ptr<QPagedPaintDevice> owned = {},
                      std::function<bool()> delivered = {});
    ~Graphics();

    // Ends the page and sends it on; false when the printer or file did not take it (the
    // device could not begin a page, reported an error, or the file could not be written
    // whole). Only the first call acts; later ones give the same answer.
    bool Finish();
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
    // Called with the log when the page has been finished and taken by its printer or file.
    void OnFinished(std::function<void(const QStringList&)> done) { m_done = std::move(done); }

private:
    void applyFont();
    std::unique_ptr<QPagedPaintDevice> m_owned;
    std::function<bool()> m_delivered;
    std::optional<bool> m_finished;
    QPainter m_painter;
    QColor m_colour = Qt::black;
    QString m_font = QStringLiteral("Geneva");
    int m_size = 12;
    QStringList m_log;
    std::function<void(const QStringList&)> m_done;
};

// The system's print dialog: one page, or nothing when cancelled.
std::unique_ptr<Graphics> OpenPrinterDialog();

// A page that prints into a PDF file at path, US Letter unless a layout is given; for the
// PDF choice of the dialog and for tests. The file is written whole or not at all: an
// earlier file at path stays until the new one is complete.
std::unique_ptr<Graphics> PdfPage(const QString& path, const std::optional<QPageLayout>& layout = std::nullopt);

// The page for the printer the print dialog gave: a printer that prints into a PDF file
// gets a PdfPage for that file, in the paper size chosen, so that a file that cannot be
// written is known; any other printer is drawn on as it is, and the print module that
// made it says after the page whether it failed.
std::unique_ptr<Graphics> PageForPrinter(std::unique_ptr<QPagedPaintDevice> printer);
// The same with the print module given; tests give a stand-in for a printer in error.
std::unique_ptr<Graphics> PageForPrinter(std::unique_ptr<QPagedPaintDevice> printer, const PrintDialog* module);

}  // namespace fw
