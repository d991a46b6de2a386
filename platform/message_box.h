// Modal questions and notices.
#pragma once

#include <QString>

#include "ports/message_box.h"

class QWidget;

namespace zarv {

// Keeps no state: ask() builds a fresh box for every call and destroys it on return.
class QtMessageBoxes final : public MessageBoxes {
public:
    Answer ask(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
               const QString& title) override;
};

}  // namespace zarv
