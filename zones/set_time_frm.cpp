#include "zones/set_time_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QWindow>

#include "core/face_style.h"
#include "core/twips.h"
#include "forms/forms.h"
#include "zones/zone_map.h"

namespace zarv {

using forms::ClickLabel;
using forms::Face;
using forms::formFont;
using forms::kBold;
using forms::placeTwips;
using forms::setColours;

// The DST text: read-only, reporting a click once the caret has moved.
class DstTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && onClick)
            onClick();
    }
};

// The map's scroll bar runs from 1515 at its left end down to -6000 at its right end.
// The style puts the arrow that raises the value on the right whatever the direction,
// so a press on an arrow button steps toward that arrow's own end here. Clicked, the
// bar takes the keyboard focus, for its keys.
class MapScrollBar : public QScrollBar {
public:
    explicit MapScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (!mouseDown_)
                return;
            if (action == SliderSingleStepAdd)
                setSliderPosition(value() - singleStep());
            else if (action == SliderSingleStepSub)
                setSliderPosition(value() + singleStep());
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        mouseDown_ = true;
        QScrollBar::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QScrollBar::mouseReleaseEvent(event);
        mouseDown_ = false;
    }

private:
    bool mouseDown_ = false;
};

namespace {

const QColor kNavy(0, 0, 128);
const QColor kLightBlue(192, 192, 255);
const QColor kDarkNavy(0, 0, 64);
const QColor kLightGrey(192, 192, 192);

QPointer<SetTimeFrm> openWindow;

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A caption label of the right column: navy, centred, transparent, small type.
ClickLabel* itemLabel(QWidget* parent, int index, const char* text) {
    auto* label = new ClickLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QStringLiteral("ItemLabel(%1)").arg(index));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(formFont(Face::SmallFonts, 6.75));
    label->setShrinkToFit(true);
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
    box->setFont(formFont(Face::MsSansSerif, 9.75, kBold));
    box->setToolTip(QString::fromUtf8(tooltip));
    box->setCursor(Qt::PointingHandCursor);
    box->doubleClickRepeats = true;  // quick clicks each count
    setColours(box, colour, Qt::black);
    return box;
}

// The search button's picture: a magnifying glass.
QPixmap searchPicture(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = std::min(width, height) * 0.28;
    const QPointF centre(width * 0.42, height * 0.42);
    p.setPen(QPen(QColor(0, 0, 64), 2.5));
    p.setBrush(QColor(192, 192, 255));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(QColor(0, 0, 64), 4, Qt::SolidLine, Qt::RoundCap));
    const QPointF handle = centre + QPointF(r * 0.72, r * 0.72);
    p.drawLine(handle, handle + QPointF(r * 0.9, r * 0.9));
    return pixmap;
}

}  // namespace

SetTimeFrm::SetTimeFrm(AppContext& context, Platform& platform, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      platform_(platform),
      logic_(context, [this](const std::string& name) { play(name); }) {
    setObjectName(QStringLiteral("SetTimeFrm"));
    forms::refuseMinimise(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(toPixels(kClientWidthTwips), toPixels(kClientHeightTwips));
    setWindowTitle(QStringLiteral("."));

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

    logic_.setZoneClock(platform_.zones);
    // Load: the sound comes from the logic, with the help topic it prepares.
    logic_.load();
    forms::applyLoadRules(this, context_, platform_, {"", true});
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
    forms::bringToFront(w);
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

    scroll_ = new MapScrollBar(this);
    scroll_->setObjectName(QStringLiteral("HScroll1"));
    placeTwips(scroll_, 230, 3000, 1465, 150);
    // Values run from 1515 at the left end down to -6000 at the right end.
    scroll_->setRange(kScrollEast, kScrollWest);
    scroll_->setInvertedAppearance(true);
    scroll_->setInvertedControls(true);  // the right key moves the thumb right
    scroll_->setSingleStep(kScrollSmallChange);
    scroll_->setPageStep(kScrollLargeChange);
    scroll_->setValue(kScrollEast);
    scroll_->installEventFilter(this);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        logic_.scrollChanged(value);
        render();
    });

    info_ = new ClickLabel(this);
    info_->setObjectName(QStringLiteral("InfoDisply"));
    placeTwips(info_, 240, 3210, 1515, 1125);
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    info_->setFont(formFont(Face::SmallFonts, 6.75));
    info_->setShrinkToFit(true);
    setColours(info_, kNavy);

    // In its place while the clock's place keeps another offset now: what it keeps, and
    // the button that stores it.
    mendLabel_ = new ClickLabel(this);
    mendLabel_->setObjectName(QStringLiteral("MendLbl"));
    placeTwips(mendLabel_, 240, 3180, 1515, 780);
    mendLabel_->setWordWrap(true);
    mendLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mendLabel_->setFont(formFont(Face::SmallFonts, 6.75));
    mendLabel_->setShrinkToFit(true);
    mendLabel_->setTextFormat(Qt::PlainText);                // it names the caption the user typed
    const Colour warning = colourSchemeFor(kFalse).warning;  // 0x00BBGGRR
    setColours(mendLabel_, QColor(warning & 0xFF, (warning >> 8) & 0xFF, (warning >> 16) & 0xFF));
    mendLabel_->hide();
    mendButton_ = new QPushButton(QStringLiteral("&Put Right"), this);
    mendButton_->setObjectName(QStringLiteral("MendBtn"));
    mendButton_->setToolTip(QStringLiteral("set this clock to what its place keeps now and save"));
    placeTwips(mendButton_, 375, 3975, 1245, 285);
    mendButton_->hide();
    connect(mendButton_, &QPushButton::clicked, this, [this] {
        logic_.mend();
        render();
    });
}

