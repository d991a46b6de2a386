#include "forms/fonts.h"

#include <cmath>

namespace zarv::forms {

const std::vector<FaceEntry>& faceTable() {
    // Liberation Sans and Serif share Arial's and Times New Roman's letter widths.
    // "Small Fonts" is a narrow face designed for 6 and 7 points; at those sizes the
    // narrow Liberation face takes about as much room and stays readable.
    static const std::vector<FaceEntry> table = {
        {Face::MsSansSerif,
         "MS Sans Serif",
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
          QStringLiteral("Sans Serif")},
         QFont::Unstretched},
        {Face::SmallFonts,
         "Small Fonts",
         {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans"),
          QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Sans Serif")},
         QFont::Condensed},
        {Face::Arial,
         "Arial",
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
          QStringLiteral("Sans Serif")},
         QFont::Unstretched},
        {Face::TimesNewRoman,
         "Times New Roman",
         {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
          QStringLiteral("Serif")},
         QFont::Unstretched},
    };
    return table;
}

Face faceNamed(std::string_view designName) {
    for (const FaceEntry& e : faceTable())
        if (designName == e.designName)
            return e.face;
    return Face::MsSansSerif;
}

int pixelSizeFor(double points) {
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

QFont formFont(Face face, double points, unsigned style) {
    const FaceEntry& entry = faceTable()[static_cast<std::size_t>(face)];
    QFont font(entry.families.front());
    font.setFamilies(entry.families);
    font.setStyleHint(face == Face::TimesNewRoman ? QFont::Serif : QFont::SansSerif);
    font.setPixelSize(pixelSizeFor(points));
    // The face's own width, said outright: asked for the normal width, a narrow face is
    // widened; asked for "any" width, a font can come back narrowed from Qt's cache.
    font.setStretch(entry.stretch);
    font.setBold((style & kBold) != 0);
    font.setItalic((style & kItalic) != 0);
    font.setUnderline((style & kUnderline) != 0);
    return font;
}

QFont formFont(std::string_view designName, double points, unsigned style) {
    return formFont(faceNamed(designName), points, style);
}

}  // namespace zarv::forms
