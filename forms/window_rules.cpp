#include "forms/window_rules.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "core/window_fit.h"

namespace zarv::forms {

void playSound(const AppContext& context, const Platform& platform, const std::string& file) {
    if (platform.sound && !file.empty())
        platform.sound->play(context.soundPath(file));
}

bool reminderVisible(const AppContext& context) {
    return context.alarmMessageVisible && context.alarmMessageVisible();
}

void keepOnTop(QWidget* window, const AppContext& context, const Platform& platform) {
    if (platform.stacking && !reminderVisible(context))
        platform.stacking->setTopmost(window);
}

void applyLoadRules(QWidget* window, const AppContext& context, const Platform& platform,
                    const LoadRules& rules) {
    window->setWindowIcon(QApplication::windowIcon());
    playSound(context, platform, rules.sound);
    if (rules.onTop)
        keepOnTop(window, context, platform);
}

namespace {

class MinimiseRefusal : public QObject {
public:
    explicit MinimiseRefusal(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowStateChange &&
            window_->isMinimized())
            // After the event: the window manager is still busy with the minimise.
            QTimer::singleShot(0, this, [this] {
                if (window_->isVisible() && window_->isMinimized()) {
                    window_->showNormal();
                    window_->raise();
                }
            });
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void refuseMinimise(QWidget* window) {
    new MinimiseRefusal(window);
}

void raiseAndActivate(QWidget* window) {
    window->raise();
    window->activateWindow();
}

void bringToFront(QWidget* window) {
    window->show();
    raiseAndActivate(window);
}

QRect freeAreaFor(const QRect& wanted, const QWidget* near) {
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen && near)
        screen = near->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint whollyOnScreen(const QRect& wanted, const QWidget* near) {
    const QRect area = freeAreaFor(wanted, near);
    const WindowRect fitted = fitRectInArea({wanted.x(), wanted.y(), wanted.width(), wanted.height()},
                                            {area.x(), area.y(), area.width(), area.height()});
    return {fitted.left, fitted.top};
}

}  // namespace zarv::forms
