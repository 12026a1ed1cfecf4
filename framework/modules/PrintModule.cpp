#include "framework/modules/ModuleInterfaces.h"

#include <QPrintDialog>
#include <QPrinter>

#include <memory>

class PrintModule final : public QObject, public fw::PrintDialog {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOVANU_PRINT_DIALOG_IID)
    Q_INTERFACES(fw::PrintDialog)

public:
    QPagedPaintDevice* Open(QWidget* parent) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setFullPage(true);
        QPrintDialog dialog(printer.get(), parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return printer.release();
    }
};

#include "PrintModule.moc"
