/*
 * Turns stored colour numbers into Qt colours and shades text until it can be read on its
 * background. readableOn measures with contrastRatio, which in turn rests on luminance.
 */
#include "mainwindow/colours.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace zarv {

QColor toQColor(Colour stored) {
    const auto v = static_cast<std::uint32_t>(stored);
    // With the top bit set, the low byte is a system colour index looked up in the current
    // palette; an index not listed gets the window colour. Otherwise red is the lowest byte:
    // 0x00FF8000 becomes red 0, green 128, blue 255.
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

namespace {

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
           0.0722 * channel(c.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& back) {
    // Near 0.18 black and white contrast about equally, (0.18 + 0.05) / 0.05 = 4.6 against 1.05 /
    // 0.23 = 4.57, so the chosen end can always reach 4.5.
    const QColor towards = luminance(back) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    QColor c = text;
    // Each step blends from the original text, so step 20 lands on pure black or white; text
    // already at 4.5 returns unchanged.
    for (int step = 1; step <= 20 && contrastRatio(c, back) < 4.5; ++step) {
        const double t = step / 20.0;
        c = QColor::fromRgbF(static_cast<float>(text.redF() + (towards.redF() - text.redF()) * t),
                             static_cast<float>(text.greenF() + (towards.greenF() - text.greenF()) * t),
                             static_cast<float>(text.blueF() + (towards.blueF() - text.blueF()) * t));
    }
    return c;
}

}  // namespace zarv
