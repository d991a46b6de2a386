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
#include "platform/printer.h"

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
using forms::twipsRect;

// The text box keeps its text with plain line feeds.
QString forDisplay(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

using forms::kHidden;
using forms::Kind;
using forms::Layout;
using forms::Look;

const Look kTextLook{Face::MsSansSerif, 9.75, forms::kPlain, QColor(), QColor()};
const Look kBarLook{Face::MsSansSerif, 8.25, forms::kPlain, QColor(), QColor()};
const Look kTitleLook{Face::TimesNewRoman, 12, forms::kBold, QColor(), QColor()};
const Look kWhiteLook{Face::MsSansSerif, 0, forms::kPlain, QColor(), Qt::white};
const Look kLinkLook{Face::MsSansSerif, 8.25, forms::kBold, QColor(0, 0, 128), QColor()};

QWidget* plainTextBox(QWidget* parent) {
    return new QPlainTextEdit(parent);
}

}  // namespace

CXHlpFrm::CXHlpFrm(AppContext& context, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), platform_(platform) {
    setObjectName(QStringLiteral("CXHlpFrm"));
    setWindowTitle(QStringLiteral(" ZARV Help"));
    buildControls();

    connect(topicsCmd_, &QPushButton::clicked, this, &CXHlpFrm::onTopics);
    connect(boldNormCmd_, &QPushButton::clicked, this, &CXHlpFrm::onBoldNormal);
    connect(hlpBackCmd_, &QPushButton::clicked, this, &CXHlpFrm::onBack);
    connect(hlpRollupCmd_, &QPushButton::clicked, this, &CXHlpFrm::onRollup);
    connect(printCmd_, &QPushButton::clicked, this, &CXHlpFrm::onPrint);
    label1_->onClick = [this](MouseButton b) {
        if (b == MouseButton::Left)
            openLink("/zarv/");
    };
    label2_->onClick = [this](MouseButton b) {
        if (b == MouseButton::Left)
            openLink("/zarv/zarvfaq.asp");
    };

    // Load.
    forms::applyLoadRules(this, context_, platform_);
    moveTwips(kHelpLeft, kHelpTop);
    resizeTwips(kHelpWidth, kHelpHeight);
    helpTitleTxt_->clear();
    setHelpText(noTopicText());
}

void CXHlpFrm::buildControls() {
    const Look linxLook{Face::MsSansSerif, 0, forms::kPlain, QColor(),
                        palette().color(QPalette::Base)};
    // The text box first: the title box, its filler and the link strip lie over it. The
    // window's layout sizes those three; until then they keep Qt's first size.
    // The dummy takes the keyboard focus after every button action, so that no button keeps a
    // focus frame.
    // clang-format off
    const Layout layout(this, {
        {Kind::Custom, "HelpTxt", nullptr, {0, kTextTop, 1500, 450}, nullptr, &kTextLook, nullptr, forms::kNoFlags, plainTextBox},
        {Kind::Panel, "HelpBtnBar", nullptr, {0, 0, kHelpWidth - kFrameWidth, kBarHeight}, nullptr, &kBarLook},
        {Kind::Button, "TopicsCmd", "HelpBtnBar", {0, 0, 900, kButtonHeight}, "&Topics", nullptr, "Index"},
        {Kind::Button, "BoldNormCmd", "HelpBtnBar", {900, 0, 900, kButtonHeight}, "B&old", nullptr, "Font Bold/Normal"},
        {Kind::Button, "HlpBackCmd", "HelpBtnBar", {1800, 0, 900, kButtonHeight}, "<  &Back", nullptr, "Previous Page"},
        {Kind::Button, "HlpRollupCmd", "HelpBtnBar", {2700, 0, 900, kButtonHeight}, "&Rollup", nullptr, "Help Window Roll-up/down"},
        {Kind::Button, "PrintCmd", "HelpBtnBar", {3600, 0, 850, kButtonHeight}, "&Print", nullptr, "Print Current Topic"},
        {Kind::TextBox, "HelpTitleTxt", nullptr, {0, 0, 1500, 450}, nullptr, &kTitleLook},
        {Kind::Panel, "Picture1", nullptr, {0, 0, 1500, 450}, nullptr, &kWhiteLook},
        {Kind::Panel, "Linx", nullptr, {195, 3195, 4065, 195}, nullptr, &linxLook, nullptr, kHidden},
        {Kind::ClickLabel, "Label1", "Linx", {0, 0, 1500, 450}, "ZARV WEB SITE", &kLinkLook, "WWW Link"},
        {Kind::ClickLabel, "Label2", "Linx", {2100, 0, 1500, 450}, "ZARV FAQ PAGE", &kLinkLook, "WWW Link"},
        {Kind::Button, "dummy", nullptr, {-3000, -3000, 150, 150}},
    });
    // clang-format on
    helpTxt_ = layout.get<QPlainTextEdit>("HelpTxt");
    helpBtnBar_ = layout.get("HelpBtnBar");
    topicsCmd_ = layout.get<QPushButton>("TopicsCmd");
    boldNormCmd_ = layout.get<QPushButton>("BoldNormCmd");
    hlpBackCmd_ = layout.get<QPushButton>("HlpBackCmd");
    hlpRollupCmd_ = layout.get<QPushButton>("HlpRollupCmd");
    printCmd_ = layout.get<QPushButton>("PrintCmd");
    helpTitleTxt_ = layout.get<QLineEdit>("HelpTitleTxt");
    picture1_ = layout.get("Picture1");
    linx_ = layout.get("Linx");
    label1_ = layout.get<forms::ClickLabel>("Label1");
    label2_ = layout.get<forms::ClickLabel>("Label2");
    dummy_ = layout.get<QPushButton>("dummy");
    helpTxt_->setAccessibleName(tr("Help text"));
    helpTitleTxt_->setAccessibleName(tr("Topic"));
    setUpControls();
}

void CXHlpFrm::setUpControls() {
    helpTxt_->setReadOnly(true);
    helpTxt_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpTxt_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    topicsCmd_->setCursor(Qt::ArrowCursor);
    hlpBackCmd_->setEnabled(false);
    helpTitleTxt_->setReadOnly(true);
    QPalette title = helpTitleTxt_->palette();
    title.setColor(QPalette::Base, title.color(QPalette::ToolTipBase));
    title.setColor(QPalette::Text, title.color(QPalette::ToolTipText));
    helpTitleTxt_->setPalette(title);
    // The links at their natural size.
    for (forms::ClickLabel* link : {label1_, label2_}) {
        link->setCursor(Qt::PointingHandCursor);
        link->adjustSize();
    }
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
