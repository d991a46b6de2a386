// The note the daily auto-correct leaves on the screen: a yellow paper note with the
// result, thrown away by dragging its message into the bin that appears.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/app_context.h"
#include "ports/platform.h"
#include "timesync/auto_correct.h"

namespace zarv {

namespace forms {
class ClickLabel;
class PictureControl;
}  // namespace forms

class ACTdoneFrm : public QWidget {
public:
    static constexpr int kWidthTwips = 2460;
    static constexpr int kHeightTwips = 1695;

    // Loads the note if needed, shows it and puts `text` on it.
    static ACTdoneFrm* showNote(AppContext& context, Platform& platform, const QString& text);
    static ACTdoneFrm* instance();

    const NoteRules& rules() const { return rules_; }
    QTimer& timer1() { return timer1_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ACTdoneFrm(AppContext& context, Platform& platform);
    void buildControls();
    // The message is picked up: the pointer carries it until the button is let go.
    void startDrag();
    void dropAt(const QPoint& at);
    void refresh();
    void timerTick();
    void throwAway();

    AppContext& context_;
    Platform& platform_;
    NoteRules rules_;
    QTimer timer1_;
    forms::ClickLabel* label1_ = nullptr;
    forms::PictureControl* trash_ = nullptr;
    QPixmap burning_;  // Trash2's picture
    bool dragging_ = false;
};

}  // namespace zarv
