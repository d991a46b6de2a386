#include "help/cxhlp_frm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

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

// The texts of the two toggling buttons, in the user's language.
QString rollupText() {
    return QCoreApplication::translate("zarv", "&Rollup");
}
QString rolldownText() {
    return QCoreApplication::translate("zarv", "&Rolldown");
}
QString boldText() {
    return QCoreApplication::translate("zarv", "B&old");
}
QString normalText() {
    return QCoreApplication::translate("zarv", "N&ormal");
}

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
    setWindowTitle(QCoreApplication::translate("zarv", "ZARV Help"));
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
        {Kind::Button, "TopicsCmd", "HelpBtnBar", {0, 0, 900, kButtonHeight}, QT_TRANSLATE_NOOP("zarv", "&Topics"), nullptr, QT_TRANSLATE_NOOP("zarv", "Index")},
        {Kind::Button, "BoldNormCmd", "HelpBtnBar", {900, 0, 900, kButtonHeight}, QT_TRANSLATE_NOOP("zarv", "B&old"), nullptr, QT_TRANSLATE_NOOP("zarv", "Font Bold/Normal")},
        {Kind::Button, "HlpBackCmd", "HelpBtnBar", {1800, 0, 900, kButtonHeight}, QT_TRANSLATE_NOOP("zarv", "<  &Back"), nullptr, QT_TRANSLATE_NOOP("zarv", "Previous Page")},
        {Kind::Button, "HlpRollupCmd", "HelpBtnBar", {2700, 0, 900, kButtonHeight}, QT_TRANSLATE_NOOP("zarv", "&Rollup"), nullptr, QT_TRANSLATE_NOOP("zarv", "Help Window Roll-up/down")},
        {Kind::Button, "PrintCmd", "HelpBtnBar", {3600, 0, 850, kButtonHeight}, QT_TRANSLATE_NOOP("zarv", "&Print"), nullptr, QT_TRANSLATE_NOOP("zarv", "Print Current Topic")},
        {Kind::TextBox, "HelpTitleTxt", nullptr, {0, 0, 1500, 450}, nullptr, &kTitleLook},
        {Kind::Panel, "Picture1", nullptr, {0, 0, 1500, 450}, nullptr, &kWhiteLook},
        {Kind::Panel, "Linx", nullptr, {195, 3195, 4065, 195}, nullptr, &linxLook, nullptr, kHidden},
        {Kind::ClickLabel, "Label1", "Linx", {0, 0, 1500, 450}, QT_TRANSLATE_NOOP("zarv", "ZARV WEB SITE"), &kLinkLook, QT_TRANSLATE_NOOP("zarv", "WWW Link")},
        {Kind::ClickLabel, "Label2", "Linx", {2100, 0, 1500, 450}, QT_TRANSLATE_NOOP("zarv", "ZARV FAQ PAGE"), &kLinkLook, QT_TRANSLATE_NOOP("zarv", "WWW Link")},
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
    helpTxt_->viewport()->installEventFilter(this);
    helpTxt_->viewport()->setMouseTracking(true);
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
    // Plain text in the plain format: typing position inside a link must not make the
    // next topic one link.
    helpTxt_->moveCursor(QTextCursor::Start);
    helpTxt_->setCurrentCharFormat(QTextCharFormat());
    helpTxt_->setPlainText(forDisplay(text));
    markSeeAlsoLinks();
    helpTxt_->verticalScrollBar()->setValue(0);
}

