// Modal questions and notices.
#pragma once

#include <QString>

class QWidget;

namespace zarv {

class MessageBoxes {
public:
    enum class Icon { None, Stop, Question, Exclamation, Information };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~MessageBoxes() = default;
    // A title that is empty becomes the program's title.
    virtual Answer ask(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                       const QString& title) = 0;
};

inline const QString kProgramTitle = QStringLiteral("ZARV 2000");

}  // namespace zarv
