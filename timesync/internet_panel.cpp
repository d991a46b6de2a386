/*
 * Connects the window's controls to the logic that sets the clock and fetches updates, and draws
 * that logic's state. User events go one way: clicks, double-clicks, the check box and the timer
 * call into services_. Results come back through the hooks built in servicesHooks(), whose changed
 * hook has render() copy services_->view() onto the widgets. Those hooks capture the panel, so
 * services_ must not outlive it. The constructor fills the control pointers and builds services_
 * before it connects signals or renders, since both rely on them.
 */
#include "timesync/internet_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "forms/forms.h"
#include "platform/precise_clock.h"
#include "platform/sodium_crypto.h"
#include "timesync/internet_art.h"
#include "timesync/status_texts.h"
#include "timesync/system_time.h"

namespace zarv {
namespace {

const QColor kDarkRed(192, 0, 0);

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A status text in the user's language (the logic composes it in English).
QString said(const std::string& text) {
    return forms::trComposed(text, kComposedStatusTexts);
}

}  // namespace

InternetPanel::InternetPanel(QWidget* window, const Controls& controls, QTimer& linkAniTimer,
                             AppContext& context, Platform& platform, Hooks hooks)
    : QObject(window),
      window_(window),
      linkAniTimer_(linkAniTimer),
      context_(context),
      platform_(platform),
      hooks_(std::move(hooks)),
      transfer_(this),
      random_(std::random_device{}()) {
    frame1_ = controls.frame1;
    frame2_ = controls.frame2;
    autoPanel_ = controls.autoPanel;
    stat_ = controls.stat;
    command2_ = controls.retry;
    autoSetBtn_ = controls.autoSet;
    waitLbl_ = controls.wait;
    label2_ = controls.newsflash;
    dstCheck_ = controls.dstUpdate;
    image1_ = controls.logo;
    linkAniImg_ = controls.indicator;
    healthLbl_ = controls.health;
    // Title and newsflash colour are taken before the first render(), which overwrites both and
    // needs these values to go back to.
    designCaption_ = window->windowTitle();
    label2Colour_ = label2_->palette().color(QPalette::WindowText);
    label2_->setTextFormat(Qt::PlainText);  // a newsflash is shown, never interpreted
    // The longest lines of the status list fit its width, in narrowed letters if need be.
    const QString widest = said(fillIn(kSystemTimeSet, {"00:00:00"}));
    // Spacing on both sides and 6 more pixels stay free: a contents width of 200 with spacing 2
    // leaves 200 - 4 - 6 = 190.
    const int room = stat_->contentsRect().width() - 2 * stat_->spacing() - 6;
    stat_->setFont(forms::fittedFont(stat_->font(), widest,
                                     QSize(room, stat_->fontMetrics().height() * 2), false));
    stat_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stat_->setTextElideMode(Qt::ElideRight);

    if (platform_.health)
        health_ = platform_.health->read();
    // Where servers.txt names no time source, the time servers this computer uses.
    ServerAddresses servers = loadServers(context.run->appFolder);
    if (!servers.sourcesNamed && platform_.timeServers)
        servers = withSystemSources(std::move(servers), platform_.timeServers->find().hosts);
    // Made before services_, which receives it as a raw pointer and does not own it.
    ntp_ = std::make_unique<QtNtpExchange>();
    services_ = std::make_unique<InternetServices>(context, transfer_, servicesHooks(),
                                                   std::move(servers), ntp_.get());
    services_->load();

    autoSetBtn_->setEnabled(true);
    connect(autoSetBtn_, &QPushButton::clicked, this, [this] { services_->autoSetClicked(); });
    connect(command2_, &QPushButton::clicked, this, [this] { services_->retryClicked(); });
    // QPushButton emits clicked() for the left button only, so the right press has to be caught in
    // eventFilter().
    command2_->installEventFilter(this);
    image1_->onDoubleClick = [this](MouseButton) { services_->logoDoubleClicked(); };
    linkAniImg_->onDoubleClick = [this](MouseButton) { services_->indicatorDoubleClicked(); };
    connect(dstCheck_, &QCheckBox::toggled, this,
            [this](bool on) { services_->dstCheckChanged(on); });
    connect(&linkAniTimer_, &QTimer::timeout, this, [this] { services_->animationTick(); });
    render();
}

InternetPanel::~InternetPanel() {
    // The logic goes before the transfer it uses; a late answer reaches neither.
    services_.reset();
    // Reset by hand because ntp_ is declared after services_: member order alone would destroy it
    // first, while services_ still pointed to it.
    ntp_.reset();
}

const PreciseClock& InternetPanel::preciseClock() const {
    if (platform_.precise)
        return *platform_.precise;
    return systemClock_;
}

InternetHooks InternetPanel::servicesHooks() {
    InternetHooks h;
    h.crypto = &sodiumCrypto();
    h.now = [this] { return platform_.time->now(); };
    h.random = [this](int low, int high) {
        // Both ends are included: low 0 and high 3 can give 0, 1, 2 or 3.
        return std::uniform_int_distribution<int>(low, high)(random_);
    };
    h.playSound = [this](const std::string& file) { forms::playSound(context_, platform_, file); };
    h.utcNowNs = [this] { return preciseClock().utcNowNs(); };
    h.monotonicNs = [this] { return preciseClock().monotonicNs(); };
    h.localAt = [this](std::int64_t utcNs) { return preciseClock().localAt(utcNs); };
    h.stepClock = [this](std::int64_t offsetNs) {
        // With no setter supplied the logic gets a refusal to report, as calling an empty
        // std::function would throw.
        return hooks_.stepClock ? hooks_.stepClock(offsetNs)
                                : ClockAnswer{ClockAnswer::Refusal::Failed, "no clock setter"};
    };
    h.showPreferences = [this] {
        if (hooks_.showPreferences)
            hooks_.showPreferences();
    };
    h.clearTopmost = [this] {
        if (!platform_.stacking)
            return;
        platform_.stacking->clearTopmost(window_);
        if (QWidget* prefs = hooks_.preferencesWindow ? hooks_.preferencesWindow() : nullptr)
            platform_.stacking->clearTopmost(prefs);
    };
    h.message = [this](const std::string& text) {
        platform_.messages->ask(window_, forms::trParagraphs(text, kComposedStatusTexts),
                                MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None, QString());
    };
    h.usersWords = [](const std::string& text) { return said(text).toStdString(); };
    h.refreshDatePanel = [this] {
        if (hooks_.refreshDatePanel)
            hooks_.refreshDatePanel();
    };
    h.windowVisible = [this] { return window_->isVisible(); };
    // The window is also the timer's context object, so the queued close is dropped if the window
    // is destroyed first.
    h.closeWindow = [this] {
        // After the step that asks for it has ended.
        QTimer::singleShot(0, window_, [w = window_] { w->close(); });
    };
    h.showNewsletter = [this](const Newsletter& news) {
        CTimesFrm::open(context_, platform_, news, hooks_.newsletter);
    };
    h.markHidden = [this](const std::string& path) {
        if (platform_.files)
            platform_.files->setHiddenOnly(path);
    };
    h.pictureDecodes = [](const std::string& bytes) {
        // The format is read from the content, as the newsletter window will.
        return !QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                 static_cast<int>(bytes.size()))
                    .isNull();
    };
    h.changed = [this] { render(); };
    // The fresh reading is kept in health_ too, so the next render() shows what the logic was
    // told. Without a platform source the last value is returned.
    h.clockHealth = [this] {
        if (platform_.health)
            health_ = platform_.health->read();
        return health_;
    };
    return h;
}

