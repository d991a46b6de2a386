#include "mainwindow/tray_tip.h"

#include "core/codepage.h"

namespace zarv {

std::string trayTip(const std::string& caption) {
    const std::string beforeNul = caption.substr(0, caption.find('\0'));
    return utf8Left(beforeNul, kTrayTipMaxCharacters);
}

}  // namespace zarv
