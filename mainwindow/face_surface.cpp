#include "mainwindow/face_surface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "forms/access.h"
#include "mainwindow/colours.h"

namespace zarv {

FaceSurface::FaceSurface(qreal devicePixelRatio)
    : image_(qRound(kWidth * devicePixelRatio), qRound(kHeight * devicePixelRatio),
             QImage::Format_RGB32) {
    image_.setDevicePixelRatio(devicePixelRatio);
    handPixels_ = sharedHandPixels(image_);
    clear();
}

void FaceSurface::setDial(const QImage& dial) {
    drawn_.known = false;
    dial_ = dial;
    clear();
}

void FaceSurface::clear() {
    drawn_.known = false;
    QPainter p(&image_);
    clearWith(p);
}

void FaceSurface::clearWith(QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(-1, -1, kWidth + 2, kHeight + 2), background_);  // every device pixel
    changed_ = QRect(0, 0, kWidth, kHeight);
    if (dial_.isNull())
        return;
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn at its natural size from the top left, as a picture box shows its picture.
    const QSizeF natural = QSizeF(dial_.size()) / dial_.devicePixelRatio();
    p.drawImage(QRectF(QPointF(0, 0), natural), dial_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QPointF FaceSurface::toPixel(double x, double y) {
    // The grid's edges are the outer pixel rows; its centre is the middle pixel.
    const double cx = (kWidth - 1) / 2.0;
    const double cy = (kHeight - 1) / 2.0;
    return {cx + x * cx / 16.0, cy - y * cy / 16.0};
}

QRect FaceSurface::handBounds(HandPoint end) {
    // The line's box, widened by the pen (2 pixels at most) and the rasteriser's rounding.
    constexpr int kMargin = 2;
    const QPointF a = toPixel(0, 0);
    const QPointF b = toPixel(end.x, end.y);
    const int left = static_cast<int>(std::floor(std::min(a.x(), b.x()))) - kMargin;
    const int top = static_cast<int>(std::floor(std::min(a.y(), b.y()))) - kMargin;
    const int right = static_cast<int>(std::ceil(std::max(a.x(), b.x()))) + kMargin;
    const int bottom = static_cast<int>(std::ceil(std::max(a.y(), b.y()))) + kMargin;
    return QRect(QPoint(left, top), QPoint(right, bottom)) & QRect(0, 0, kWidth, kHeight);
}

void FaceSurface::drawHand(HandPoint end, Colour colour) {
    drawn_.known = false;
    QPainter p(&image_);
    lineWith(p, end, toQColor(colour), 2, false);
}

void FaceSurface::drawSecondHand(HandPoint end, Colour colour) {
    drawn_.known = false;
    QPainter p(&image_);
    lineWith(p, end, toQColor(colour), 1, true);
}

bool FaceSurface::drawTick(const std::vector<FaceOp>& ops, int face, Colour handColour,
                           Colour secondHandColour) {
    auto mine = [face](const FaceOp& op) {
        return op.face == face || op.face == FaceOp::kAllFaces;
    };
    std::vector<const FaceOp*>& own = own_;  // kept: no allocation on a tick
    own.clear();
    for (const FaceOp& op : ops)
        if (mine(op)) own.push_back(&op);
    if (own.empty()) return false;
    if (redrawBySecondHand(own, handColour, secondHandColour)) return true;
    // Most ticks: the old second hand off and the new one on, both by exclusive-or,
    // pixel by pixel as the painter flips them, without a painter.
    const bool secondHandsOnly = std::all_of(own.begin(), own.end(), [](const FaceOp* op) {
        return op->kind == FaceOp::SecondHand;
    });
    if (secondHandsOnly && own.size() <= 2) {
        flipSecondHands(&own[0]->end, own.size() == 2 ? &own[1]->end : nullptr,
                        secondHandColour);
        rememberDrawn(own, handColour, secondHandColour);
        return true;
    }
    // What reaches the screen is what differs: a redraw mostly draws the same hands again,
    // and a hand's box holds many pixels the hand does not touch. Pixels can differ only
    // where this tick draws.
    QRect drawn;
    for (const FaceOp& op : ops) {
        if (!mine(op)) continue;
        const bool clears = op.kind == FaceOp::ClearAll || op.kind == FaceOp::ClearOne;
        drawn |= clears ? QRect(0, 0, kWidth, kHeight) : handBounds(op.end);
    }
    if (drawn.isEmpty()) return false;
    const QRect area = deviceRect(drawn);
    if (before_.size() != image_.size()) before_ = QImage(image_.size(), image_.format());
    const auto areaBytes = static_cast<std::size_t>(area.width()) * 4u;
    const auto line = static_cast<std::size_t>(image_.bytesPerLine());
    uchar* to = before_.bits();
    const uchar* from = image_.constBits();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * line + area.left() * 4u;
        std::memcpy(to + at, from + at, areaBytes);
    }
    const QRect changedBefore = changed_;

    const QColor second = toQColor(secondHandColour);
    {
        QPainter p(&image_);
        const QColor hand = toQColor(handColour);
        for (const FaceOp& op : ops) {
            if (!mine(op)) continue;
            switch (op.kind) {
                case FaceOp::ClearAll:
                case FaceOp::ClearOne: clearWith(p); break;
                case FaceOp::HourHand:
                case FaceOp::MinuteHand: lineWith(p, op.end, hand, 2, false); break;
                case FaceOp::SecondHand: lineWith(p, op.end, second, 1, true); break;
            }
        }
    }
    changed_ = changedBefore | changedSince(before_, area);
    rememberDrawn(own, handColour, secondHandColour);
    return true;
}

namespace {

bool isClear(const FaceOp& op) {
    return op.kind == FaceOp::ClearAll || op.kind == FaceOp::ClearOne;
}

}  // namespace

void FaceSurface::rememberDrawn(const std::vector<const FaceOp*>& mine, Colour handColour,
                                Colour secondHandColour) {
    // A full redraw: clear, hour, minute, perhaps a second hand.
    if (mine.size() >= 3 && isClear(*mine[0]) && mine[1]->kind == FaceOp::HourHand &&
        mine[2]->kind == FaceOp::MinuteHand &&
        (mine.size() == 3 || (mine.size() == 4 && mine[3]->kind == FaceOp::SecondHand))) {
        drawn_ = {true,         mine[1]->end,     mine[2]->end, handColour, secondHandColour,
                  mine.size() == 4, mine.size() == 4 ? mine[3]->end : HandPoint{}};
        return;
    }
    // Second hands only: each one takes a hand off where it lies, or puts one on.
    const bool secondHandsOnly = std::all_of(mine.begin(), mine.end(), [](const FaceOp* op) {
        return op->kind == FaceOp::SecondHand;
    });
    if (!drawn_.known || !secondHandsOnly || secondHandColour != drawn_.secondHandColour) {
        drawn_.known = false;
        return;
    }
    for (const FaceOp* op : mine) {
        if (drawn_.hasSecond && op->end == drawn_.second) {
            drawn_.hasSecond = false;
        } else if (!drawn_.hasSecond) {
            drawn_.hasSecond = true;
            drawn_.second = op->end;
        } else {
            drawn_.known = false;  // two second hands: not a state worth following
            return;
        }
    }
}

bool FaceSurface::redrawBySecondHand(const std::vector<const FaceOp*>& mine, Colour handColour,
                                     Colour secondHandColour) {
    // The redraw of a face whose hour and minute hands stay: the dial, the same two
    // hands and a second hand by exclusive-or. The picture differs from the one it holds
    // only by the old second hand and the new one, so flipping both gives the same
    // pixels as painting it all again.
    if (!drawn_.known || mine.size() != 4 || !isClear(*mine[0]) ||
        mine[1]->kind != FaceOp::HourHand || mine[2]->kind != FaceOp::MinuteHand ||
        mine[3]->kind != FaceOp::SecondHand || !(mine[1]->end == drawn_.hour) ||
        !(mine[2]->end == drawn_.minute) || handColour != drawn_.handColour ||
        secondHandColour != drawn_.secondHandColour)
        return false;
    const HandPoint next = mine[3]->end;
    flipSecondHands(drawn_.hasSecond ? &drawn_.second : nullptr, &next, secondHandColour);
    drawn_.hasSecond = true;
    drawn_.second = next;
    return true;
}

struct FaceSurface::HandPixelTable {
    static constexpr int kReach = 13;  // the second hand's length on the grid
    std::array<std::vector<int>, (2 * kReach + 1) * (2 * kReach + 1)> byEnd;