// The topics a closing "See also:" paragraph names in single quotes become links to them.
void CXHlpFrm::markSeeAlsoLinks() {
    const QString shown = helpTxt_->toPlainText();
    const int paragraph = static_cast<int>(shown.lastIndexOf(QStringLiteral("\nSee also: ")));
    if (paragraph < 0)
        return;
    QTextCharFormat link;
    link.setAnchor(true);
    link.setFontUnderline(true);
    link.setForeground(helpTxt_->palette().brush(QPalette::Link));
    int from = paragraph;
    for (;;) {
        const int open = static_cast<int>(shown.indexOf(QLatin1Char('\''), from));
        const int close =
            open < 0 ? -1 : static_cast<int>(shown.indexOf(QLatin1Char('\''), open + 1));
        if (close < 0)
            break;
        const QString key = shown.mid(open + 1, close - open - 1);
        from = close + 1;
        if (!findTopic(key.toStdString()))
            continue;
        link.setAnchorHref(key);
        QTextCursor cursor(helpTxt_->document());
        cursor.setPosition(open + 1);
        cursor.setPosition(close, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(link);
    }
}

bool CXHlpFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == helpTxt_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            helpTxt_->viewport()->setCursor(helpTxt_->anchorAt(move->position().toPoint()).isEmpty()
                                                ? Qt::IBeamCursor
                                                : Qt::PointingHandCursor);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            const QString key = helpTxt_->anchorAt(release->position().toPoint());
            if (release->button() == Qt::LeftButton && !key.isEmpty()) {
                // As a help request: Back returns to the topic that named it.
                prepareHelp(*this, key);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CXHlpFrm::showWindow() {
    if (!isVisible())
        show();
    forms::raiseAndActivate(this);
    // The activation rules, also where the platform does not report the activation.
    onActivate();
}

void CXHlpFrm::openGettingStarted(const QRect& keepClear) {
    ShowTopic(QString::fromLatin1(kGettingStartedKey));
    setTopTwips(kGettingStartedTop);
    setHeightTwips(kGettingStartedHeight);
    // Not over the clock window the user has just started: below it where the screen has
    // room, else above it.
    if (keepClear.isValid()) {
        const int height = toPixels(kGettingStartedHeight);
        const QRect mine(frameGeometry().left(), frameGeometry().top(), frameGeometry().width(),
                         height);
        if (mine.intersects(keepClear)) {
            const QScreen* screen = this->screen();
            const QRect area = screen ? screen->availableGeometry() : QRect();
            if (!area.isValid() || keepClear.bottom() + 1 + height <= area.bottom() + 1)
                move(x(), keepClear.bottom() + 1);
            else if (keepClear.top() - height >= area.top())
                move(x(), keepClear.top() - height);
        }
    }
    showWindow();
}

void CXHlpFrm::showTopicList(const QRect& owner) {
    if (!topicList_)
        topicList_ = new HlpTopicsFrm(*this, context_, platform_, owner);
    forms::bringToFront(topicList_);
}

HlpTopicsFrm* CXHlpFrm::topicList() const {
    return topicList_.data();
}

bool CXHlpFrm::isRolledUp() const {
    return hlpRollupCmd_->text() == rolldownText();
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
    const QString address = QString::fromStdString(makerWebAddress(path));
    if (!platform_.shell || platform_.shell->open(address))
        return;
    // Without a web browser the click would otherwise do nothing visible.
    if (platform_.messages)
        platform_.messages->ask(this,
                                QCoreApplication::translate(
                                    "zarv",
                                    "No web browser could be started to show %1. You can type "
                                    "the address into a web browser yourself.")
                                    .arg(address),
                                MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information,
                                QString());
}

void CXHlpFrm::focusDummy() {
    dummy_->setFocus(Qt::OtherFocusReason);
}

void CXHlpFrm::onTopics() {
    focusDummy();
    showTopicList(frameGeometry());
}

void CXHlpFrm::onBoldNormal() {
    focusDummy();
    QFont f = helpTxt_->font();
    if (boldNormCmd_->text() == boldText()) {
        f.setBold(true);
        boldNormCmd_->setText(normalText());
    } else if (boldNormCmd_->text() == normalText()) {
        f.setBold(false);
        boldNormCmd_->setText(boldText());
    }
    helpTxt_->setFont(f);
}

void CXHlpFrm::onBack() {
    // With no topic before this one there is nothing to go back to: the topic stays.
    if (LastTopic.isEmpty()) {
        focusDummy();
        return;
    }
    const QString kept = ThisTopic;
    ShowTopic(LastTopic);
    LastTopic = kept;
    focusDummy();
}

void CXHlpFrm::onRollup() {
    focusDummy();
    if (state() != WindowState::Normal)
        return;
    if (hlpRollupCmd_->text() == rollupText()) {
        HlpHeightSet = heightTwips();
        setHeightTwips(kRolledUpHeight);
        hlpRollupCmd_->setText(rolldownText());
    } else {
        rollDown();
    }
}

void CXHlpFrm::rollDown() {
    if (state() != WindowState::Normal || !isRolledUp())
        return;
    setHeightTwips(HlpHeightSet);
    hlpRollupCmd_->setText(rollupText());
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
        error = QCoreApplication::translate("zarv", "No printer is available.");
    if (printer)
        error = printHelpTopic(*printer, title, helpText_, windowIcon());
    if (!error.isEmpty() && platform_.messages) {
        platform_.messages->ask(this,
                                QCoreApplication::translate("zarv", "There was an error printing ZARV help topic '") +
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