void SetTimeFrm::buildRightColumn() {
    // Every caption label opens the DST information on a double-click.
    auto item = [this](int index, const char* text) {
        ClickLabel* label = itemLabel(this, index, text);
        label->onDoubleClick = [this](MouseButton b) {
            if (b == MouseButton::Left)
                openDstPanel();
        };
        return label;
    };
    placeTwips(item(0, "Clock Caption"), 2940, 90, 1230, 240);

    captionBox_ = new QLineEdit(QStringLiteral("GMT"), this);
    captionBox_->setObjectName(QStringLiteral("LTxt"));
    placeTwips(captionBox_, 2760, 360, 1590, 285);
    captionBox_->setMaxLength(15);
    captionBox_->setFont(formFont(Face::MsSansSerif, 9.75, kBold));
    captionBox_->setToolTip(QStringLiteral("enter caption, max 15 characters. "));
    captionBox_->setTextMargins(1, 0, 1, 0);
    setColours(captionBox_, kNavy, Qt::white);
    forms::shrinkToFit(captionBox_);
    connect(captionBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.captionChanged(text.toStdString());
        render();
    });

    // Under the caption box: the zone the caption's place follows, or that the clock is
    // not watched.
    zoneLabel_ = new ClickLabel(this);
    zoneLabel_->setObjectName(QStringLiteral("ZoneLbl"));
    placeTwips(zoneLabel_, 2040, 660, 3075, 165);
    zoneLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    zoneLabel_->setFont(formFont(Face::SmallFonts, 6.75));
    zoneLabel_->setShrinkToFit(true);
    zoneLabel_->setTextFormat(Qt::PlainText);
    zoneLabel_->setToolTip(
        QStringLiteral("the time zone ZARV compares this clock with; it warns when the clock "
                       "shows another time"));
    setColours(zoneLabel_, QColor(0, 96, 0));

    placeTwips(item(1, "Hours and Minutes Difference from GMT"), 1920, 825, 3270, 225);

    hourBox_ = valueBox(this, "HourLbl", "00", QColor(0, 255, 0),
                        "click left/right mouse buttons to alter hours");
    placeTwips(hourBox_, 2940, 1020, 555, 285);
    hourBox_->onPress = [this](MouseButton b) {
        logic_.hourPressed(b);
        render();
    };
    hourBox_->onClick = [this](MouseButton b) {
        if (b == MouseButton::Middle)
            return;
        logic_.hourClicked();
        render();
    };

    auto* colon = new QLabel(QStringLiteral(":"), this);
    colon->setObjectName(QStringLiteral("Label1"));
    colon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    colon->setFont(formFont(Face::Arial, 11.25, kBold));
    setColours(colon, Qt::black);
    placeTwips(colon, 3510, 1020, 135, 330);

    minuteBox_ = valueBox(this, "MinLbl", "00", QColor(0, 255, 0), "click to alter minutes");
    placeTwips(minuteBox_, 3630, 1020, 405, 285);
    minuteBox_->onClick = [this](MouseButton b) {
        if (b == MouseButton::Middle)
            return;
        logic_.minuteClicked();
        render();
    };

    auto* zoneHelp =
        new forms::HelpIcon(this, "HlpImg2", QStringLiteral("Get Help About Time Zones"), context_,
                            [this] { return logic_.zoneHelpTopic(); });
    placeTwips(zoneHelp, 4800, 1050, 240, 240);

    ClickLabel* dstLabel = item(5, "Summer DST Hour Offset ");
    dstLabel->setToolTip(QStringLiteral("double-click this label for DST Info."));
    placeTwips(dstLabel, 2220, 1470, 2685, 225);

    dstBox_ = valueBox(this, "HourOnLbl", "0", QColor(255, 255, 0),
                       "click for seasonal adjustments for this location. ");
    placeTwips(dstBox_, 3330, 1710, 435, 285);
    dstBox_->onClick = [this](MouseButton b) {
        if (b == MouseButton::Middle)
            return;
        logic_.dstClicked();
        render();
    };

    auto* dstHelp = new forms::HelpIcon(this, "HelpImg3", QStringLiteral("Get Help about DST"),
                                        context_, [this] { return logic_.dstHelpTopic(); });
    placeTwips(dstHelp, 4800, 1750, 240, 240);

    placeTwips(item(4, "Some Places in This Zone"), 2220, 2370, 2685, 240);

    places_ = new QListWidget(this);
    places_->setObjectName(QStringLiteral("CityList"));
    placeTwips(places_, 2580, 2610, 1965, 645);
    places_->setFont(formFont(Face::MsSansSerif, 8.25));
    places_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setColours(places_, kNavy, Qt::white);
    // A place chosen with the mouse or the arrow keys (focus alone chooses nothing), and
    // the chosen place clicked again.
    places_->viewport()->installEventFilter(this);
    connect(places_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = places_->selectedItems();
        if (chosen.isEmpty())
            return;
        placeChosenByPress_ = true;
        placeClicked(chosen.front());
    });
    connect(places_, &QListWidget::itemClicked, this, [this](QListWidgetItem* clicked) {
        if (!placeChosenByPress_ && clicked->isSelected())
            placeClicked(clicked);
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

    auto* title = new ClickLabel(QStringLiteral("YOUR LOCAL TIME ZONE"), gmtPanel_);
    title->setObjectName(QStringLiteral("Label3"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setWordWrap(true);
    title->setFont(formFont(Face::MsSansSerif, 9.75, kBold | forms::kUnderline));
    title->setShrinkToFit(true);
    setColours(title, kNavy);
    placeTwips(title, 60, 30, 2745, 285);

    auto* text = new ClickLabel(
        QStringLiteral(
            "ENTER YOUR LOCAL TIME DIFFERENCE SO THAT ZARV CAN SET THE GMT CLOCK FOR YOU."),
        gmtPanel_);
    text->setObjectName(QStringLiteral("Label4"));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setWordWrap(true);
    text->setFont(formFont(Face::SmallFonts, 6.75));
    text->setShrinkToFit(true);
    setColours(text, kNavy);
    placeTwips(text, 30, 360, 2835, 525);
}

void SetTimeFrm::buildDstPanel() {
    dstPanel_ = new QWidget(this);
    dstPanel_->setObjectName(QStringLiteral("DSPanel"));
    dstPanel_->setAutoFillBackground(true);
    placeTwips(dstPanel_, -45, -15, 5445, 4500);
    dstPanel_->hide();

    auto* help =
        new forms::HelpIcon(dstPanel_, "HelpImg", QStringLiteral("Get Help About DST Info"),
                            context_, [] { return std::string(kDstInfoTopic); });
    placeTwips(help, 90, 165, 240, 240);

    searchBox_ = new QLineEdit(dstPanel_);
    searchBox_->setObjectName(QStringLiteral("SearchText"));
    placeTwips(searchBox_, 510, 180, 3240, 330);
    searchBox_->setMaxLength(30);
    searchBox_->setFont(formFont(Face::MsSansSerif, 9.75, kBold));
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

    instruction_ = new ClickLabel(dstPanel_);
    instruction_->setObjectName(QStringLiteral("InstructLbl"));
    instruction_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    instruction_->setFont(formFont(Face::MsSansSerif, 8.25));
    instruction_->setShrinkToFit(true);
    placeTwips(instruction_, 90, 625, 5055, 255);

    dstText_ = new DstTextBox(dstPanel_);
    dstText_->setObjectName(QStringLiteral("Text1"));
    placeTwips(dstText_, 45, 930, 5130, 3390);
    dstText_->setReadOnly(true);
    dstText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dstText_->viewport()->setCursor(Qt::ArrowCursor);
    dstText_->setFont(formFont(Face::Arial, 9.75));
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

void SetTimeFrm::placeClicked(QListWidgetItem* item) {
    logic_.placeClicked(item->text().toStdString());
    render();
}

bool SetTimeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::KeyPress)
        logic_.scrollKeyPressed();
    if (watched == places_->viewport() && event->type() == QEvent::MouseButtonPress)
        placeChosenByPress_ = false;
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
    zoneLabel_->setText(q(v.zoneText));
    zoneLabel_->setVisible(!v.zoneText.empty() && !v.gmtPanelShown);
    const bool offer = !v.mendOffer.empty() && !v.dstPanelShown;
    mendLabel_->setText(q(v.mendOffer));
    mendLabel_->setVisible(offer);
    mendButton_->setVisible(offer);
    info_->setVisible(!offer);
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
