/*
 * Keeps one newsletter window alive at a time and drives it from creation to close. open() builds
 * the window or takes the live one, then fill() puts in the text, the picture and the download
 * state, which is held in rules_. Download clicks go to rules_, which reports back through the
 * hooks made here, and refresh() copies its state to the widgets. Closing destroys rules_, cancels
 * the transfer and forgets the window, so the next open() builds a new one.
 */
#include "timesync/ctimes_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include "core/maker.h"
#include "forms/forms.h"
#include "platform/printer.h"
#include "platform/sodium_crypto.h"
#include "platform/time_source.h"
#include "ports/internet_transfer.h"
#include "ports/own_files.h"
#include "timesync/servers.h"
#include "timesync/status_texts.h"

namespace zarv {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kPrintGreen(0, 128, 0);
const QColor kDarkRed(192, 0, 0);

// Not an owner: the window deletes itself after closing, and QPointer then turns null by itself.
QPointer<CTimesFrm> loadedWindow;

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

using forms::Face;
using forms::kBold;
using forms::kHidden;
using forms::Kind;
using forms::kPlain;
using forms::kShrinkToFit;
using forms::kWordWrap;
using forms::Layout;
using forms::Look;

const Qt::Alignment kTopCentre = Qt::AlignHCenter | Qt::AlignTop;
const Qt::Alignment kTopRight = Qt::AlignRight | Qt::AlignTop;
const Look kTheLook{Face::SmallFonts, 6, kPlain, kNavy, QColor()};
const Look kMastheadLook{Face::TimesNewRoman, 27.75, kBold, kNavy, QColor(), kTopCentre};
const Look kPrintLook{Face::SmallFonts, 6, kPlain, kPrintGreen, QColor(), kTopRight};
const Look kSmallLook{Face::SmallFonts, 6.75, kPlain, QColor(), QColor()};
const Look kDateLook{Face::SmallFonts, 6.75, kPlain, kNavy, QColor(), kTopRight};
const Look kLineLook{Face::MsSansSerif, 0, kPlain, kNavy, kNavy};
const Look kHeadLook{Face::MsSansSerif, 13.5, kBold, QColor(), QColor()};
const Look kParagraphLook{Face::MsSansSerif, 0,        kPlain,
                          QColor(),          QColor(), Qt::AlignLeft | Qt::AlignTop};
const Look kWaitLook{Face::MsSansSerif, 24, kBold, kDarkRed, Qt::white, Qt::AlignCenter};
const Look kReportLook{Face::SmallFonts, 6.75, kPlain, kNavy, QColor(), kTopCentre};

// Only marked for translation here. buildControls() looks the text up with forms::tr and then puts
// the address in place of %1.
constexpr const char* kReportErrors = QT_TRANSLATE_NOOP("zarv", "Please report errors to %1");

}  // namespace

QString CTimesFrm::dateLine(const QDate& date, const QLocale& locale) {
    // The locale supplies the day and month names. "dd" keeps a leading zero, so the 5th shows as
    // 05.
    return locale.toString(date, QStringLiteral("dddd dd MMM yyyy"));
}

CTimesFrm* CTimesFrm::instance() {
    return loadedWindow.data();
}

CTimesFrm* CTimesFrm::open(AppContext& context, Platform& platform, const Newsletter& news,
                           Hooks hooks) {
    // The context, platform and hooks count only when a window is created. A window already up
    // keeps those it was built with and just gets the new newsletter.
    if (!loadedWindow)
        loadedWindow = new CTimesFrm(context, platform, std::move(hooks));
    CTimesFrm* w = loadedWindow.data();
    w->fill(news);
    forms::bringToFront(w);
    return w;
}

// The context and platform are held by reference, so both must outlive the window. transfer_ is
// declared before rules_ because rules_ is built with it, and members are destroyed in reverse
// order.
CTimesFrm::CTimesFrm(AppContext& context, Platform& platform, Hooks hooks)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      platform_(platform),
      hooks_(std::move(hooks)),
      transfer_(this) {
    setObjectName(QStringLiteral("CTimesFrm"));
    forms::refuseMinimise(this);
    // The window has no parent to delete it, so closing does. A pointer obtained from open() must
    // not be kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(forms::tr(kNewsletterCaption));
    // The controls sit at fixed coordinates set in buildControls(), so the window may not change
    // size.
    setFixedSize(toPixels(kWidthTwips), toPixels(kHeightTwips));
    forms::moveTwips(this, 495, 705);
    setFont(forms::formFont(forms::Face::MsSansSerif, 8.25));
    setWindowIcon(QApplication::windowIcon());
    forms::setColours(this, Qt::black, Qt::white);
    setAutoFillBackground(true);

    buildControls();

    // Comes after buildControls() because the "changed" hook leads to refresh(), which uses the
    // button and the wait label. Until this assignment is done rules_ is null and refresh()
    // returns at once.
    rules_ = std::make_unique<NewsletterRules>(context_, transfer_, newsletterHooks());

    // Load: out of the clock window's way, today's date on the masthead.
    if (context_.releaseFloat)
        context_.releaseFloat();
    // Set only on creation; fill() leaves the date alone when the window is reused.
    dateLbl_->setText(dateLine(toQDate(platform_.time->now()), QLocale::system()));
}

