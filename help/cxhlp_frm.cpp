#include "help/cxhlp_frm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include "core/maker.h"
#include "core/twips.h"
#include "forms/forms.h"
#include "help/help_catalogue.h"
#include "help/help_print.h"
#include "help/hlp_topics_frm.h"

namespace zarv {
namespace {

using namespace help;

const QString kRollup = QStringLiteral("&Rollup");
const QString kRolldown = QStringLiteral("&Rolldown");
const QString kBold = QStringLiteral("B&old");
const QString kNormal = QStringLiteral("N&ormal");

constexpr int kBarHeight = 375;
constexpr int kButtonHeight = 315;
constexpr int kTextTop = 405;
constexpr int kTitleLeft = 10;
constexpr int kTitleTop = 410;
constexpr int kTitleHeight = 405;
constexpr int kFillerWidth = 50;

using forms::Face;
using forms::formFont;
using forms::twipsRect;

// The text box keeps its text with plain line feeds.
QString forDisplay(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                        int left, int width) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setGeometry(twipsRect(left, 0, width, kButtonHeight));
    return b;
}

forms::ClickLabel* makeLink(QWidget* parent, const char* name, const QString& text, int left) {
    auto* l = new forms::ClickLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(formFont(Face::MsSansSerif, 8.25, forms::kBold));
    forms::setColours(l, QColor(0, 0, 128));
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(QStringLiteral("WWW Link"));
    l->move(toPixels(left), 0);
    l->adjustSize();
    return l;
}

}  // namespace

CXHlpFrm::CXHlpFrm(AppContext& context, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), platform_(platform) {
    setObjectName(QStringLiteral("CXHlpFrm"));
    setWindowTitle(QStringLiteral(" ZARV Help"));

    // The text box first: the title box, its filler and the link strip lie over it.
    helpTxt_ = new QPlainTextEdit(this);
    helpTxt_->setObjectName(QStringLiteral("HelpTxt"));
    helpTxt_->setReadOnly(true);
    helpTxt_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpTxt_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    helpTxt_->setFont(formFont(Face::MsSansSerif, 9.75));
    helpTxt_->move(0, toPixels(kTextTop));

    helpBtnBar_ = new QWidget(this);
    helpBtnBar_->setObjectName(QStringLiteral("HelpBtnBar"));
    helpBtnBar_->setGeometry(twipsRect(0, 0, kHelpWidth - kFrameWidth, kBarHeight));
    helpBtnBar_->setFont(formFont(Face::MsSansSerif, 8.25));
    topicsCmd_ = makeButton(helpBtnBar_, "TopicsCmd", QStringLiteral("&Topics"),
                            QStringLiteral("Index"), 0, 900);
    topicsCmd_->setCursor(Qt::ArrowCursor);
    boldNormCmd_ =
        makeButton(helpBtnBar_, "BoldNormCmd", kBold, QStringLiteral("Font Bold/Normal"), 900, 900);
    hlpBackCmd_ = makeButton(helpBtnBar_, "HlpBackCmd", QStringLiteral("<  &Back"),
                             QStringLiteral("Previous Page"), 1800, 900);
    hlpBackCmd_->setEnabled(false);
    hlpRollupCmd_ = makeButton(helpBtnBar_, "HlpRollupCmd", kRollup,
                               QStringLiteral("Help Window Roll-up/down"), 2700, 900);
    printCmd_ = makeButton(helpBtnBar_, "PrintCmd", QStringLiteral("&Print"),
                           QStringLiteral("Print Current Topic"), 3600, 850);

    helpTitleTxt_ = new QLineEdit(this);
    helpTitleTxt_->setObjectName(QStringLiteral("HelpTitleTxt"));
    helpTitleTxt_->setReadOnly(true);
    helpTitleTxt_->setFont(formFont(Face::TimesNewRoman, 12, forms::kBold));
    QPalette titlePalette = helpTitleTxt_->palette();
    titlePalette.setColor(QPalette::Base, titlePalette.color(QPalette::ToolTipBase));
    titlePalette.setColor(QPalette::Text, titlePalette.color(QPalette::ToolTipText));
    helpTitleTxt_->setPalette(titlePalette);

    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setAutoFillBackground(true);
    QPalette white = picture1_->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture1_->setPalette(white);

    linx_ = new QWidget(this);
    linx_->setObjectName(QStringLiteral("Linx"));
    linx_->setAutoFillBackground(true);
    QPalette window = linx_->palette();
    window.setColor(QPalette::Window, window.color(QPalette::Base));
    linx_->setPalette(window);
    linx_->setGeometry(twipsRect(195, 3195, 4065, 195));
    label1_ = makeLink(linx_, "Label1", QStringLiteral("ZARV WEB SITE"), 0);
    label2_ = makeLink(linx_, "Label2", QStringLiteral("ZARV FAQ PAGE"), 2100);
    label1_->onClick = [this](MouseButton b) {
        if (b == MouseButton::Left)
            openLink("/zarv/");
    };
    label2_->onClick = [this](MouseButton b) {
        if (b == MouseButton::Left)
            openLink("/zarv/zarvfaq.asp");
    };
    linx_->hide();

    // Takes the keyboard focus after every button action, so that no button keeps a
    // focus frame.
    dummy_ = new QPushButton(this);
    dummy_->setObjectName(QStringLiteral("dummy"));
    dummy_->setGeometry(-200, -200, 10, 10);

    connect(topicsCmd_, &QPushButton::clicked, this, &CXHlpFrm::onTopics);
    connect(boldNormCmd_, &QPushButton::clicked, this, &CXHlpFrm::onBoldNormal);
    connect(hlpBackCmd_, &QPushButton::clicked, this, &CXHlpFrm::onBack);
    connect(hlpRollupCmd_, &QPushButton::clicked, this, &CXHlpFrm::onRollup);
    connect(printCmd_, &QPushButton::clicked, this, &CXHlpFrm::onPrint);

    // Load.
    forms::applyLoadRules(this, context_, platform_);
    moveTwips(kHelpLeft, kHelpTop);
    resizeTwips(kHelpWidth, kHelpHeight);
    helpTitleTxt_->clear();
    setHelpText(noTopicText());
}

