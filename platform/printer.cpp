/*
 * Opens a QPrinter for one document, on the default printer or as a PDF file. openDocumentOrPdf()
 * drives the path: it tries the printer first, puts the printer's trouble to the user as a
 * question, and only after a Yes asks for a file. It works through the Printer and MessageBoxes
 * interfaces, so it does not depend on QtPrinter.
 */
#include "platform/printer.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "ports/message_box.h"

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

QString QtPrinter::askPdfPath(QWidget* parent, const QString& suggestedName) {
    // The user's documents folder, or their home where there is none; never the folder
    // ZARV happens to run in.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that was never created, so its existence is checked as well.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = suggestedName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));  // "GMT / UTC" is no folder
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save as PDF"),
                                                QDir(folder).filePath(name),
                                                QStringLiteral("PDF files (*.pdf)"));
    // An empty path means the dialog was cancelled and must stay empty; otherwise "times" becomes
    // "times.pdf", while "times.PDF" is kept.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    return path;
}

QString pdfOffer(const QString& printerError) {
    return printerError + QStringLiteral(" Would you like to save it as a PDF file instead?");
}

std::unique_ptr<QPrinter> openDocumentOrPdf(Printer& printer, MessageBoxes& messages,
                                            QWidget* parent, const QString& suggestedName,
                                            QString& error) {
    std::unique_ptr<QPrinter> document = printer.openDocument(error);
    if (document)
        return document;
    // pdfOffer() puts this text before its question, so it must not be empty.
    if (error.isEmpty())
        error = QStringLiteral("No printer is available.");
    if (messages.ask(parent, pdfOffer(error), MessageBoxes::Buttons::YesNo,
                     MessageBoxes::Icon::Question, QString()) != MessageBoxes::Answer::Yes) {
        error.clear();
        return nullptr;
    }
    const QString path = printer.askPdfPath(parent, suggestedName);
    // The user has seen the printer's trouble by now: a cancelled file dialog returns null with an
    // empty error, just like a No above.
    error.clear();
    if (path.isEmpty())
        return nullptr;
    document = std::make_unique<QPrinter>(QPrinter::HighResolution);
    document->setOutputFormat(QPrinter::PdfFormat);
    document->setOutputFileName(path);
    document->setDocName(QStringLiteral("ZARV 2000"));
    return document;
}

}  // namespace zarv