void InternetPanel::closing() {
    services_->closing();
    // services_->closing() clears the animating flag without notifying, so no render() follows to
    // stop the timer.
    linkAniTimer_.stop();
}

bool InternetPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == command2_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        services_->retryRightPressed();
        // Consumes the press, so the button does not handle it as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Redraws from the whole view on every change, including each animation tick. Steps that would
// disturb the user or the timer when repeated are therefore guarded by a comparison.
void InternetPanel::render() {
    const AutoPanelView& v = services_->view();
    // isHidden() asks about the panel's own flag, not whether it is on screen, so this also works
    // before the window is shown. Once shown, the panel is not hidden again here.
    if (v.autoPanelVisible && autoPanel_->isHidden()) {
        autoPanel_->raise();
        autoPanel_->show();
    }
    frame1_->setVisible(v.framesVisible);
    frame2_->setVisible(v.framesVisible);

    QStringList lines;
    for (const std::string& line : v.stat)
        lines << said(line);
    QStringList shown;
    for (int i = 0; i < stat_->count(); ++i)
        shown << stat_->item(i)->text();
    // Refilled only when the lines differ; otherwise each tick would throw the user's scroll
    // position back to the bottom.
    if (shown != lines) {
        stat_->clear();
        stat_->addItems(lines);
        stat_->scrollToBottom();
    }

    // A negative cell leaves the current picture in place.
    if (v.indicatorCell >= 0)
        linkAniImg_->setPicture(indicatorCell(v.indicatorCell));
    // Starting a running QTimer restarts its interval, so a render() between ticks would delay the
    // next one.
    if (v.animating && !linkAniTimer_.isActive())
        linkAniTimer_.start();
    else if (!v.animating)
        linkAniTimer_.stop();

    label2_->setText(said(v.newsflash));
    forms::setColours(label2_, v.newsflashRed ? kDarkRed : label2Colour_);
    command2_->setText(forms::tr(v.retryCaption));
    command2_->setToolTip(forms::tr(v.retryTooltip));
    waitLbl_->setVisible(v.waitShown);
    // An empty caption in the view means the title the window was designed with.
    window_->setWindowTitle(v.caption.empty() ? designCaption_ : forms::tr(v.caption));
    // This label is the one control that may be null.
    if (healthLbl_) {
        QString text = said(healthLine(health_));
        if (!v.offsetLine.empty())
            text += QLatin1Char('\n') + said(v.offsetLine);
        if (healthLbl_->text() != text)
            healthLbl_->setText(text);
    }
    dstCheck_->setVisible(v.dstCheckShown);
    if (dstCheck_->isChecked() != v.dstChecked) {
        // Without the blocker, setChecked() would emit toggled and reach dstCheckChanged() as if
        // the user had clicked the box.
        const QSignalBlocker quiet(dstCheck_);
        dstCheck_->setChecked(v.dstChecked);
    }
}

}  // namespace zarv
