// Opening a web page or a mail address with the desktop's default handler.
#pragma once

#include <QString>

namespace zarv {

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // Hands `address` (an "https:" page or a "mailto:" address built by the program
    // itself) to the desktop's default handler. False when nothing could open it.
    virtual bool open(const QString& address) = 0;
};

}  // namespace zarv
