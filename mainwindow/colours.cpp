#include "mainwindow/colours.h"

#include <QApplication>
#include <QPalette>

namespace zarv {

QColor toQColor(Colour stored) {
    const auto v = static_cast<std::uint32_t>(stored);
    if (v & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (v & 0xFF) {
            case 0x0F: return palette.color(QPalette::Button);      // button face
            case 0x10: return palette.color(QPalette::Dark);        // button shadow
            case 0x12: return palette.color(QPalette::ButtonText);  // button text
            case 0x05: return palette.color(QPalette::Base);        // window
            case 0x08: return palette.color(QPalette::Text);        // window text
            default: return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace zarv
