// The clock pop-up menu: a small window of its own beside the clock that was
// right-clicked, a column of items that light up under the pointer. The keyboard stays
// with the clock window, which passes the menu its keys; every way of leaving it unloads
// it.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>

#include "core/app_context.h"
#include "mainwindow/menu_rules.h"
#include "ports/platform.h"

namespace zarv {

class ZarvFrm;

class MenuFrm : public QWidget {
public:
    // Loads the menu for RunState::menuAnchorX: sound, float release and topmost,
    // placement and captions. Show it with show().
    MenuFrm(AppContext& context, Platform& platform, ZarvFrm& main);

    // Unloads any open menu and shows a fresh one. Returns it.
    static MenuFrm* open(AppContext& context, Platform& platform, ZarvFrm& main);
    static MenuFrm* instance();
    // Unloads the open menu, if any.
    static void unload();

    void ResetHighlights();

    QLabel* item(MenuItemId id) const { return items_[static_cast<std::size_t>(id)]; }
    bool highlighted(MenuItemId id) const;

    // A key pressed in the clock window while the menu is open: the arrows move the
    // highlight, Return and Space choose the lit item, Esc closes the menu. False for
    // any other key.
    bool takeKey(int key);

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildItems();
    void placeBesideClock(float anchor);
    void hover(MenuItemId id);
    void clicked(MenuItemId id);
    void clockItemClicked();
    QColor highlightColour(Highlight h) const;

    AppContext& context_;
    Platform& platform_;
    ZarvFrm& main_;
    std::array<QLabel*, kMenuItemCount> items_{};
    QLabel* xlabel_ = nullptr;
};

}  // namespace zarv
