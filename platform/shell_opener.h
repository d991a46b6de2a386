// Opening a web page or a mail address with the desktop's default handler.
#pragma once

#include <QString>

#include "ports/shell_opener.h"

namespace zarv {

class QtShellOpener final : public ShellOpener {
public:
    bool open(const QString& address) override;
};

}  // namespace zarv