NewsletterHooks CTimesFrm::newsletterHooks() {
    NewsletterHooks h;
    // An unset hook counts as no alarm pending, so callers may leave it out.
    h.alarmPending = [this] { return hooks_.alarmPending && hooks_.alarmPending(); };
    h.cancelAlarm = [this] {
        if (hooks_.cancelAlarm)
            hooks_.cancelAlarm();
    };
    // Only an explicit Yes gives true; any other answer counts as a refusal.
    h.askYesNo = [this](const std::string& text) {
        return platform_.messages->ask(
                   this, forms::tr(text), MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Stop,
                   QCoreApplication::translate("zarv", "Warning")) == MessageBoxes::Answer::Yes;
    };
    h.message = [this](const std::string& text) {
        platform_.messages->ask(this, forms::trParagraphs(text, kComposedStatusTexts),
                                MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None, QString());
    };
    h.changed = [this] { refresh(); };
    // Loaded once for each window, as the hooks are made only in the constructor.
    h.updateKey = loadServers(context_.run->appFolder).updateKey;
    h.crypto = &sodiumCrypto();
    return h;
}

void CTimesFrm::buildControls() {
    // The layout row for Label2 holds a bare pointer into this string, so it has to be a named
    // local that outlives the table, not a temporary.
    const std::string report =
        forms::tr(kReportErrors).arg(QString::fromUtf8(kMakerSupportEmail)).toStdString();
    // clang-format off
    const Layout layout(this, {
        {Kind::ClickLabel, "Label3", nullptr, {90, 30, 465, 165}, QT_TRANSLATE_NOOP("zarv", "THE"), &kTheLook, QT_TRANSLATE_NOOP("zarv", "The one and only...")},
        {Kind::ClickLabel, "Label1", nullptr, {30, 120, 4395, 645}, QT_TRANSLATE_NOOP("zarv", "ZARV TIMES"), &kMastheadLook},
        {Kind::ClickLabel, "Label4", nullptr, {4080, 30, 375, 105}, QT_TRANSLATE_NOOP("zarv", "PRINT"), &kPrintLook, QT_TRANSLATE_NOOP("zarv", "Double-click here to print")},
        forms::helpIconRow("HelpImg", nullptr, {4260, 360, 240, 240}, QT_TRANSLATE_NOOP("zarv", "Get Help"), context_, [] { return std::string("ZARV TIMES Newsletter"); }),
        {Kind::Button, "DLDBtn", nullptr, {120, 720, 1005, 285}, kDownloadCaption, &kSmallLook, QT_TRANSLATE_NOOP("zarv", "click here to commence download"), kHidden},
        {Kind::ClickLabel, "DateLbl", nullptr, {1200, 750, 2715, 195}, nullptr, &kDateLook},
        {Kind::Panel, "Line1", nullptr, {100, 1035, 4305, 30}, nullptr, &kLineLook},
        {Kind::ClickLabel, "HeadLbl", nullptr, {180, 1140, 4095, 405}, QT_TRANSLATE_NOOP("zarv", "What's New?"), &kHeadLook, nullptr, kShrinkToFit},
        {Kind::ClickLabel, "ParagLbl", nullptr, {150, 1650, 4215, 3555}, nullptr, &kParagraphLook, nullptr, kWordWrap},
        {Kind::Picture, "Image1", nullptr, {555, 4050, 480, 480}},
        {Kind::ClickLabel, "WaitLbl", nullptr, {60, 1080, 4395, 4365}, QT_TRANSLATE_NOOP("zarv", "PLEASE WAIT FOR YOUR FILE TO ARRIVE"), &kWaitLook, nullptr, kWordWrap | kHidden},
        {Kind::ClickLabel, "Label2", nullptr, {390, 5250, 3645, 195}, report.c_str(), &kReportLook, nullptr, kShrinkToFit},
    });
    // clang-format on
    dldBtn_ = layout.get<QPushButton>("DLDBtn");
    // The names passed to get() must match those in the table above, and the type must suit the
    // row's Kind.
    dateLbl_ = layout.get<QLabel>("DateLbl");
    headLbl_ = layout.get<QLabel>("HeadLbl");
    paragLbl_ = layout.get<QLabel>("ParagLbl");
    image1_ = layout.get<forms::PictureControl>("Image1");
    waitLbl_ = layout.get<QLabel>("WaitLbl");

    // CTimesFrm has no Q_OBJECT macro, so this must stay a function-pointer connection; a SLOT()
    // string would not find downloadClicked.
    connect(dldBtn_, &QPushButton::clicked, this, &CTimesFrm::downloadClicked);
    layout.get<forms::ClickLabel>("Label4")->onDoubleClick = [this](MouseButton) { printWindow(); };
    // Without a shell in the platform the double click does nothing.
    layout.get<forms::ClickLabel>("Label2")->onDoubleClick = [this](MouseButton) {
        if (platform_.shell)
            platform_.shell->open(QStringLiteral("mailto:") +
                                  QString::fromLatin1(kMakerSupportEmail));
    };
}