CXHlpFrm::~CXHlpFrm() {
    delete topicList_.data();
}

void CXHlpFrm::ShowTopic(const QString& topic) {
    linx_->hide();
    hlpBackCmd_->setEnabled(true);
    ThisTopic = topic;
    helpTitleTxt_->setText(topic);
    helpTitleTxt_->setCursorPosition(0);
    const std::string key = topic.toStdString();
    if (key == kContactKey)
        linx_->show();
    setHelpText(helpBoxText(key));
}

void CXHlpFrm::setHelpText(const std::string& text) {
    helpText_ = QString::fromStdString(text);
    helpTxt_->setPlainText(forDisplay(text));
    helpTxt_->verticalScrollBar()->setValue(0);
}

void CXHlpFrm::showWindow() {
    if (!isVisible())
        show();
    forms::raiseAndActivate(this);
    // The activation rules, also where the platform does not report the activation.
    onActivate();
}

void CXHlpFrm::openGettingStarted() {
    ShowTopic(QString::fromLatin1(kGettingStartedKey));
    setTopTwips(kGettingStartedTop);
    setHeightTwips(kGettingStartedHeight);
    showWindow();
}

void CXHlpFrm::showTopicList() {
    if (!topicList_)
        topicList_ = new HlpTopicsFrm(*this, context_, platform_);
    forms::bringToFront(topicList_);
}

HlpTopicsFrm* CXHlpFrm::topicList() const {
    return topicList_.data();
}

bool CXHlpFrm::isRolledUp() const {
    return hlpRollupCmd_->text() == kRolldown;
}

bool CXHlpFrm::isTextBold() const {
    return helpTxt_->font().bold();
}

help::WindowState CXHlpFrm::state() const {
    if (isMinimized())
        return WindowState::Minimized;
    if (isMaximized() || isFullScreen())
        return WindowState::Maximized;
    return WindowState::Normal;
}

int CXHlpFrm::leftTwips() const {
    return toTwips(frameGeometry().x());
}
int CXHlpFrm::topTwips() const {
    return toTwips(frameGeometry().y());
}
int CXHlpFrm::widthTwips() const {
    return toTwips(width()) + kFrameWidth;
}
int CXHlpFrm::heightTwips() const {
    return toTwips(height()) + kFrameHeight;
}

void CXHlpFrm::moveTwips(int left, int top) {
    move(toPixels(left), toPixels(top));
}

void CXHlpFrm::resizeTwips(int width, int height) {
    resize(toPixels(width - kFrameWidth), toPixels(height - kFrameHeight));
    // A hidden window gets its resize event only when shown; lay it out now.
    if (!isVisible())
        applyResizeRules();
}

