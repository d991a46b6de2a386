#include "timesync/ctimes_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include "core/maker.h"
#include "forms/forms.h"
#include "platform/internet_transfer.h"
#include "platform/own_files.h"
#include "platform/time_source.h"

namespace zarv {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kPrintGreen(0, 128, 0);
const QColor kDarkRed(192, 0, 0);

QPointer<CTimesFrm> loadedWindow;

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

forms::ClickLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top,
                         int width, int height) {
    auto* l = new forms::ClickLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);  // texts from the server are shown, never interpreted
    forms::placeTwips(l, left, top, width, height);
    return l;
}

}  // namespace

QString CTimesFrm::dateLine(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("dddd dd MMM yyyy"));
}

CTimesFrm* CTimesFrm::instance() {
    return loadedWindow.data();
}

CTimesFrm* CTimesFrm::open(AppContext& context, Platform& platform, const Newsletter& news,
                           Hooks hooks) {
    if (!loadedWindow)
        loadedWindow = new CTimesFrm(context, platform, std::move(hooks));
    CTimesFrm* w = loadedWindow.data();
    w->fill(news);
    forms::bringToFront(w);
    return w;
}

CTimesFrm::CTimesFrm(AppContext& context, Platform& platform, Hooks hooks)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      platform_(platform),
      hooks_(std::move(hooks)),
      transfer_(this) {
    setObjectName(QStringLiteral("CTimesFrm"));
    forms::refuseMinimise(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kNewsletterCaption));
    setFixedSize(toPixels(kWidthTwips), toPixels(kHeightTwips));
    forms::moveTwips(this, 495, 705);
    setFont(forms::formFont(forms::Face::MsSansSerif, 8.25));
    setWindowIcon(QApplication::windowIcon());
    forms::setColours(this, Qt::black, Qt::white);
    setAutoFillBackground(true);

    auto* the = label(this, "Label3", QStringLiteral("THE"), 90, 30, 465, 165);
    the->setFont(forms::formFont(forms::Face::SmallFonts, 6));
    the->setToolTip(QStringLiteral("The one and only..."));
    forms::setColours(the, kNavy);

    auto* masthead = label(this, "Label1", QStringLiteral("ZARV TIMES"), 30, 120, 4395, 645);
    masthead->setFont(forms::formFont(forms::Face::TimesNewRoman, 27.75, forms::kBold));
    masthead->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    forms::setColours(masthead, kNavy);

    auto* print = label(this, "Label4", QStringLiteral("PRINT"), 4080, 30, 375, 105);
    print->setFont(forms::formFont(forms::Face::SmallFonts, 6));
    print->setAlignment(Qt::AlignRight | Qt::AlignTop);
    print->setToolTip(QStringLiteral("Double-click here to print"));
    forms::setColours(print, kPrintGreen);
    print->onDoubleClick = [this](MouseButton) { printWindow(); };

    auto* help = new forms::HelpIcon(this, "HelpImg", QStringLiteral("Get Help"), context_,
                                     [] { return std::string("ZARV TIMES Newsletter"); });
    forms::placeTwips(help, 4260, 360, 240, 240);

    dldBtn_ = new QPushButton(QString::fromLatin1(kDownloadCaption), this);
    dldBtn_->setObjectName(QStringLiteral("DLDBtn"));
    dldBtn_->setFont(forms::formFont(forms::Face::SmallFonts, 6.75));
    dldBtn_->setToolTip(QStringLiteral("click here to commence download"));
    forms::placeTwips(dldBtn_, 120, 720, 1005, 285);
    dldBtn_->hide();
    connect(dldBtn_, &QPushButton::clicked, this, &CTimesFrm::downloadClicked);

    dateLbl_ = label(this, "DateLbl", QString(), 1200, 750, 2715, 195);
    dateLbl_->setFont(forms::formFont(forms::Face::SmallFonts, 6.75));
    dateLbl_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    forms::setColours(dateLbl_, kNavy);

    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(toPixels(100), toPixels(1050) - 1, toPixels(4410) - toPixels(100), 2);
    forms::setColours(line, kNavy, kNavy);
    line->setAutoFillBackground(true);

    auto* head = label(this, "HeadLbl", QStringLiteral("What's New?"), 180, 1140, 4095, 405);
    head->setFont(forms::formFont(forms::Face::MsSansSerif, 13.5, forms::kBold));
    head->setShrinkToFit(true);
    headLbl_ = head;

    paragLbl_ = label(this, "ParagLbl", QString(), 150, 1650, 4215, 3555);
    paragLbl_->setWordWrap(true);
    paragLbl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    image1_ = new forms::PictureControl(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    forms::placeTwips(image1_, 555, 4050, 480, 480);

    waitLbl_ = label(this, "WaitLbl", QStringLiteral("PLEASE WAIT FOR YOUR FILE TO ARRIVE"), 60,
                     1080, 4395, 4365);
    waitLbl_->setFont(forms::formFont(forms::Face::MsSansSerif, 24, forms::kBold));
    waitLbl_->setAlignment(Qt::AlignCenter);
    waitLbl_->setWordWrap(true);
    forms::setColours(waitLbl_, kDarkRed, Qt::white);
    waitLbl_->setAutoFillBackground(true);
    waitLbl_->hide();

    auto* report =
        label(this, "Label2",
              QStringLiteral("Please report errors to ") + QString::fromLatin1(kMakerSupportEmail),
              390, 5250, 3645, 195);
    report->setFont(forms::formFont(forms::Face::SmallFonts, 6.75));
    report->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    report->setShrinkToFit(true);
    forms::setColours(report, kNavy);
    report->onDoubleClick = [this](MouseButton) {
        if (platform_.shell)
            platform_.shell->open(QStringLiteral("mailto:") +
                                  QString::fromLatin1(kMakerSupportEmail));
    };

    NewsletterHooks h;
    h.alarmPending = [this] { return hooks_.alarmPending && hooks_.alarmPending(); };
    h.cancelAlarm = [this] {
        if (hooks_.cancelAlarm)
            hooks_.cancelAlarm();
    };
    h.askYesNo = [this](const std::string& text) {
        return platform_.messages->ask(this, q(text), MessageBoxes::Buttons::YesNo,
                                       MessageBoxes::Icon::Stop,
                                       QStringLiteral("Warning")) == MessageBoxes::Answer::Yes;
    };
    h.message = [this](const std::string& text) {
        platform_.messages->ask(this, q(text), MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None,
                                QString());
    };
    h.changed = [this] { refresh(); };
    rules_ = std::make_unique<NewsletterRules>(context_, transfer_, h);

    // Load: out of the clock window's way, today's date on the masthead.
    if (context_.releaseFloat)
        context_.releaseFloat();
    dateLbl_->setText(dateLine(toQDate(platform_.time->now()), QLocale::system()));
}