    static bool inReach(HandPoint end) {
        return std::abs(end.x) <= kReach && std::abs(end.y) <= kReach;
    }
    std::vector<int>& at(HandPoint end) {
        return byEnd[static_cast<std::size_t>((end.x + kReach) * (2 * kReach + 1) + end.y +
                                              kReach)];
    }
    static void learn(const QImage& like, HandPoint end, std::vector<int>& into);
};

void FaceSurface::HandPixelTable::learn(const QImage& like, HandPoint end,
                                        std::vector<int>& into) {
    QImage scratch(like.size(), like.format());
    scratch.setDevicePixelRatio(like.devicePixelRatio());
    scratch.fill(0);
    {
        QPainter p(&scratch);
        strokeLine(p, end, Qt::white, 1, true);
    }
    into.clear();
    const auto* pixels = reinterpret_cast<const QRgb*>(scratch.constBits());
    const int count = scratch.width() * scratch.height();
    for (int i = 0; i < count; ++i)
        if (pixels[i] & 0xFFFFFFu) into.push_back(i);
}

std::shared_ptr<FaceSurface::HandPixelTable> FaceSurface::sharedHandPixels(const QImage& like) {
    // Seven faces tick on the same second hand: one table learnt once serves them all.
    // It is learnt whole at the start, while the window is being built, so the ticks
    // that follow find every hand ready.
    static std::vector<std::pair<qreal, std::weak_ptr<HandPixelTable>>> tables;
    const qreal dpr = like.devicePixelRatio();
    for (auto& [ratio, table] : tables)
        if (ratio == dpr)
            if (auto alive = table.lock()) return alive;
    auto table = std::make_shared<HandPixelTable>();
    for (int second = 0; second < 60; ++second) {
        const HandPoint end = secondHandEnd(second);
        if (HandPixelTable::inReach(end)) HandPixelTable::learn(like, end, table->at(end));
    }
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [&](const auto& t) { return t.first == dpr || t.second.expired(); }),
                 tables.end());
    tables.emplace_back(dpr, table);
    return table;
}