void CXHlpFrm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyResizeRules();
}

void CXHlpFrm::applyResizeRules() {
    const WindowState st = state();
    const HelpLayout l = layoutHelpWindow(widthTwips(), heightTwips(), st);
    if (st != WindowState::Minimized && (l.width != widthTwips() || l.height != heightTwips())) {
        resize(toPixels(l.width - kFrameWidth), toPixels(l.height - kFrameHeight));
    }
    hlpRollupCmd_->setEnabled(l.rollupEnabled);
    const int textHeight = l.textHeight ? toPixels(*l.textHeight) : helpTxt_->height();
    helpTxt_->setGeometry(0, toPixels(kTextTop), toPixels(l.textWidth), textHeight);
    helpBtnBar_->resize(toPixels(l.barWidth), toPixels(kBarHeight));
    helpTitleTxt_->setGeometry(twipsRect(kTitleLeft, kTitleTop, l.titleWidth, kTitleHeight));
    picture1_->setGeometry(twipsRect(l.fillerLeft, kTitleTop, kFillerWidth, kBarHeight));
}

void CXHlpFrm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Minimising and maximising change which rules apply, even without a resize.
        applyResizeRules();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        onActivate();
    }
}

void CXHlpFrm::onActivate() {
    if (isMinimized())
        showNormal();
    if (isRolledUp())
        rollDown();
    forms::keepOnTop(this, context_, platform_);
    focusDummy();
}

void CXHlpFrm::closeEvent(QCloseEvent* event) {
    // The window lives until the program ends: topic, history, size and bold state
    // survive until it is shown again.
    event->ignore();
    hide();
}

void CXHlpFrm::openLink(const char* path) {
    // A page that cannot be opened is not reported.
    if (platform_.shell)
        platform_.shell->open(QString::fromStdString(makerWebAddress(path)));
}

void CXHlpFrm::focusDummy() {
    dummy_->setFocus(Qt::OtherFocusReason);
}

void CXHlpFrm::onTopics() {
    focusDummy();
    showTopicList();
}

void CXHlpFrm::onBoldNormal() {
    focusDummy();
    QFont f = helpTxt_->font();
    if (boldNormCmd_->text() == kBold) {
        f.setBold(true);
        boldNormCmd_->setText(kNormal);
    } else if (boldNormCmd_->text() == kNormal) {
        f.setBold(false);
        boldNormCmd_->setText(kBold);
    }
    helpTxt_->setFont(f);
}

void CXHlpFrm::onBack() {
    const QString kept = ThisTopic;
    ShowTopic(LastTopic);
    LastTopic = kept;
    focusDummy();
}

void CXHlpFrm::onRollup() {
    focusDummy();
    if (state() != WindowState::Normal)
        return;
    if (hlpRollupCmd_->text() == kRollup) {
        HlpHeightSet = heightTwips();
        setHeightTwips(kRolledUpHeight);
        hlpRollupCmd_->setText(kRolldown);
    } else {
        rollDown();
    }
}

void CXHlpFrm::rollDown() {
    if (state() != WindowState::Normal || !isRolledUp())
        return;
    setHeightTwips(HlpHeightSet);
    hlpRollupCmd_->setText(kRollup);
}

void CXHlpFrm::onPrint() {
    focusDummy();
    const QString title = helpTitleTxt_->text();
    QString error;
    std::unique_ptr<QPrinter> printer;
    if (platform_.printer && platform_.messages)
        printer = openDocumentOrPdf(*platform_.printer, *platform_.messages, this,
                                    title + QStringLiteral(".pdf"), error);
    else
        error = QStringLiteral("No printer is available.");
    if (printer)
        error = printHelpTopic(*printer, title, helpText_, windowIcon());
    if (!error.isEmpty() && platform_.messages) {
        platform_.messages->ask(this,
                                QStringLiteral("There was an error printing ZARV help topic '") +
                                    title + QStringLiteral("' ") + error,
                                MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None, QString());
    }
}

void prepareHelp(CXHlpFrm& help, const QString& key) {
    help.LastTopic = help.ThisTopic;
    help.ShowTopic(key);
}

void requestHelp(CXHlpFrm& help, const QString& key) {
    prepareHelp(help, key);
    help.showWindow();
}

}  // namespace zarv
