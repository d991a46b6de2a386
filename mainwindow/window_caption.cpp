#include "mainwindow/window_caption.h"

#include <QDate>
#include <QLocale>

#include "platform/time_source.h"
#include "platform/window_blit.h"
#include "platform/window_name.h"

namespace zarv {

bool WindowCaption::show(const QString& text, bool minimised) {
    const bool changed = text != text_;
    text_ = text;
    // Hidden in the tray, the window's title is not seen at all.
    const bool written = minimised && window_.testAttribute(Qt::WA_WState_Created) &&
                         (window_.isHidden() || writeWindowName(window_, text));
    if (written) {
        pastToolkit_ = true;
        return changed;
    }
    const bool wasPast = pastToolkit_ && window_.windowTitle() == text;
    window_.setWindowTitle(text);
    // The toolkit passes over a title it believes the window has already.
    if (wasPast)
        writeWindowName(window_, text);
    pastToolkit_ = false;
    flushWindowSystem();
    return changed;
}

QString WindowCaption::localTime(const LocalTime& now) {
    const int day = (now.year * 100 + now.month) * 100 + now.day;
    if (day != namesDay_) {
        const QDate d = toQDate(now);
        const QLocale locale = QLocale::system();
        weekday_ = locale.dayName(d.dayOfWeek(), QLocale::LongFormat).toStdString();
        month_ = locale.monthName(d.month(), QLocale::LongFormat).toStdString();
        namesDay_ = day;
    }
    return QString::fromStdString(localCaption(now, weekday_, month_));
}

}  // namespace zarv
