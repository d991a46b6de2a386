#include "zones/set_time_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QWindow>

#include "core/twips.h"
#include "zones/form_controls.h"
#include "zones/zone_map.h"

namespace zarv {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kLightBlue(192, 192, 255);
const QColor kDarkNavy(0, 0, 64);
const QColor kLightGrey(192, 192, 192);

QPointer<SetTimeFrm> openWindow;

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

void setColours(QWidget* w, const QColor& text, const QColor& back = QColor()) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    if (back.isValid()) {
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Base, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

// A caption label of the right column: navy, centred, transparent, small type.
ClickLabel* itemLabel(QWidget* parent, int index, const char* text) {
    auto* label = new ClickLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QStringLiteral("ItemLabel(%1)").arg(index));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(formFont(QStringLiteral("Small Fonts"), 6.75));
    setColours(label, kNavy);
    return label;
}

// The hour, minute and DST boxes: coloured digits on black in a single border.
ClickLabel* valueBox(QWidget* parent, const char* name, const char* text, const QColor& colour,
                     const char* tooltip) {
    auto* box = new ClickLabel(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::Box);
    box->setLineWidth(1);
    box->setFont(formFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    box->setToolTip(QString::fromUtf8(tooltip));
    box->setCursor(Qt::PointingHandCursor);
    setColours(box, colour, Qt::black);
    return box;
}

ClickLabel* helpIcon(QWidget* parent, const char* name, const char* tooltip) {
    auto* icon = new ClickLabel(parent);
    icon->setObjectName(QString::fromLatin1(name));
    icon->setToolTip(QString::fromUtf8(tooltip));
    icon->setScaledContents(true);
    icon->setPixmap(questionMarkPicture(32));
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

}  // namespace

SetTimeFrm::SetTimeFrm(AppContext& context, Platform& platform, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      platform_(platform),
      logic_(context, [this](const std::string& name) { play(name); }) {
    setObjectName(QStringLiteral("SetTimeFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(toPixels(kClientWidthTwips), toPixels(kClientHeightTwips));
    setWindowTitle(QStringLiteral("."));
    setWindowIcon(QApplication::windowIcon());  // the clock window's icon

    buildMap();
    buildRightColumn();
    buildGmtPanel();
    buildDstPanel();

    // The window is activated again when the user comes back to it from another of the
    // program's windows (not from another program).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && w != windowHandle())
            needsActivation_ = true;
    });

    // Load.
    logic_.load();
    if (platform_.stacking && !(context_.alarmMessageVisible && context_.alarmMessageVisible()))
        platform_.stacking->setTopmost(this);
    render();
}

SetTimeFrm* SetTimeFrm::instance() {
    return openWindow.data();
}

SetTimeFrm* SetTimeFrm::openFor(AppContext& context, Platform& platform, char letter,
                                const QString& captionText) {
    if (!openWindow)
        openWindow = new SetTimeFrm(context, platform);
    SetTimeFrm* w = openWindow.data();
    context.run->clockEdit.letter = std::string(1, letter);
    w->logic_.writeCaption(w->captionBox_->maxLength() > 0
                               ? captionText.left(w->captionBox_->maxLength()).toStdString()
                               : captionText.toStdString());
    w->render();
    w->needsActivation_ = true;
    w->show();
    w->raise();
    w->activateWindow();
    // Already the active window: no activation event will come.
    if (w->isActiveWindow() && w->needsActivation_)
        w->activated();
    return w;
}

void SetTimeFrm::activated() {
    needsActivation_ = false;
    logic_.activate();
    render();
}

bool SetTimeFrm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && needsActivation_)
        activated();
    return QWidget::event(event);
}

void SetTimeFrm::closeEvent(QCloseEvent* event) {
    if (logic_.closeRequested()) {
        // Unloaded: the next opening starts a fresh window from its design values.
        if (openWindow == this)
            openWindow = nullptr;
        event->accept();
        return;
    }
    // The DST panel was up: it closes and the clock settings come back.
    event->ignore();
    needsActivation_ = false;
    render();
}

void SetTimeFrm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    auto line = [&p](const QColor& colour, int x1, int y1, int x2, int y2) {
        p.setPen(QPen(colour, 1));
        p.drawLine(toPixels(x1), toPixels(y1), toPixels(x2), toPixels(y2));
    };
    // Frame of the map viewport.
    line(kLightGrey, 1680, 220, 210, 220);  // Line5
    line(kLightGrey, 225, 225, 225, 3000);  // Line4
    // Etched separators: white with black beside it.
    line(Qt::white, 1950, 53, 1950, 4280);    // Line1(1)
    line(Qt::black, 1980, 60, 1980, 4290);    // Line1(0)
    line(Qt::white, 2040, 2160, 5130, 2160);  // Line2(1)
    line(Qt::black, 2040, 2190, 5130, 2190);  // Line2(0)
    line(Qt::white, 2040, 3510, 5130, 3510);  // Line2(2)
    line(Qt::black, 2040, 3540, 5130, 3540);  // Line3
}

