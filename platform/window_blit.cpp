/*
 * Copies rectangles of an already painted image into a widget's X11 window with xcb image
 * requests, so the pixels arrive without a toolkit repaint. `put` is the way in: it turns down
 * images that cannot be copied unchanged, has `prepare` check the native window, takes the
 * widget's visible area from the cache behind `coverOf`, and passes the rectangles to `send`.
 * Requests may wait in xcb's queue until `flush`, so several puts can leave together. The tree
 * watcher empties the cover cache, while the native window is checked again only when its id
 * changes.
 */
#include "platform/window_blit.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstring>

#include "platform/x11_connection.h"

// The one call needed from the X library, which the toolkit already uses; its header
// would bring in macros that clash with the toolkit's names.
extern "C" int XFlush(Display* display);

namespace zarv {
namespace {

// True colour with 8 bits per channel in the order QImage::Format_RGB32 keeps them.
bool rgb32Visual(const xcb_setup_t* setup, xcb_visualid_t visual, std::uint8_t depth) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths)) {
            // The depth must match as well as the visual, because the image request later names
            // the window's depth.
            if (depths.data->depth != depth)
                continue;
            for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != visual)
                    continue;
                // These masks describe a pixel as 0x00RRGGBB, so a 10-bit-per-channel visual fails
                // here and the caller falls back to repainting.
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       v.data->red_mask == 0xFF0000u && v.data->green_mask == 0xFF00u &&
                       v.data->blue_mask == 0xFFu;
            }
        }
    }
    return false;
}

// A server may pack depth 24 into 3 bytes per pixel. Requiring 32 bits for both the pixel and the
// row padding means a row is exactly width * 4 bytes, which is the layout `send` builds.
bool thirtyTwoBitPixels(const xcb_setup_t* setup, std::uint8_t depth) {
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    return false;
}

}  // namespace

WindowBlitter::WindowBlitter(QWidget* window)
    : window_(window), watch_(window, [this] { covers_.clear(); }) {}

const WindowBlitter::Cover& WindowBlitter::coverOf(QWidget* widget) {
    auto it = covers_.find(widget);
    if (it == covers_.end()) {
        Cover c;
        c.origin = widget->mapTo(window_, QPoint(0, 0));
        c.uncovered = uncovered(widget, widget->rect(), &c.underSeeThrough);
        // One rectangle or none, with nothing see-through, takes the short path in `put`. A fully
        // covered widget gets an empty rectangle here, so `send` has nothing to do and still
        // reports success.
        if (c.uncovered.rectCount() <= 1 && c.underSeeThrough.isEmpty())
            c.plain = c.uncovered.boundingRect();
        // The reference handed back points into the map and lasts only until the watcher clears
        // it, so callers must not keep it.
        it = covers_.emplace(widget, std::move(c)).first;
    }
    return it->second;
}

// Without a connection, as when the application object is already gone, there is nothing left to
// free the context on.
WindowBlitter::~WindowBlitter() {
    if (xcb_connection_t* c = x11Connection(); c && gc_) {
        xcb_free_gc(c, gc_);
        xcb_flush(c);
    }
}

bool WindowBlitter::prepare() {
    xcb_connection_t* c = x11Connection();
    if (!c || !window_->windowHandle())
        return false;
    window_->winId();  // made, if it was not
    const xcb_window_t id = x11WindowOf(window_);
    // A refusal is remembered like a success: the round trips below are not repeated for the same
    // id.
    if (id == nativeId_)
        return usable_;
    // A new native window (made again when its flags change): check it once.
    if (gc_)
        xcb_free_gc(c, gc_);
    gc_ = 0;
    nativeId_ = id;
    usable_ = false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Pixels are sent as they lie in memory. With both sides little-endian, 0x00RRGGBB is stored
    // as B, G, R, unused byte, and the server reads it back the same way.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
        QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    // Either reply is null if its request failed, so both are tested before use. They belong to
    // this function and are freed on success and failure alike.
    const bool fits = attributes && geometry &&
                      rgb32Visual(setup, attributes->visual, geometry->depth) &&
                      thirtyTwoBitPixels(setup, geometry->depth);
    if (geometry)
        depth_ = geometry->depth;
    free(attributes);
    free(geometry);
    if (!fits)
        return false;
    // The limit is given in 4-byte units: 65535 units make 262140 bytes.
    maxRequestBytes_ = xcb_get_maximum_request_length(c) * 4u;
    gc_ = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, gc_, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    usable_ = true;
    return true;
}

