// Whether a top-level window can be seen at all, so that work nobody can see is skipped.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace zarv {

// A window is exposed while it is shown, not minimized, mapped by the window system (not
// on another desktop) and not covered entirely by other windows. Qt knows all but the
// last; on X11 the window is asked for visibility events, which tell it. Elsewhere a
// mapped window counts as uncovered.
class WindowExposure : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit WindowExposure(QWidget* window);
    ~WindowExposure() override;

    bool exposed() const;
    bool fullyCovered() const { return covered_; }

signals:
    // The window system shows the window's pixels again from what was last painted (an
    // expose), or the window can be seen again after a time it could not. Sent before the
    // toolkit repaints, so that what is marked for repainting now is painted then.
    void exposedAgain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void watchNativeWindow();
    void recheck(bool exposeEvent = false);

    QWidget* window_;
    QPointer<QWindow> handle_;
    quint32 nativeId_ = 0;
    bool covered_ = false;
    bool wasExposed_ = false;
};

}  // namespace zarv