void FaceSurface::flipSecondHands(const HandPoint* first, const HandPoint* second,
                                  Colour colour) {
    // An exclusive-or hand flips its pixels; a pixel under both hands is flipped twice and
    // stays, so only the pixels that really change count towards what is sent.
    const QRgb flip = toQColor(colour).rgb() & 0xFFFFFFu;
    static const std::vector<int> none;
    const std::vector<int>* a = first ? &secondHandPixels(*first) : &none;
    std::vector<int> farCopy;  // both ends beyond the table share one scratch list
    if (a == &farHandPixels_) a = &(farCopy = farHandPixels_);
    const std::vector<int>& b = second ? secondHandPixels(*second) : none;
    auto* pixels = reinterpret_cast<QRgb*>(image_.bits());
    const int width = image_.width();
    int left = width, top = image_.height(), right = -1, bottom = -1;
    auto flipAt = [&](int at) {
        pixels[at] ^= flip;
        const int x = at % width, y = at / width;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    // Both lists are in picture order.
    std::size_t i = 0, j = 0;
    while (i < a->size() || j < b.size()) {
        if (j == b.size() || (i < a->size() && (*a)[i] < b[j])) {
            flipAt((*a)[i++]);
        } else if (i == a->size() || b[j] < (*a)[i]) {
            flipAt(b[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    if (flip != 0 && right >= 0) changed_ |= logicalRect(left, top, right, bottom);
}

const std::vector<int>& FaceSurface::secondHandPixels(HandPoint end) {
    if (!HandPixelTable::inReach(end)) {
        HandPixelTable::learn(image_, end, farHandPixels_);
        return farHandPixels_;
    }
    std::vector<int>& flipped = handPixels_->at(end);
    if (flipped.empty()) HandPixelTable::learn(image_, end, flipped);
    return flipped;
}

QRect FaceSurface::deviceRect(const QRect& logical) const {
    const qreal dpr = image_.devicePixelRatio();
    const QPoint topLeft(static_cast<int>(std::floor(logical.left() * dpr)),
                         static_cast<int>(std::floor(logical.top() * dpr)));
    const QPoint bottomRight(static_cast<int>(std::ceil((logical.right() + 1) * dpr)) - 1,
                             static_cast<int>(std::ceil((logical.bottom() + 1) * dpr)) - 1);
    return QRect(topLeft, bottomRight) & image_.rect();
}

QRect FaceSurface::changedSince(const QImage& before, const QRect& area) const {
    // The box of the device pixels that differ within `area`, widened to whole logical
    // pixels.
    int left = area.right() + 1, right = -1, top = -1, bottom = -1;
    const auto areaBytes = static_cast<std::size_t>(area.width()) * 4u;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        if (std::memcmp(now + area.left(), was + area.left(), areaBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int x = area.left();
        while (now[x] == was[x]) ++x;
        left = std::min(left, x);
        x = area.right();
        while (now[x] == was[x]) --x;
        right = std::max(right, x);
    }
    if (top < 0) return QRect();
    return logicalRect(left, top, right, bottom);
}

QRect FaceSurface::logicalRect(int left, int top, int right, int bottom) const {
    // Device pixels, widened to whole logical pixels.
    const qreal dpr = image_.devicePixelRatio();
    const QPoint topLeft(static_cast<int>(std::floor(left / dpr)),
                         static_cast<int>(std::floor(top / dpr)));
    const QPoint bottomRight(static_cast<int>(std::ceil((right + 1) / dpr)) - 1,
                             static_cast<int>(std::ceil((bottom + 1) / dpr)) - 1);
    return QRect(topLeft, bottomRight);
}

void FaceSurface::lineWith(QPainter& p, HandPoint end, const QColor& colour, int width,
                           bool exclusiveOr) {
    strokeLine(p, end, colour, width, exclusiveOr);
    changed_ |= handBounds(end);
}

void FaceSurface::strokeLine(QPainter& p, HandPoint end, const QColor& colour, int width,
                             bool exclusiveOr) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(exclusiveOr ? QPainter::RasterOp_SourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
    QPen pen(colour);
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(toPixel(0, 0), toPixel(end.x, end.y));
}

QRect FaceSurface::takeChanged() {
    return std::exchange(changed_, QRect());
}

// ---------------------------------------------------------------------------------------
FaceWidget::FaceWidget(QWidget* parent) : QWidget(parent), surface_(parent->devicePixelRatioF()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FaceWidget::setDial(const QImage& dial) {
    dial_ = dial;
    surface_.setDial(dial);
    repaintAll();
}

void FaceWidget::setBackground(const QColor& colour) {
    surface_.setBackground(colour);
}

void FaceWidget::repaintAll() {
    surface_.takeChanged();
    update();
}

void FaceWidget::paintEvent(QPaintEvent*) {
    // Only the part asked for reaches the screen: the painter is clipped to it.
    QPainter p(this);
    p.drawImage(QPointF(0, 0), surface_.image());
    forms::drawFocusRing(p, this);
}

}  // namespace zarv
