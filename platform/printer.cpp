#include "platform/printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zarv {

std::unique_ptr<QPrinter> QtPrinter::openDocument(QString& error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        error = QStringLiteral("No default printer is set up on this computer.");
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid()) {
        error = QStringLiteral("The printer '%1' is not available.").arg(info.printerName());
        return nullptr;
    }
    printer->setDocName(QStringLiteral("ZARV 2000"));
    return printer;
}

}  // namespace zarv
