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

static_assert(std::is_same_v<decltype(&tovanu_open_print_dialog), TovanuOpenPrintDialog>);
