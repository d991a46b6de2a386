// The three built-in dial pictures, drawn at any device pixel ratio so they stay crisp.
#pragma once

#include <QImage>
#include <string>

#include "core/face_style.h"

namespace zarv {

// A 61 x 59 logical-pixel dial: a round face with twelve hour marks, a centre dot and the
// word ZARV above the centre. Outside the round face the picture is transparent.
QImage makeDial(Dial kind, qreal devicePixelRatio);

// The program's icon: the white dial with its hands at ten past ten, square, `pixels`
// wide, drawn for that size (fewer marks and no lettering where they would only blur).
QImage makeProgramIcon(int pixels);

// The custom dial picture in the program folder `folder` ("ccf.cf"); a null image when it is
// missing, larger than 16 MB or not a picture, and then `why` (when given) says which, in
// words for the user. A pipe or device put there is never waited on.
QImage readCustomDial(const std::string& folder, std::string* why = nullptr);

}  // namespace zarv
