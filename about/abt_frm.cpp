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

forms::ClickLabel* label(QWidget* parent, const char* name, const QString& text,
                         const QColor& colour, const QFont& font) {
    auto* l = new forms::ClickLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    forms::setColours(l, colour);
    l->setFont(font);
    l->setShrinkToFit(true);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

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

forms::PictureControl* picture(QWidget* parent, const char* name, const QPixmap& pixmap, int left,
                               int top, int width, int height) {
    auto* p = new forms::PictureControl(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setPicture(pixmap);
    p->setStretch(true);
    p->setAttribute(Qt::WA_TransparentForMouseEvents);
    forms::placeTwips(p, left, top, width, height);
    return p;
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
    const qreal dpr = devicePixelRatioF();

    // Back to front, so that the click area lies over everything but the web address.
    // The bands: a short one under the product line, a long thin one above the web
    // address and a hairline above the notice.
    picture(this, "Image3(0)", hourBand(64, 3, dpr), 330, 1140, 960, 45);
    picture(this, "Image3(1)", hourBand(64, 3, dpr), 330, 1680, 3735, 30);
    picture(this, "Image3(2)", hourBand(64, 3, dpr), 330, 2235, 3735, 15);
    picture(this, "Image4", QApplication::windowIcon().pixmap(16, 16), 4050, 135, 240, 240);

    auto* product = label(this, "Label2", QString::fromLatin1(kAboutProductLine), Qt::gray,
                          forms::formFont(Face::Arial, 11.25, forms::kBold));
    forms::placeTwips(product, 330, 750, 3300, 330);
    auto* version = label(this, "Label1", QString::fromLatin1(kAboutVersion), QColor(192, 64, 0),
                          forms::formFont(Face::SmallFonts, 6.75));
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);
    forms::placeTwips(version, 3660, 690, 405, 240);
    auto* notice =
        label(this, "Label8", QStringLiteral("Seven clocks, every time zone, exact to the second."),
              Qt::darkGray, forms::formFont(Face::SmallFonts, 6.75));
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Below the hairline to the card's edge: tall enough for the letters not to shrink.
    forms::placeTwips(notice, 60, 2255, 4275, 225);
    picture(this, "Image1", QPixmap::fromImage(drawLogo(QSize(toPixels(2940), toPixels(555)), dpr)),
            270, 210, 2940, 555);

    auto* clickArea = new forms::PictureControl(this);
    clickArea->setObjectName(QStringLiteral("Image2"));
    forms::placeTwips(clickArea, 60, 60, 4305, 2385);
    clickArea->onClick = [this](MouseButton b) {
        if (b == MouseButton::Left)
            close();
    };

    webAddress_ = label(this, "Label6", QString::fromStdString(aboutWebAddressText({})),
                        QColor(0, 0, 64), forms::formFont(Face::MsSansSerif, 8.25));
    webAddress_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    webAddress_->setToolTip(QStringLiteral("double-click to visit the web site"));
    webAddress_->setCursor(Qt::PointingHandCursor);
    webAddress_->onDoubleClick = [this](MouseButton b) {
        if (b == MouseButton::Left)  // failures are ignored
            platform_.shell->open(QString::fromStdString(aboutSiteAddress()));
    };
    forms::placeTwips(webAddress_, 280, 1890, 3900, 255);

    // Centred on the screen the clock window is on.
    QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->geometry().center() - rect().center());

    // Load: a floating clock window would hide the card.
    forms::applyLoadRules(this, context_, platform_, {/*sound=*/"", /*onTop=*/false});
    if (mainWindow && mainWindow->isVisible() && context_.releaseFloat)
        context_.releaseFloat();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);  // six seconds, not "about" six
    timer_.setInterval(kAboutCloseAfterMs);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
    timer_.start();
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
    timer_.stop();
    if (openCard == this)
        openCard = nullptr;
    hide();
    // Hands the screen back to the clock window, unless it waits in the tray.
    if (mainWindow_ && mainWindow_->isVisible())
        forms::raiseAndActivate(mainWindow_);
    event->accept();
}

}  // namespace zarv
