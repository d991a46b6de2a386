// A minimised window that nobody can see need not hear about its own property changes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

namespace zarv {

// While a top-level window is minimised and unmapped, it stops asking the X server for
// property events, and asks again when it is mapped. A caption that changes every second
// brings four of them a change otherwise: the two names the toolkit writes and the two
// the window manager writes back, in two bursts that each wake two threads.
//
// The toolkit learns a window's state from those events. Coming back, the window is
// mapped before or after the window manager changes the state, so the toolkit is sent a
// state event of its own at the map, and reads the state as it is then. A window
// manager that keeps minimised windows mapped is left as it is.
class IconicQuiet : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit IconicQuiet(QWidget* window);
    ~IconicQuiet() override;

    // Whether property events are off now.
    bool quiet() const { return quiet_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void update();
    void hear();

    QWidget* window_;
    quint32 nativeId_ = 0;
    bool quiet_ = false;
};

}  // namespace zarv