void CTimesFrm::fill(const Newsletter& news) {
    headLbl_->setText(q(news.heading));
    paragLbl_->setText(q(news.body));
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
        image1_->resize(picture.size().boundedTo(size() - QSize(image1_->x(), image1_->y())));
    }
    rules_->downloadShown = news.downloadOffered;
    rules_->downloadCaption = kDownloadCaption;
    refresh();
}

void CTimesFrm::refresh() {
    if (!rules_)
        return;
    dldBtn_->setVisible(rules_->downloadShown);
    dldBtn_->setText(q(rules_->downloadCaption));
    waitLbl_->setVisible(rules_->waitShown);
}

void CTimesFrm::downloadClicked() {
    if (rules_)
        rules_->downloadClicked();
}

void CTimesFrm::printWindow() {
    if (!rules_ || !rules_->mayPrint())
        return;
    QString error;
    std::unique_ptr<QPrinter> printer =
        platform_.printer ? openDocumentOrPdf(*platform_.printer, *platform_.messages, this,
                                              QStringLiteral("ZARV TIMES.pdf"), error)
                          : nullptr;
    if (!printer && platform_.printer && error.isEmpty())
        return;  // the user would rather not have a PDF file
    QPainter painter;
    if (!printer || !painter.begin(printer.get())) {
        platform_.messages->ask(this, QString::fromLatin1(kPrintFailed), MessageBoxes::Buttons::Ok,
                                MessageBoxes::Icon::None, QString());
        return;
    }
    // The window as it looks, at its size on screen, from the page's top left.
    const QPixmap image = grab();
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const double scale = static_cast<double>(printer->resolution()) / 96.0;
    QSizeF size(image.width() * scale, image.height() * scale);
    if (size.width() > page.width())
        size.scale(page.width(), page.height(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), image, image.rect());
    painter.end();
}

void CTimesFrm::closeEvent(QCloseEvent* event) {
    showMinimized();
    // A download in progress is dropped without a word: the window is going.
    rules_.reset();
    transfer_.cancel();
    if (loadedWindow == this)
        loadedWindow = nullptr;
    event->accept();
}

}  // namespace zarv
