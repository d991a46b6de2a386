// The clock window's caption. Minimised, it may change every second: it is then written
// to the window system directly, in one write and without the toolkit's text conversions,
// and the toolkit's title is left behind, so this, not windowTitle(), is what it is.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "core/tick.h"

namespace zarv {

class WindowCaption {
public:
    explicit WindowCaption(QWidget& window) : window_(window) {}

    const QString& text() const { return text_; }
    // Shows `text`; `minimised`: minimised, on the taskbar or in the tray. Returns whether
    // the text changed.
    bool show(const QString& text, bool minimised);

    // The minimised caption of the local date and time for `now`. The weekday and month
    // names change once a day: the system's locale is asked then, not every second.
    QString localTime(const LocalTime& now);

private:
    QWidget& window_;
    QString text_;
    bool pastToolkit_ = false;  // the window system's title is not the toolkit's
    int namesDay_ = -1;         // the day the names below are for
    std::string weekday_;
    std::string month_;
};

}  // namespace zarv