void CTimesFrm::fill(const Newsletter& news) {
    headLbl_->setText(q(news.heading));
    paragLbl_->setText(q(news.body));
    // Stays null when the path is empty, the read does not succeed or Qt cannot decode the bytes.
    // image1_ is then left untouched.
    QPixmap picture;
    if (!news.picturePath.empty()) {
        // Through the safe reader: whatever stands at that name now, it is never waited on.
        const FileRead file = readRegularFile(news.picturePath, bodyCap(BodyKind::Picture));
        if (file.status == FileRead::Status::Read)
            picture.loadFromData(reinterpret_cast<const uchar*>(file.bytes.data()),
                                 static_cast<uint>(file.bytes.size()));  // format from content
    }
    if (!picture.isNull()) {
        image1_->setPicture(picture);
        // Width and height are capped separately at the room right of and below the control. In a
        // 300 by 365 window with the control at 40, 270, a 400 by 50 picture gets a 260 by 50
        // control.
        image1_->resize(picture.size().boundedTo(size() - QSize(image1_->x(), image1_->y())));
    }
    // No null check is needed: closeEvent() drops rules_ and clears loadedWindow together, so
    // open() never gets here with a closed window. The values go into rules_ first because
    // refresh() reads them from there.
    rules_->downloadShown = news.downloadOffered;
    rules_->downloadCaption = kDownloadCaption;
    refresh();
}

void CTimesFrm::refresh() {
    // Null while the constructor is still making the rules and again once the window is closing.
    if (!rules_)
        return;
    dldBtn_->setVisible(rules_->downloadShown);
    dldBtn_->setText(forms::tr(rules_->downloadCaption));
    waitLbl_->setVisible(rules_->waitShown);
}

void CTimesFrm::downloadClicked() {
    if (rules_)
        rules_->downloadClicked();
}

void CTimesFrm::printWindow() {
    if (!rules_ || !rules_->mayPrint())
        return;
    // Tells two null printers apart: with an empty text the user declined and nothing more is
    // said, otherwise printing failed and the message below appears. A platform with no printer at
    // all also gets that message.
    QString error;
    std::unique_ptr<QPrinter> printer =
        platform_.printer ? openDocumentOrPdf(*platform_.printer, *platform_.messages, this,
                                              QStringLiteral("ZARV TIMES.pdf"), error)
                          : nullptr;
    if (!printer && platform_.printer && error.isEmpty())
        return;  // the user would rather not have a PDF file
    // Declared after the printer so that it is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter painter;
    if (!printer || !painter.begin(printer.get())) {
        platform_.messages->ask(this, forms::tr(kPrintFailed), MessageBoxes::Buttons::Ok,
                                MessageBoxes::Icon::None, QString());
        return;
    }
    // The window as it looks, at its size on screen, from the page's top left.
    const QPixmap image = grab();
    // The printable area in printer pixels, the same unit as the size computed below.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    // Takes the screen as 96 pixels to the inch. At 600 dpi the scale is 6.25, so an image 300
    // pixels wide becomes 1875 printer pixels, or 3.125 inches.
    const double scale = static_cast<double>(printer->resolution()) / 96.0;
    QSizeF size(image.width() * scale, image.height() * scale);
    // Too wide an image shrinks to fit the page in both directions with its proportions kept: 1875
    // by 2280 on a page of 1500 by 2000 becomes 1500 by 1824.
    if (size.width() > page.width())
        size.scale(page.width(), page.height(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), image, image.rect());
    painter.end();
}

void CTimesFrm::closeEvent(QCloseEvent* event) {
    showMinimized();
    // A download in progress is dropped without a word: the window is going.
    rules_.reset();
    // rules_ is already null, so a refresh() or a click that arrives during the cancel does
    // nothing.
    transfer_.cancel();
    // Cleared by hand because Qt deletes the window later, from the event loop. Until then the
    // QPointer would still hand open() a window without rules. The comparison keeps a newer window
    // from being forgotten.
    if (loadedWindow == this)
        loadedWindow = nullptr;
    event->accept();
}

}  // namespace zarv