void SetTimeFrm::buildMap() {
    mapWindow_ = new QFrame(this);
    mapWindow_->setObjectName(QStringLiteral("MapWindow"));
    mapWindow_->setFrameShape(QFrame::Box);
    mapWindow_->setLineWidth(1);
    mapWindow_->setToolTip(QStringLiteral("Time Zone Map"));
    setColours(mapWindow_, Qt::white, Qt::black);
    placeTwips(mapWindow_, 240, 240, 1455, 2760);
    // Only a viewport: the map inside is clipped to the area within the border.
    auto* viewport = new QWidget(mapWindow_);
    viewport->setGeometry(mapWindow_->contentsRect());
    map_ = new ZoneMap(viewport);
    map_->onZone = [this](float offset) { MapClik(offset); };

    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QStringLiteral("HScroll1"));
    placeTwips(scroll_, 230, 3000, 1465, 150);
    // Values run from 1515 at the left end down to -6000 at the right end.
    scroll_->setRange(kScrollEast, kScrollWest);
    scroll_->setInvertedAppearance(true);
    scroll_->setInvertedControls(true);  // the right arrow moves the thumb right
    scroll_->setSingleStep(kScrollSmallChange);
    scroll_->setPageStep(kScrollLargeChange);
    scroll_->setValue(kScrollEast);
    scroll_->installEventFilter(this);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        logic_.scrollChanged(value);
        render();
    });

    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("InfoDisply"));
    placeTwips(info_, 240, 3210, 1515, 1125);
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    info_->setFont(formFont(QStringLiteral("Small Fonts"), 6.75));
    setColours(info_, kNavy);
}

void SetTimeFrm::buildRightColumn() {
    // Every caption label opens the DST information on a double-click.
    auto item = [this](int index, const char* text) {
        ClickLabel* label = itemLabel(this, index, text);
        label->onDoubleClick = [this] { openDstPanel(); };
        return label;
    };
    placeTwips(item(0, "Clock Caption"), 2940, 90, 1230, 240);

    captionBox_ = new QLineEdit(QStringLiteral("GMT"), this);
    captionBox_->setObjectName(QStringLiteral("LTxt"));
    placeTwips(captionBox_, 2760, 360, 1590, 285);
    captionBox_->setMaxLength(15);
    captionBox_->setFont(formFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    captionBox_->setToolTip(QStringLiteral("enter caption, max 15 characters. "));
    captionBox_->setTextMargins(1, 0, 1, 0);
    setColours(captionBox_, kNavy, Qt::white);
    connect(captionBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.captionChanged(text.toStdString());
        render();
    });

    placeTwips(item(1, "Hours and Minutes Difference from GMT"), 1920, 780, 3270, 225);

    hourBox_ = valueBox(this, "HourLbl", "00", QColor(0, 255, 0),
                        "click left/right mouse buttons to alter hours");
    placeTwips(hourBox_, 2940, 1020, 555, 285);
    hourBox_->onPress = [this](MouseButton b) {
        logic_.hourPressed(b);
        render();
    };
    hourBox_->onClick = [this] {
        logic_.hourClicked();
        render();
    };

    auto* colon = new QLabel(QStringLiteral(":"), this);
    colon->setObjectName(QStringLiteral("Label1"));
    colon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    colon->setFont(formFont(QStringLiteral("Arial"), 11.25, true));
    setColours(colon, Qt::black);
    placeTwips(colon, 3510, 1020, 135, 330);

    minuteBox_ = valueBox(this, "MinLbl", "00", QColor(0, 255, 0), "click to alter minutes");
    placeTwips(minuteBox_, 3630, 1020, 405, 285);
    minuteBox_->onClick = [this] {
        logic_.minuteClicked();
        render();
    };

    ClickLabel* zoneHelp = helpIcon(this, "HlpImg2", "Get Help About Time Zones");
    placeTwips(zoneHelp, 4800, 1050, 240, 240);
    zoneHelp->onClick = [this] { logic_.zoneHelpClicked(); };

    ClickLabel* dstLabel = item(5, "Summer DST Hour Offset ");
    dstLabel->setToolTip(QStringLiteral("double-click this label for DST Info."));
    placeTwips(dstLabel, 2220, 1470, 2685, 225);

    dstBox_ = valueBox(this, "HourOnLbl", "0", QColor(255, 255, 0),
                       "click for seasonal adjustments for this location. ");
    placeTwips(dstBox_, 3330, 1710, 435, 285);
    dstBox_->onClick = [this] {
        logic_.dstClicked();
        render();
    };

    ClickLabel* dstHelp = helpIcon(this, "HelpImg3", "Get Help about DST");
    placeTwips(dstHelp, 4800, 1750, 240, 240);
    dstHelp->onClick = [this] { logic_.dstHelpClicked(); };

    placeTwips(item(4, "Some Places in This Zone"), 2220, 2370, 2685, 240);

    places_ = new QListWidget(this);
    places_->setObjectName(QStringLiteral("CityList"));
    placeTwips(places_, 2580, 2610, 1965, 645);
    places_->setFont(formFont(QStringLiteral("MS Sans Serif"), 8.25));
    places_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setColours(places_, kNavy, Qt::white);
    // A place chosen with the mouse or the arrow keys (focus alone chooses nothing).
    connect(places_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = places_->selectedItems();
        if (chosen.isEmpty())
            return;
        logic_.placeClicked(chosen.front()->text().toStdString());
        render();
    });

    auto* dstInfo = new QPushButton(QStringLiteral("&DST Info"), this);
    dstInfo->setObjectName(QStringLiteral("Command1"));
    dstInfo->setToolTip(QStringLiteral("show DST info file"));
    placeTwips(dstInfo, 2270, 3810, 1155, 285);
    connect(dstInfo, &QPushButton::clicked, this, [this] { openDstPanel(); });

    applyButton_ = new QPushButton(QStringLiteral("&Apply"), this);
    applyButton_->setObjectName(QStringLiteral("ApplyBtn"));
    placeTwips(applyButton_, 3660, 3810, 1155, 285);
    connect(applyButton_, &QPushButton::clicked, this, [this] {
        logic_.apply();
        render();
    });
}