// Starts with the whole rectangle in window coordinates and cuts away what hides it. A 100x50
// widget at (10,20) with a later sibling of the same size at (60,20) keeps 50x50 at (10,20); the
// other half also goes into `underSeeThrough` if that sibling does not fill its background.
QRegion WindowBlitter::uncovered(const QWidget* widget, const QRect& rect,
                                 QRegion* underSeeThrough) {
    const QWidget* window = widget->window();
    QRegion region(QRect(widget->mapTo(window, rect.topLeft()), rect.size()));
    QRegion seeThrough;
    // Up the parents: each clips, and its children stacked above the one on the way
    // (later in its list) cover.
    for (const QWidget* w = widget; w != window && !region.isEmpty(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QPoint parentAt = parent->mapTo(window, QPoint(0, 0));
        region &= QRect(parentAt, parent->size());
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size();
             ++i) {
            const auto* s = qobject_cast<const QWidget*>(siblings[i]);
            // Non-widget children, separate top-level windows and hidden widgets hide nothing of
            // this window's area.
            if (!s || s->isWindow() || !s->isVisible())
                continue;
            const QRect over(parentAt + s->pos(), s->size());
            if (!region.intersects(over))
                continue;
            if (!s->autoFillBackground() && !s->testAttribute(Qt::WA_OpaquePaintEvent))
                seeThrough += region & over;
            // See-through siblings are cut out as well, since pixels sent straight to the window
            // would land on top of them.
            region -= over;
        }
    }
    region &= window->rect();
    if (underSeeThrough)
        *underSeeThrough = seeThrough & window->rect();
    return region;
}

bool WindowBlitter::put(QWidget* widget, const QImage& image, const QRect& rect) {
    const qreal dpr = image.devicePixelRatio();
    // Whole device pixels only, as the window itself is drawn.
    if (image.format() != QImage::Format_RGB32 || dpr != std::floor(dpr) ||
        dpr != window_->devicePixelRatioF() || widget->window() != window_ || !prepare())
        return false;
    const Cover& cover = coverOf(widget);
    const QPoint origin = cover.origin;
    const QRect inWindow = rect.translated(origin);
    const int scale = static_cast<int>(dpr);
    // `prepare` has already succeeded here, so `send` can rely on `nativeId_`, `gc_`, `depth_` and
    // `maxRequestBytes_`.
    if (cover.plain) return send(image, *cover.plain & inWindow, origin, scale);
    const QRegion visible = cover.uncovered & inWindow;
    const QRegion seeThrough = cover.underSeeThrough & inWindow;
    // Under widgets that let the face show through, they must paint over it again.
    if (!seeThrough.isEmpty())
        widget->update(seeThrough.translated(-origin));
    // A failure can come after earlier rectangles were queued; the caller's ordinary repaint then
    // draws over them.
    for (const QRect& logical : visible)
        if (!send(image, logical, origin, scale)) return false;
    return true;
}

// Converts to device pixels, crops to the image and sends bands of rows. With origin (10,20),
// scale 2 and `logical` 30x4 at (12,25), the source is 60x8 at (4,10) and lands at (24,50) in the
// window.
bool WindowBlitter::send(const QImage& image, const QRect& logical, QPoint origin, int scale) {
    // `logical` is in the window's logical pixels; `origin` is where the image's widget lies.
    const QRect source =
        QRect((logical.topLeft() - origin) * scale, logical.size() * scale) & image.rect();
    if (source.isEmpty())
        return true;
    const int w = source.width();
    const auto rowBytes = static_cast<std::uint32_t>(w) * 4u;
    // The 64 bytes leave room for the request's header. If not even one row fits beside it, the
    // image cannot be sent this way.
    if (maxRequestBytes_ < rowBytes + 64u)
        return false;
    xcb_connection_t* c = x11Connection();
    // With a limit of 262140 bytes and rows 300 pixels wide, 262076 / 1200 gives 218 rows per
    // request.
    const int rowsPerRequest = std::max(1, static_cast<int>((maxRequestBytes_ - 64u) / rowBytes));
    const auto line = static_cast<std::size_t>(image.bytesPerLine());
    const uchar* pixels = image.constBits();
    for (int top = source.top(); top <= source.bottom(); top += rowsPerRequest) {
        const int h = std::min(rowsPerRequest, source.bottom() + 1 - top);
        rows_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // The request wants rows without gaps, but a row of the image also holds pixels outside
        // the rectangle and possibly padding, so the wanted part is packed into `rows_`. The
        // buffer can be reused for the next band because xcb is done with the data when the call
        // returns.
        for (int y = 0; y < h; ++y)
            std::memcpy(rows_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                        pixels + static_cast<std::size_t>(top + y) * line +
                            static_cast<std::size_t>(source.left()) * 4u,
                        rowBytes);
        const QPoint at = origin * scale + QPoint(source.left(), top);
        queued_ = true;
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, nativeId_, gc_, static_cast<std::uint16_t>(w),
                      static_cast<std::uint16_t>(h), static_cast<std::int16_t>(at.x()),
                      static_cast<std::int16_t>(at.y()), 0, depth_,
                      rowBytes * static_cast<std::uint32_t>(h),
                      reinterpret_cast<const std::uint8_t*>(rows_.data()));
    }
    return true;
}

void WindowBlitter::flush() {
    if (!queued_) return;
    queued_ = false;
    if (xcb_connection_t* c = x11Connection()) xcb_flush(c);
}

// Goes to the application's native interface itself, because `x11Connection` gives only the xcb
// side and Xlib's own buffer needs the Display.
void flushWindowSystem() {
    auto* app = qGuiApp;
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    if (Display* display = x11->display())
        XFlush(display);
    if (xcb_connection_t* c = x11->connection())
        xcb_flush(c);
}

}  // namespace zarv
