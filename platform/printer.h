// The default printer, one document at a time; where there is none, a PDF file the user
// chooses instead.
#pragma once

#include <QString>
#include <memory>

#include "ports/printer.h"

class QPrinter;
class QWidget;

namespace zarv {

class MessageBoxes;

class QtPrinter final : public Printer {
public:
    std::unique_ptr<QPrinter> openDocument(QString& error) override;
    QString askPdfPath(QWidget* parent, const QString& suggestedName) override;
};

// A document on the default printer or, where none can be used, after the user has
// accepted the offer, in a PDF file of their choosing. Null when neither: `error` says
// why, and is empty when the user turned the offer down.
std::unique_ptr<QPrinter> openDocumentOrPdf(Printer& printer, MessageBoxes& messages,
                                            QWidget* parent, const QString& suggestedName,
                                            QString& error);

// The question that offers the PDF file: the printer's trouble, then the offer.
QString pdfOffer(const QString& printerError);

}  // namespace zarv
