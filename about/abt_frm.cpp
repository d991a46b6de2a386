#include "about/abt_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>

#include "about/about_card.h"
#include "about/logo.h"
#include "core/twips.h"
#include "forms/forms.h"

namespace zarv {
namespace {

using forms::Face;

QPointer<AbtFrm> openCard;

using forms::Kind;
using forms::kPlain;
using forms::kShrinkToFit;
using forms::Layout;
using forms::Look;

const Look kProductLook{Face::Arial, 11.25, forms::kBold, Qt::gray, QColor()};
const Look kVersionLook{Face::SmallFonts,   6.75,     kPlain,
                        QColor(192, 64, 0), QColor(), Qt::AlignRight | Qt::AlignTop};
const Look kNoticeLook{Face::SmallFonts, 6.75,     kPlain,
                       Qt::darkGray,     QColor(), Qt::AlignHCenter | Qt::AlignTop};
const Look kWebLook{Face::MsSansSerif, 8.25, kPlain, QColor(0, 0, 64), QColor()};

// The decoration: the day's hours as a band of colour, night at both ends.
QPixmap hourBand(int width, int height, qreal dpr) {
    QImage image(qRound(width * dpr), qRound(height * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0.0, QColor(0, 0, 96));
    g.setColorAt(0.25, QColor(255, 128, 0));
    g.setColorAt(0.5, QColor(255, 224, 96));
    g.setColorAt(0.75, QColor(255, 128, 0));
    g.setColorAt(1.0, QColor(0, 0, 96));
    p.fillRect(QRectF(0, 0, width, height), g);
    return QPixmap::fromImage(image);
}

// The pictures, stretched over their controls; the clicks go through them to the card.
void showPictures(const Layout& layout, qreal dpr) {
    const QPixmap band = hourBand(64, 3, dpr);
    const std::pair<const char*, QPixmap> pictures[] = {
        {"Image3(0)", band},
        {"Image3(1)", band},
        {"Image3(2)", band},
        {"Image4", QApplication::windowIcon().pixmap(16, 16)},
        {"Image1", QPixmap::fromImage(drawLogo(QSize(toPixels(2940), toPixels(555)), dpr))},
    };
    for (const auto& [name, pixmap] : pictures) {
        auto* p = layout.get<forms::PictureControl>(name);
        p->setPicture(pixmap);
        p->setStretch(true);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

}  // namespace

AbtFrm::AbtFrm(AppContext& context, Platform& platform, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      context_(context),
      platform_(platform),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("AbtFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(toPixels(kWidthTwips), toPixels(kHeightTwips));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    buildControls();

    // Centred on the screen the clock window is on.
    QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->geometry().center() - rect().center());

    // Load: a floating clock window would hide the card.
    forms::applyLoadRules(this, context_, platform_, {/*sound=*/"", /*onTop=*/false});
    if (mainWindow && mainWindow->isVisible() && context_.releaseFloat)
        context_.releaseFloat();
    closeAfter_ = platform_.timers->singleShot([this] { close(); });
    closeAfter_->start(kAboutCloseAfterMs);
}

void AbtFrm::buildControls() {
    const std::string web = aboutWebAddressText({});
    // Back to front, so that the click area lies over everything but the web address.
    // The bands: a short one under the product line, a long thin one above the web
    // address and a hairline above the notice. The notice goes below the hairline to the
    // card's edge: tall enough for the letters not to shrink.
    // clang-format off
    const Layout layout(this, {
        {Kind::Picture, "Image3(0)", nullptr, {330, 1140, 960, 45}},
        {Kind::Picture, "Image3(1)", nullptr, {330, 1680, 3735, 30}},
        {Kind::Picture, "Image3(2)", nullptr, {330, 2235, 3735, 15}},
        {Kind::Picture, "Image4", nullptr, {4050, 135, 240, 240}},
        {Kind::ClickLabel, "Label2", nullptr, {330, 750, 3300, 330}, kAboutProductLine, &kProductLook, nullptr, kShrinkToFit},
        {Kind::ClickLabel, "Label1", nullptr, {3660, 690, 405, 240}, kAboutVersion, &kVersionLook, nullptr, kShrinkToFit},
        {Kind::ClickLabel, "Label8", nullptr, {60, 2255, 4275, 225}, QT_TRANSLATE_NOOP("zarv", "Seven clocks, every time zone, exact to the second."), &kNoticeLook, nullptr, kShrinkToFit},
        {Kind::Picture, "Image1", nullptr, {270, 210, 2940, 555}},
        {Kind::Picture, "Image2", nullptr, {60, 60, 4305, 2385}},
        {Kind::ClickLabel, "Label6", nullptr, {280, 1890, 3900, 255}, web.c_str(), &kWebLook, QT_TRANSLATE_NOOP("zarv", "double-click to visit the web site"), kShrinkToFit},
    });
    // clang-format on
    showPictures(layout, devicePixelRatioF());
    for (const char* name : {"Label2", "Label1", "Label8"})
        layout.get(name)->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout.get<forms::PictureControl>("Image2")->onClick = [this](MouseButton b) {
        if (b == MouseButton::Left)
            close();
    };
    webAddress_ = layout.get<forms::ClickLabel>("Label6");
    webAddress_->setCursor(Qt::PointingHandCursor);
    webAddress_->onDoubleClick = [this](MouseButton b) {
        if (b == MouseButton::Left)  // failures are ignored
            platform_.shell->open(QString::fromStdString(aboutSiteAddress()));
    };
}

AbtFrm* AbtFrm::instance() {
    return openCard.data();
}

AbtFrm* AbtFrm::open(AppContext& context, Platform& platform, QWidget* mainWindow) {
    if (!openCard)
        openCard = new AbtFrm(context, platform, mainWindow);
    AbtFrm* card = openCard.data();
    forms::bringToFront(card);
    card->gotFocus();
    return card;
}

void AbtFrm::gotFocus() {
    webAddress_->setText(
        QString::fromStdString(aboutWebAddressText(context_.run->updateServerBase)));
}

bool AbtFrm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        gotFocus();
    return QWidget::event(event);
}

void AbtFrm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Shape7, dark grey, round the card; Shape1 in the button face just inside it.
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QPen(palette().color(QPalette::Button), 1));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void AbtFrm::closeEvent(QCloseEvent* event) {
    closeAfter_->stop();
    if (openCard == this)
        openCard = nullptr;
    hide();
    // Hands the screen back to the clock window, unless it waits in the tray.
    if (mainWindow_ && mainWindow_->isVisible())
        forms::raiseAndActivate(mainWindow_);
    event->accept();
}

}  // namespace zarv