void SetTimeFrm::buildGmtPanel() {
    gmtPanel_ = new QWidget(this);
    gmtPanel_->setObjectName(QStringLiteral("GMTpanel1"));
    gmtPanel_->setAutoFillBackground(true);
    placeTwips(gmtPanel_, 2100, 60, 2925, 975);
    gmtPanel_->hide();

    auto* title = new QLabel(QStringLiteral("YOUR LOCAL TIME ZONE"), gmtPanel_);
    title->setObjectName(QStringLiteral("Label3"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setWordWrap(true);
    title->setFont(formFont(QStringLiteral("MS Sans Serif"), 9.75, true, true));
    setColours(title, kNavy);
    placeTwips(title, 60, 30, 2745, 285);

    auto* text = new QLabel(
        QStringLiteral(
            "ENTER YOUR LOCAL TIME DIFFERENCE SO THAT ZARV CAN SET THE GMT CLOCK FOR YOU."),
        gmtPanel_);
    text->setObjectName(QStringLiteral("Label4"));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setWordWrap(true);
    text->setFont(formFont(QStringLiteral("Small Fonts"), 6.75));
    setColours(text, kNavy);
    placeTwips(text, 30, 360, 2835, 525);
}

void SetTimeFrm::buildDstPanel() {
    dstPanel_ = new QWidget(this);
    dstPanel_->setObjectName(QStringLiteral("DSPanel"));
    dstPanel_->setAutoFillBackground(true);
    placeTwips(dstPanel_, -45, -15, 5445, 4500);
    dstPanel_->hide();

    ClickLabel* help = helpIcon(dstPanel_, "HelpImg", "Get Help About DST Info");
    placeTwips(help, 90, 165, 240, 240);
    help->onClick = [this] { logic_.dstHelpIconClicked(); };

    searchBox_ = new QLineEdit(dstPanel_);
    searchBox_->setObjectName(QStringLiteral("SearchText"));
    placeTwips(searchBox_, 510, 180, 3240, 330);
    searchBox_->setMaxLength(30);
    searchBox_->setFont(formFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    searchBox_->setToolTip(QStringLiteral("Text to search for."));
    setColours(searchBox_, kDarkNavy, kLightBlue);
    connect(searchBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.toStdU16String() == logic_.view().searchText)
            return;
        logic_.searchTextChanged(text.toStdU16String());
        render();
    });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { searchClicked(); });

    auto* frame = new QFrame(dstPanel_);
    frame->setObjectName(QStringLiteral("Image88"));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    placeTwips(frame, 4170, 60, 660, 525);

    searchButton_ = new QPushButton(dstPanel_);
    searchButton_->setObjectName(QStringLiteral("Command2"));
    placeTwips(searchButton_, 4215, 90, 585, 465);
    searchButton_->setIcon(QIcon(searchPicture(26, 22)));
    searchButton_->setIconSize(QSize(26, 22));
    connect(searchButton_, &QPushButton::clicked, this, [this] { searchClicked(); });

    instruction_ = new QLabel(dstPanel_);
    instruction_->setObjectName(QStringLiteral("InstructLbl"));
    instruction_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeTwips(instruction_, 90, 625, 5055, 255);

    dstText_ = new DstTextBox(dstPanel_);
    dstText_->setObjectName(QStringLiteral("Text1"));
    placeTwips(dstText_, 45, 930, 5130, 3390);
    dstText_->setReadOnly(true);
    dstText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dstText_->viewport()->setCursor(Qt::ArrowCursor);
    dstText_->setFont(formFont(QStringLiteral("Arial"), 9.75));
    setColours(dstText_, kDarkNavy, kLightBlue);
    {
        // The match stays marked while the focus is back in the search box.
        QPalette p = dstText_->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight,
                   p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
        dstText_->setPalette(p);
    }
    dstText_->onClick = [this] {
        const auto caret = static_cast<std::size_t>(dstText_->textCursor().position());
        logic_.dstTextClicked(fromEditorPosition(shownDstText_, caret));
        searchBox_->setFocus();
    };
}

