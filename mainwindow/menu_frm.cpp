#include "mainwindow/menu_frm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "about/logo.h"
#include "core/twips.h"
#include "mainwindow/colours.h"
#include "mainwindow/zarvfrm.h"
#include "zones/form_controls.h"

namespace zarv {
namespace {

QPointer<MenuFrm> openMenu;

// The window's thin frame, pixels; the design places are inside it.
constexpr int kFramePx = 1;

int px(float twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// A sunken line.
class Separator : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, 1, width() - 1, 1);
    }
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
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(kButtonFace));
    setPalette(pal);
    setAutoFillBackground(true);
    buildControls();

    // Load.
    platform_.sound->play(context_.soundPath("b.wav"));
    if (!(context_.alarmMessageVisible && context_.alarmMessageVisible())) {
        if (main_.control("Option1")->toolTip() == QLatin1String("double-click to release"))
            main_.releaseFloat();
        platform_.stacking->setTopmost(this);
    }
    const float anchor = context_.run->menuAnchorX;
    const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const MenuPlacement at = menuPlacement(anchor, static_cast<float>(toTwips(main_.x())),
                                           static_cast<float>(toTwips(main_.y())),
                                           static_cast<float>(main_.windowHeightTwips()),
                                           static_cast<float>(toTwips(screenArea.top())),
                                           static_cast<float>(toTwips(screenArea.height())));
    move(px(at.left), px(at.top));
    ResetHighlights();
    item(MenuItemId::WinWidth)
        ->setText(QString::fromStdString(
            widthItemCaption(main_.control("OntopBtn")->toolTip().toStdString())));
    item(MenuItemId::CalOrUtc)
        ->setText(
            QString::fromStdString(calendarItemCaption(main_.control("DateFrame")->isVisible())));
    item(MenuItemId::SetClock)->setText(QString::fromStdString(clockItemFor(anchor).caption));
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

void MenuFrm::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(kFramePx + toPixels(left), kFramePx + toPixels(top), toPixels(width),
                   toPixels(height));
}

void MenuFrm::buildControls() {
    auto watch = [this](QWidget* w) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    };
    // Back to front: the pointer area lies under the items and over the first separators.
    for (const auto& [name, top] : {std::pair{"Image4", 1170}, std::pair{"Image2", 1515}}) {
        auto* sep = new Separator(this);
        sep->setObjectName(QString::fromLatin1(name));
        place(sep, 50, top, 1960, 45);
        watch(sep);
    }
    pointerArea_ = new QWidget(this);
    pointerArea_->setObjectName(QStringLiteral("Image1"));
    place(pointerArea_, -15, 60, 2445, 2700);
    watch(pointerArea_);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image6"));
    logo->setPixmap(QPixmap::fromImage(
        drawLogo(QSize(toPixels(315), toPixels(1665)), devicePixelRatioF(), true)));
    logo->setToolTip(QStringLiteral("About ZARV"));
    place(logo, 2100, 1020, 315, 1665);
    watch(logo);
    logo_ = logo;

    auto* last = new Separator(this);
    last->setObjectName(QStringLiteral("Image3"));
    place(last, 50, 2160, 1960, 45);
    watch(last);
    lastSeparator_ = last;

    const QFont font = formFont(QStringLiteral("MS Sans Serif"), 8.25);
    for (const MenuItemDesign& d : kMenuItems) {
        auto* l = new QLabel(QString::fromLatin1(d.caption), this);
        l->setObjectName(QString::fromLatin1(d.name));
        l->setFont(font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, highlightColour(d.highlight));
        l->setPalette(p);
        place(l, kMenuItemLeft, d.top, kMenuItemWidth, kMenuItemHeight);
        watch(l);
        items_[static_cast<std::size_t>(d.id)] = l;
    }

    // Holds the idle text colour: whatever a label's text is by default.
    xlabel_ = new QLabel(QStringLiteral("x"), this);
    xlabel_->setObjectName(QStringLiteral("Xlabel"));
    xlabel_->setGeometry(-100, -100, 10, 10);
    xlabel_->hide();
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

bool MenuFrm::event(QEvent* event) {
    // Should the desktop activate the menu anyway, the keyboard goes straight back to the
    // clock window; that does not close the menu.
    if (event->type() == QEvent::WindowActivate)
        main_.activateWindow();
    return QWidget::event(event);
}

bool MenuFrm::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w == this)
        return false;
    const auto itemOf = [this](const QWidget* widget) -> int {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == widget)
                return static_cast<int>(i);
        return -1;
    };
    switch (event->type()) {
        case QEvent::MouseMove: {
            if (const int i = itemOf(w); i >= 0)
                hover(static_cast<MenuItemId>(i));
            else if (w == pointerArea_ || w == logo_)
                ResetHighlights();
            return true;  // the menu's own background would close it
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed_ = w;
            return true;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            const bool click = pressed_ == w && me->button() == Qt::LeftButton &&
                               w->rect().contains(me->position().toPoint());
            pressed_ = nullptr;
            if (!click)
                return true;
            if (const int i = itemOf(w); i >= 0)
                clicked(static_cast<MenuItemId>(i));
            else if (w == logo_) {
                if (main_.hooks().openAbout)
                    main_.hooks().openAbout();
                close();
            } else if (w == lastSeparator_) {
                close();
            }
            return true;
        }
        default:
            return false;
    }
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
            const bool wasShown = s.datePanelShown != kFalse;
            main_.control("DateFrame")->setVisible(!wasShown);
            s.datePanelShown = wasShown ? kFalse : kTrue;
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
            main_.showMinimized();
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
        case ClockItemAction::LocalZone:
            // As a double-click on the GMT / UTC clock.
            context_.run->clockEdit.letter = "B";
            context_.settings->hasRunBefore = kTrue;
            if (hooks.openClockSettings)
                hooks.openClockSettings('B', QStringLiteral("GMT / UTC"));
            break;
        case ClockItemAction::ClockSettings: {
            context_.run->clockEdit.letter = std::string(1, clock.letter);
            const char captionLabel[] = {clock.letter, 'C', 'a', 'p', '\0'};
            const QString caption = main_.control<QLabel>(captionLabel)->text();
            if (hooks.openClockSettings)
                hooks.openClockSettings(clock.letter, caption);
            break;
        }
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
