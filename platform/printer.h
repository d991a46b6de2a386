// The default printer, one document at a time.
#pragma once

#include <QString>
#include <memory>

class QPrinter;

namespace zarv {

class Printer {
public:
    virtual ~Printer() = default;
    // A fresh document on the default printer, ready for a QPainter. Null, with
    // `error` describing why, when there is no printer to print on. Ending the painter
    // sends the pages; QPrinter::abort() drops them.
    virtual std::unique_ptr<QPrinter> openDocument(QString& error) = 0;
};

class QtPrinter final : public Printer {
public:
    std::unique_ptr<QPrinter> openDocument(QString& error) override;
};

}  // namespace zarv