void SetTimeFrm::openDstPanel() {
    logic_.openDstPanel();
    render();
    searchBox_->setFocus();
}

void SetTimeFrm::searchClicked() {
    GoSeek();
    searchBox_->setFocus();
}

void SetTimeFrm::GoSeek() {
    const DstSearch::Step step = logic_.GoSeek();
    render();
    if (step.found) {
        QTextCursor cursor = dstText_->textCursor();
        // Caret well past the match first, so the lines after it come into view.
        cursor.setPosition(static_cast<int>(toEditorPosition(shownDstText_, step.caret)));
        dstText_->setTextCursor(cursor);
        dstText_->ensureCursorVisible();
        const auto start = static_cast<int>(toEditorPosition(shownDstText_, step.selectionStart));
        const auto end = static_cast<int>(
            toEditorPosition(shownDstText_, step.selectionStart + step.selectionLength));
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        dstText_->setTextCursor(cursor);
    }
    if (step.focus == DstSearch::Focus::Text1)
        dstText_->setFocus();
    else
        searchBox_->setFocus();
}

void SetTimeFrm::DoCityList() {
    logic_.DoCityList();
    render();
}

void SetTimeFrm::MapClik(const float& offsetHours) {
    logic_.MapClik(offsetHours);
    render();
    if (places_->isEnabled())
        places_->setFocus();
}

void SetTimeFrm::AutoScrollMap() {
    logic_.AutoScrollMap();
    render();
}

void SetTimeFrm::AnalyseTimeDiff() {
    logic_.AnalyseTimeDiff();
}

bool SetTimeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::KeyPress)
        logic_.scrollKeyPressed();
    return QWidget::eventFilter(watched, event);
}

void SetTimeFrm::play(const std::string& name) {
    if (platform_.sound)
        platform_.sound->play(context_.soundPath(name));
}

void SetTimeFrm::render() {
    const ClockSettingsView& v = logic_.view();
    if (windowTitle() != q(v.windowCaption))
        setWindowTitle(q(v.windowCaption));
    if (captionBox_->text() != q(v.captionBox))
        captionBox_->setText(q(v.captionBox));
    hourBox_->setText(q(v.hourText));
    minuteBox_->setText(q(v.minuteText));
    dstBox_->setText(q(v.dstText));
    applyButton_->setToolTip(q(v.applyTooltip));
    places_->setToolTip(q(v.placesTooltip));
    info_->setText(q(v.info));
    gmtPanel_->setVisible(v.gmtPanelShown);

    QStringList items;
    for (const std::string& place : v.places)
        items << q(place);
    QStringList shown;
    for (int i = 0; i < places_->count(); ++i)
        shown << places_->item(i)->text();
    if (items != shown) {
        const QSignalBlocker block(places_);
        places_->clear();
        places_->addItems(items);
    }

    if (scroll_->value() != v.scrollValue) {
        const QSignalBlocker block(scroll_);
        scroll_->setValue(v.scrollValue);
    }
    map_->setLeftTwips(v.mapLeft);

    dstPanel_->setVisible(v.dstPanelShown);
    if (v.dstPanelShown)
        dstPanel_->raise();
    hourBox_->setVisible(!v.dstPanelShown);
    minuteBox_->setVisible(!v.dstPanelShown);
    dstBox_->setVisible(!v.dstPanelShown);
    if (shownDstText_ != v.dstInfoText) {
        shownDstText_ = v.dstInfoText;
        dstText_->setPlainText(QString::fromStdU16String(shownDstText_));
    }
    if (searchBox_->text().toStdU16String() != v.searchText) {
        const QSignalBlocker block(searchBox_);
        searchBox_->setText(QString::fromStdU16String(v.searchText));
    }
    searchButton_->setToolTip(q(v.searchTooltip));
    instruction_->setText(q(v.instruction));
}

}  // namespace zarv
