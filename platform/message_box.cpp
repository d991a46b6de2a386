/*
 * Shows a modal Qt message box for one question: ask() turns the program's own button set and icon
 * into Qt's, waits for the user, and turns the pressed button back into an Answer.
 */
#include "platform/message_box.h"

#include <QMessageBox>

namespace zarv {

MessageBoxes::Answer QtMessageBoxes::ask(QWidget* parent, const QString& text, Buttons buttons,
                                         Icon icon, const QString& title) {
    QMessageBox box(parent);
    // Callers may pass an empty title, as openDocumentOrPdf() does with QString(), and get
    // kProgramTitle.
    box.setWindowTitle(title.isEmpty() ? kProgramTitle : title);
    box.setText(text);
    switch (icon) {
        case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::None: break;
    }
    switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case Buttons::RetryCancel:
            box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
            break;
    }
    // exec() blocks until the box closes and returns the standard button's value. Ok is the one
    // offered button without a case, so the default stands for it.
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Retry: return Answer::Retry;
        default: return Answer::Ok;
    }
}

}  // namespace zarv
