#include "platform/tray_icon.h"

#include <QCursor>
#include <QSystemTrayIcon>

namespace zarv {

QtTrayIcon::QtTrayIcon() = default;

QtTrayIcon::~QtTrayIcon() {
    delete icon_;
}

bool QtTrayIcon::available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::add(const QIcon& icon, const QString& tip) {
    if (!icon_) {
        icon_ = new QSystemTrayIcon;
        QObject::connect(icon_, &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (!onMouse)
                                 return;
                             Mouse m = Mouse::Other;
                             if (reason == QSystemTrayIcon::DoubleClick)
                                 m = Mouse::LeftDoubleClick;
                             else if (reason == QSystemTrayIcon::Context)
                                 m = Mouse::RightButtonDown;
                             onMouse(m, QCursor::pos());
                         });
    }
    icon_->setIcon(icon);
    icon_->setToolTip(tip);
    icon_->show();
}

void QtTrayIcon::modify(const QString& tip) {
    if (icon_ && icon_->isVisible() && icon_->toolTip() != tip)
        icon_->setToolTip(tip);
}

void QtTrayIcon::remove() {
    if (icon_)
        icon_->hide();
}

bool QtTrayIcon::shown() const {
    return icon_ && icon_->isVisible();
}

QRect QtTrayIcon::geometry() const {
    return icon_ ? icon_->geometry() : QRect();
}

}  // namespace zarv
