#include "mainwindow/menu_frm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "about/logo.h"
#include "core/twips.h"
#include "forms/forms.h"
#include "forms/access.h"
#include "forms/layout.h"
#include "mainwindow/colours.h"
#include "mainwindow/zarvfrm.h"

namespace zarv {
namespace {

QPointer<MenuFrm> openMenu;

// The window's thin frame, pixels; the design places are inside it.
constexpr int kFramePx = 1;

int px(float twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// A sunken line, `width` pixels long.
QPixmap sunkenLine(int width, const QPalette& palette) {
    QPixmap line(width, 3);
    line.fill(Qt::transparent);
    QPainter p(&line);
    p.setPen(palette.color(QPalette::Dark));
    p.drawLine(0, 0, width - 1, 0);
    p.setPen(palette.color(QPalette::Light));
    p.drawLine(0, 1, width - 1, 1);
    return line;
}

using forms::Kind;

const forms::Look kItemLook{forms::Face::MsSansSerif,        8.25, forms::kPlain, {}, {},
                            Qt::AlignLeft | Qt::AlignVCenter};

// Back to front: the pointer area lies under the items (built after these) and over the
// first separators. Twips inside the frame.
const std::initializer_list<forms::Control> kRows = {
    {Kind::Picture, "Image4", nullptr, {50, 1170, 1960, 45}},
    {Kind::Picture, "Image2", nullptr, {50, 1515, 1960, 45}},
    {Kind::Picture, "Image1", nullptr, {-15, 60, 2445, 2700}},
    {Kind::Picture, "Image6", nullptr, {2100, 1020, 315, 1665}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "About ZARV")},
    {Kind::Picture, "Image3", nullptr, {50, 2160, 1960, 45}},
};

}  // namespace

MenuFrm::MenuFrm(AppContext& context, Platform& platform, ZarvFrm& main)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      context_(context),
      platform_(platform),
      main_(main) {
    setObjectName(QStringLiteral("MenuFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Driven by the mouse alone: the keyboard stays with the clock window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setFixedSize(toPixels(kMenuWidthTwips), toPixels(kMenuHeightTwips));
    forms::setBackground(this, toQColor(kButtonFace));
    setAutoFillBackground(true);
    forms::setAccessibleRole(this, QAccessible::PopupMenu);
    setAccessibleName(QCoreApplication::translate("zarv::MenuFrm", "Clock menu"));
    buildControls();

    // Load.
    forms::playSound(context_, platform_, "b.wav");
    if (!forms::reminderVisible(context_)) {
        if (main_.floating())
            main_.releaseFloat();
        forms::keepOnTop(this, context_, platform_);
    }
    const float anchor = context_.run->menuAnchorX;
    placeBesideClock(anchor);
    ResetHighlights();
    item(MenuItemId::WinWidth)
        ->setText(QString::fromStdString(
            widthItemCaption(forms::tr(stripWidth(main_.wide()).widthTip).toStdString())));
    item(MenuItemId::CalOrUtc)
        ->setText(forms::tr(calendarItemCaption(main_.datePanelVisible())));
    const ClockItem clock = clockItemFor(anchor);
    item(MenuItemId::SetClock)
        ->setText(clock.action == ClockItemAction::ClockSettings
                      ? QCoreApplication::translate("zarv", " Settings for Clock %1")
                            .arg(clock.letter - 'A' + 1)
                      : forms::tr(clock.caption));
}

void MenuFrm::placeBesideClock(float anchor) {
    const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const MenuPlacement at = menuPlacement(anchor, static_cast<float>(toTwips(main_.x())),
                                           static_cast<float>(toTwips(main_.y())),
                                           static_cast<float>(main_.windowHeightTwips()),
                                           static_cast<float>(toTwips(screenArea.top())),
                                           static_cast<float>(toTwips(screenArea.height())));
    // Beside the clock as the rule has it, then wholly on the free part of that screen: a
    // clock window at the screen's top would cut the menu's top edge off.
    const QRect wanted(px(at.left), px(at.top), width(), height());
    move(forms::whollyOnScreen(wanted, &main_));
}

MenuFrm* MenuFrm::instance() {
    return openMenu.data();
}

MenuFrm* MenuFrm::open(AppContext& context, Platform& platform, ZarvFrm& main) {
    unload();
    openMenu = new MenuFrm(context, platform, main);
    openMenu->show();
    return openMenu.data();
}

void MenuFrm::unload() {
    if (openMenu)
        openMenu->close();
}

void MenuFrm::buildControls() {
    const forms::Layout layout(this, kRows);
    const QPixmap line = sunkenLine(toPixels(1960), palette());
    for (const char* separator : {"Image4", "Image2", "Image3"})
        layout.get<forms::PictureControl>(separator)->setPicture(line);
    auto* logo = layout.get<forms::PictureControl>("Image6");
    logo->setPicture(QPixmap::fromImage(
        drawLogo(QSize(toPixels(315), toPixels(1665)), devicePixelRatioF(), true)));
    for (auto* area : {layout.get<forms::PictureControl>("Image1"), logo})
        area->onMove = [this](Qt::MouseButtons) { ResetHighlights(); };
    logo->onClick = [this](MouseButton b) {
        if (b != MouseButton::Left)
            return;
        if (main_.hooks().openAbout)
            main_.hooks().openAbout();
        close();
    };
    layout.get<forms::PictureControl>("Image3")->onClick = [this](MouseButton b) {
        if (b == MouseButton::Left)
            close();
    };
    buildItems();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The design places are inside the frame. A control's mouse moves are its own: one
        // passed on to the menu's background would close the menu.
        w->move(w->pos() + QPoint(kFramePx, kFramePx));
        w->setAttribute(Qt::WA_NoMousePropagation);
    }
    // Holds the idle text colour: whatever a label's text is by default.
    xlabel_ = new QLabel(QStringLiteral("x"), this);
    xlabel_->setObjectName(QStringLiteral("Xlabel"));
    xlabel_->setGeometry(-100, -100, 10, 10);
    xlabel_->hide();
}

void MenuFrm::buildItems() {
    for (const MenuItemDesign& d : kMenuItems) {
        auto* l = static_cast<forms::ClickLabel*>(
            forms::buildControl(this, {Kind::ClickLabel,
                                       d.name,
                                       nullptr,
                                       {kMenuItemLeft, d.top, kMenuItemWidth, kMenuItemHeight},
                                       d.caption,
                                       &kItemLook,
                                       nullptr,
                                       forms::kShrinkToFit}));
        QPalette p = l->palette();
        p.setColor(QPalette::Window, highlightColour(d.highlight));
        l->setPalette(p);
        forms::setAccessibleRole(l, QAccessible::MenuItem);
        const MenuItemId id = d.id;
        l->onMove = [this, id](Qt::MouseButtons) { hover(id); };
        l->onClick = [this, id](MouseButton b) {
            if (b == MouseButton::Left)
                clicked(id);
        };
        items_[static_cast<std::size_t>(d.id)] = l;
    }
}

QColor MenuFrm::highlightColour(Highlight h) const {
    switch (h) {
        case Highlight::DarkRed:
            return toQColor(kMenuDarkRed);
        case Highlight::Green:
            return toQColor(kMenuGreen);
        case Highlight::ActiveTitle:
            break;
    }
    return palette().color(QPalette::Active, QPalette::Highlight);
}

void MenuFrm::ResetHighlights() {
    const QColor idle = xlabel_->palette().color(QPalette::WindowText);
    for (QLabel* l : items_) {
        l->setAutoFillBackground(false);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, idle);
        l->setPalette(p);
    }
}

bool MenuFrm::highlighted(MenuItemId id) const {
    return item(id)->autoFillBackground();
}

void MenuFrm::hover(MenuItemId id) {
    ResetHighlights();
    QLabel* l = item(id);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
    l->setPalette(p);
}

bool MenuFrm::takeKey(int key) {
    int lit = -1;
    for (std::size_t i = 0; i < kMenuItems.size(); ++i)
        if (highlighted(kMenuItems[i].id))
            lit = static_cast<int>(i);
    const int count = static_cast<int>(kMenuItems.size());
    switch (key) {
        case Qt::Key_Down:
            hover(kMenuItems[static_cast<std::size_t>((lit + 1) % count)].id);
            return true;
        case Qt::Key_Up:
            hover(kMenuItems[static_cast<std::size_t>(lit <= 0 ? count - 1 : lit - 1)].id);
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            hover(kMenuItems[key == Qt::Key_Home ? 0 : kMenuItems.size() - 1].id);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (lit < 0)
                return true;  // nothing lit: nothing chosen, the menu stays
            clicked(kMenuItems[static_cast<std::size_t>(lit)].id);
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            return false;
    }
}

bool MenuFrm::event(QEvent* event) {
    // Should the desktop activate the menu anyway, the keyboard goes straight back to the
    // clock window; that does not close the menu.
    if (event->type() == QEvent::WindowActivate)
        main_.activateWindow();
    return QWidget::event(event);
}

void MenuFrm::mouseMoveEvent(QMouseEvent*) {
    close();
}

void MenuFrm::mouseReleaseEvent(QMouseEvent*) {
    close();
}

void MenuFrm::clicked(MenuItemId id) {
    ClockWindowHooks& hooks = main_.hooks();
    AppSettings& s = *context_.settings;
    switch (id) {
        case MenuItemId::CalOrUtc: {
            main_.showDatePanel(s.datePanelShown == kFalse);
            close();
            break;
        }
        case MenuItemId::Sunlight:
            if (hooks.openDaylightMap)
                hooks.openDaylightMap();
            close();
            break;
        case MenuItemId::Alarm:
            if (hooks.openAlarm)
                hooks.openAlarm();
            close();
            break;
        case MenuItemId::WinWidth:
            main_.ChangeWinwidth();
            close();
            break;
        case MenuItemId::SetClock:
            clockItemClicked();
            close();
            break;
        case MenuItemId::Prefs:
            close();
            if (hooks.openPreferences)
                hooks.openPreferences();
            break;
        case MenuItemId::Help:
            if (hooks.openHelpTopics)
                hooks.openHelpTopics();
            close();
            break;
        case MenuItemId::Minimize:
            main_.minimizeWindow();
            close();
            break;
        case MenuItemId::Exit:
            close();
            main_.close();  // the clock window's exit questions decide
            break;
    }
}

void MenuFrm::clockItemClicked() {
    ClockWindowHooks& hooks = main_.hooks();
    const ClockItem clock = clockItemFor(context_.run->menuAnchorX);
    switch (clock.action) {
        case ClockItemAction::SystemTime:
            if (hooks.openSystemTime)
                hooks.openSystemTime();
            break;
        case ClockItemAction::LocalZone:  // as a double-click on the clock's face
        case ClockItemAction::ClockSettings:
            main_.openClockSettings(clock.letter);
            break;
    }
}

void MenuFrm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setClipRect(rect().adjusted(kFramePx, kFramePx, -kFramePx, -kFramePx));
    // Shape1: the light-grey strip on the right, over the full height.
    const int clientHeight = height() - 2 * kFramePx;
    p.fillRect(QRect(kFramePx + toPixels(2040), kFramePx, toPixels(470), clientHeight),
               QColor(224, 224, 224));
    // Line1: orange, at the strip's right edge.
    const int lineX = kFramePx + 2440 / kTwipsPerPixel;
    p.setPen(QColor(255, 128, 0));
    p.drawLine(lineX, kFramePx + toPixels(80), lineX, kFramePx + toPixels(2680));
    // The frame.
    p.setClipping(false);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MenuFrm::closeEvent(QCloseEvent* event) {
    // Closing does nothing else: nothing is saved.
    if (openMenu == this)
        openMenu = nullptr;
    event->accept();
}

}  // namespace zarv
