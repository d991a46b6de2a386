// The one table of the program's type faces: the face names its windows are designed in,
// and the installed face that stands in for each on Linux.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

namespace zarv::forms {

enum class Face { MsSansSerif, SmallFonts, Arial, TimesNewRoman };

// Style bits, combined with |.
enum FontStyle : unsigned { kPlain = 0, kBold = 1u, kItalic = 2u, kUnderline = 4u };

struct FaceEntry {
    Face face;
    const char* designName;  // as a window's design names it: "Small Fonts"
    QStringList families;    // installed faces, best first; the last ones are fallbacks
    int stretch;             // the first face's own width: QFont::Condensed for a narrow one
};

// Every face, in the order of Face.
const std::vector<FaceEntry>& faceTable();

// The face a design name stands for; an unknown name is the default "MS Sans Serif".
Face faceNamed(std::string_view designName);

// Design sizes are points at 96 dots per inch: 6.75 points are 9 pixels, 8.25 are 11.
// The font has that pixel size whatever the screen's resolution, as the twips of the
// layout do.
int pixelSizeFor(double points);

QFont formFont(Face face, double points, unsigned style = kPlain);
QFont formFont(std::string_view designName, double points, unsigned style = kPlain);

}  // namespace zarv::forms
