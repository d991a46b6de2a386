// The reminder's pictures, drawn at any device pixel ratio so they stay crisp: the
// exclamation in front, the ringing alarm clock it uncovers when it flashes off, and the
// pictures of the two buttons. Sizes are logical pixels; outside the shapes the pictures
// are transparent.
#pragma once

#include <QImage>

namespace zarv {

constexpr int kReminderPictureSize = 32;  // ExclaimPic and Image1: 480 twips
constexpr int kButtonPictureSize = 26;    // on the two buttons

// A yellow warning triangle with a black exclamation mark.
QImage exclamationPicture(qreal devicePixelRatio);
// A red alarm clock with two bells, ringing.
QImage ringingClockPicture(qreal devicePixelRatio);
// A red octagonal stop sign with a white bar: "Stop Alarm".
QImage stopPicture(qreal devicePixelRatio);
// A small clock face with its first five minutes marked: "5 Minutes More".
QImage snoozePicture(qreal devicePixelRatio);

}  // namespace zarv
