#include "framework/modules/ModuleEntries.h"

#include <type_traits>

#include <QPrintDialog>
#include <QPrinter>

#include <memory>

extern "C" Q_DECL_EXPORT QPagedPaintDevice* tovanu_open_print_dialog(QWidget* parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer.release();
}

extern "C" Q_DECL_EXPORT QString tovanu_printer_file(QPagedPaintDevice* printer)
{
    auto* chosen = static_cast<QPrinter*>(printer);
    return chosen->outputFormat() == QPrinter::PdfFormat ? chosen->outputFileName() : QString();
}

extern "C" Q_DECL_EXPORT bool tovanu_printer_failed(QPagedPaintDevice* printer)
{
    return static_cast<QPrinter*>(printer)->printerState() == QPrinter::Error;
}

static_assert(std::is_same_v<decltype(&tovanu_open_print_dialog), TovanuOpenPrintDialog>);
static_assert(std::is_same_v<decltype(&tovanu_printer_file), TovanuPrinterFile>);
static_assert(std::is_same_v<decltype(&tovanu_printer_failed), TovanuPrinterFailed>);
