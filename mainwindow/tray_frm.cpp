#include "mainwindow/tray_frm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <iterator>

#include "forms/forms.h"
#include "mainwindow/dials.h"
#include "mainwindow/tray_tip.h"
#include "mainwindow/zarvfrm.h"
#include "platform/window_presence.h"

namespace zarv {
namespace {

QString tipFor(const ZarvFrm& window) {
    return forms::plainToolTip(QString::fromStdString(trayTip(window.caption().toStdString())));
}

}  // namespace

STrayFrm::STrayFrm(AppContext& context, Platform& platform, ZarvFrm& main)
    : context_(context), platform_(platform), main_(main) {
    setObjectName(QStringLiteral("STrayFrm"));
    // The tip follows the window caption, which the tick rewrites every second while the
    // window is minimised: at each change rather than by polling, so it is never stale
    // and costs no wake-ups of its own.
    connect(&main_, &ZarvFrm::captionChanged, this, [this] { refreshTrayTip(); });
    buildMenu();
    platform_.tray->onMouse = [this](TrayIcon::Mouse m, QPoint at) { onMouse(m, at); };
    platform_.tray->onHostChanged = [this](bool available) {
        apply(life_.trayHostChanged(available));
    };
}

STrayFrm::~STrayFrm() {
    KillSTray();
    platform_.tray->onMouse = nullptr;
    platform_.tray->onHostChanged = nullptr;
}

void STrayFrm::buildMenu() {
    menu_.setObjectName(QStringLiteral("MnuP"));
    menu_.setTitle(QStringLiteral("ZARV 2000"));
    QAction* title = addItem(menu_, "Mnu", QStringLiteral("ZARV 2000"), nullptr);
    title->setVisible(false);
    title->setEnabled(false);
    addItem(menu_, "MI2", QCoreApplication::translate("zarv", "Restore ZARV"), [this] { restoreFromTray(); });
    menu_.addSeparator()->setObjectName(QStringLiteral("Sep"));
    addItem(menu_, "SunMapMnu", QCoreApplication::translate("zarv", "ZARV Daylight Map"), [this] {
        auto& open = main_.hooks().openDaylightMap;
        if (!(open && open()))
            tell(kDaylightMapLaunchFailure);
    });
    addItem(menu_, "TBAlrmMnu", QCoreApplication::translate("zarv", "ZARV Alarm"), [this] {
        if (main_.hooks().openAlarm)
            main_.hooks().openAlarm();
    });
    for (int n = 1; n <= kAccessoryCount; ++n) {
        const std::string name = "Acc" + std::to_string(n) + "Mnu";
        QAction* a =
            addItem(menu_, name.c_str(), QCoreApplication::translate("zarv", "ZARV Accessory %1").arg(n), [this, n] {
                // The item stays: the user may put the program right and try again.
                auto& start = main_.hooks().launchAccessory;
                if (!(start && start(n)))
                    tell(trayLaunchFailure(n));
            });
        a->setVisible(false);
        accessoryItems_[static_cast<std::size_t>(n - 1)] = a;
    }
    menu_.addSeparator()->setObjectName(QStringLiteral("Sep3"));
    QMenu* exitMenu = menu_.addMenu(QCoreApplication::translate("zarv", "Exit ZARV"));
    exitMenu->menuAction()->setObjectName(QStringLiteral("MnuExitA"));
    addItem(*exitMenu, "EndMnu", QStringLiteral("OK"), [this] {
        restoreFromTray();
        main_.close();  // the normal exit questions follow
    });
}

QAction* STrayFrm::addItem(QMenu& into, const char* name, const QString& text,
                           std::function<void()> chosen) {
    QAction* a = into.addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (chosen)
        connect(a, &QAction::triggered, this, std::move(chosen));
    return a;
}

void STrayFrm::setAccessoryItems(const std::array<bool, kAccessoryCount>& shown) {
    for (std::size_t i = 0; i < shown.size(); ++i)
        accessoryItems_[i]->setVisible(shown[i]);
}

void STrayFrm::tell(const std::string& text) {
    // The clock window is hidden while in the tray: the notice then stands on its own.
    platform_.messages->ask(main_.isVisible() ? &main_ : nullptr, QString::fromStdString(text),
                            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None, QString());
}

void STrayFrm::stateChanged(bool minimised) {
    apply(life_.stateReported(minimised, context_.settings->minimizeToTray == kTrue,
                              platform_.tray->available()));
}

void STrayFrm::minimiseAsked() {
    apply(life_.minimiseAsked(context_.settings->minimizeToTray == kTrue,
                              platform_.tray->available()));
}

void STrayFrm::ToTray() {
    addTrayIcon();
    // After the event that minimised the window: showMinimized() shows the window once its
    // state has changed, which would undo an earlier hide. Whatever the window manager
    // says in between leaves the window in the tray.
    QTimer::singleShot(0, &main_, [this] {
        if (inTray())
            main_.hide();
    });
}

void STrayFrm::apply(const WindowMoves& moves) {
    if (moves.showWindow) {
        main_.showNormal();
        forms::bringToFront(&main_);
        ++restores_;
        confirmShown(0);
    }
    if (moves.removeIcon)
        KillSTray();
    if (moves.addIcon)
        ToTray();
    if (moves.iconify)
        main_.showMinimized();
    if (moves.noTrayNotice)
        QTimer::singleShot(0, this, [this] {
            tell(
                "This desktop has no notification area (system tray), so ZARV stays on the "
                "taskbar while it is minimized.");
        });
}

void STrayFrm::confirmShown(int round) {
    // Each a little later than the one before: a loaded desktop can answer seconds late.
    static constexpr int kAfterMs[] = {150, 400, 1000, 2500, 1500};
    if (life_.place() != WindowPlace::Desktop)
        return;  // minimised again since, by the user
    if (round == 0)
        seenAway_ = false;
    if (round > 0) {
        const X11WindowView seen = x11WindowView(&main_);
        // Seen away twice running, with the window system's reports heard in between: a
        // minimise of the user's would have been reported by then and ended this.
        const bool away = seen.known && (!seen.viewable || seen.iconic);
        if (away && seenAway_) {
            if (main_.isMinimized() || main_.isHidden())
                main_.showNormal();
            x11Present(&main_);
        }
        seenAway_ = away;
        // The pin shows whether the window floats; the window manager forgets it on the
        // way through the tray.
        if (seen.known && seen.viewable && seen.above != main_.floating())
            x11KeepAbove(&main_, main_.floating());
    }
    if (round < static_cast<int>(std::size(kAfterMs)))
        QTimer::singleShot(kAfterMs[round], this, [this, round, restore = restores_] {
            if (restore == restores_)
                confirmShown(round + 1);
        });
}

void STrayFrm::KillSTray() {
    platform_.tray->remove();
}

void STrayFrm::addTrayIcon() {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(QPixmap::fromImage(makeDial(Dial::White, 1.0)));
    platform_.tray->add(icon, tipFor(main_));
}

void STrayFrm::refreshTrayTip() {
    if (!platform_.tray->shown())
        return;  // the icon takes the tip it is shown with
    platform_.tray->modify(tipFor(main_));
}

void STrayFrm::restoreFromTray() {
    apply(life_.restoreAsked());
}

void STrayFrm::onMouse(TrayIcon::Mouse mouse, QPoint at) {
    switch (mouse) {
        case TrayIcon::Mouse::LeftDoubleClick:
            restoreFromTray();
            break;
        case TrayIcon::Mouse::RightButtonDown:
            menu_.popup(at);
            break;
        case TrayIcon::Mouse::Other:
            break;
    }
}

}  // namespace zarv
