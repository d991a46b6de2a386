// The About card: the program's name and version, closing by itself after six seconds or
// at a click, and handing the screen back to the clock window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/app_context.h"
#include "ports/platform.h"

namespace zarv {

namespace forms {
class ClickLabel;
}

class AbtFrm : public QWidget {
public:
    // Card size, twips.
    static constexpr int kWidthTwips = 4395;
    static constexpr int kHeightTwips = 2490;

    // `mainWindow` is the clock window: its float is released when the card opens, and it
    // is shown again when the card closes.
    AbtFrm(AppContext& context, Platform& platform, QWidget* mainWindow);

    // Shows the card (loading it when it is not open) and returns it.
    static AbtFrm* open(AppContext& context, Platform& platform, QWidget* mainWindow);
    static AbtFrm* instance();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void gotFocus();

    AppContext& context_;
    Platform& platform_;
    QPointer<QWidget> mainWindow_;
    std::unique_ptr<SingleShot> closeAfter_;  // six seconds from opening
    forms::ClickLabel* webAddress_ = nullptr;
};

}  // namespace zarv
