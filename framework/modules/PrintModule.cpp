#include "framework/modules/ModuleInterfaces.h"

#include <QPrintDialog>
#include <QPrinter>

#include <memory>

class PrintModule final : public QObject, public fw::PrintDialog {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOVANU_PRINT_DIALOG_IID)
    Q_INTERFACES(fw::PrintDialog)

public:
    std::unique_ptr<QPagedPaintDevice> Open(QWidget* parent) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setFullPage(true);
        QPrintDialog dialog(printer.get(), parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return printer;
    }

    QString OutputFile(QPagedPaintDevice* printer) const override
    {
        auto* chosen = static_cast<QPrinter*>(printer);
        return chosen->outputFormat() == QPrinter::PdfFormat ? chosen->outputFileName() : QString();
    }

    bool Failed(QPagedPaintDevice* printer) const override
    {
        return static_cast<QPrinter*>(printer)->printerState() == QPrinter::Error;
    }
};

#include "PrintModule.moc"
