// The default printer, one document at a time.
#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace zarv {

class Printer {
public:
    virtual ~Printer() = default;
    // A fresh document on the default printer, ready for a QPainter. Null, with
    // `error` describing why, when there is no printer to print on. Ending the painter
    // sends the pages; QPrinter::abort() drops them.
    virtual std::unique_ptr<QPrinter> openDocument(QString& error) = 0;
    // Asks the user where to save a PDF file, proposing `suggestedName`; empty when they
    // cancel.
    virtual QString askPdfPath(QWidget* parent, const QString& suggestedName) = 0;
};

}  // namespace zarv
