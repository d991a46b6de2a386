// The forms toolkit: the face table, twips placement, mouse reporting, fitted text, the
// picture control, the help icon and the load rules.
#include "forms/forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "support/fake_platform.h"

namespace zarv {
namespace {

using namespace forms;

TEST(FormFonts, EveryDesignFaceHasItsInstalledStandIn) {
    struct Case {
        const char* designName;
        double points;
        unsigned style;
        const char* family;
        int pixels;
        bool bold;
    };
    // Points become pixels at 96 per inch, a factor of 4/3: 8.25 gives 11, 9.75 gives 13 and 26.25
    // gives 35.
    const Case cases[] = {
        {"MS Sans Serif", 8.25, kBold, "Liberation Sans", 11, true},
        {"MS Sans Serif", 9.75, kPlain, "Liberation Sans", 13, false},
        {"Small Fonts", 6.75, kPlain, "Liberation Sans Narrow", 9, false},
        {"Small Fonts", 6, kPlain, "Liberation Sans Narrow", 8, false},
        {"Arial", 11.25, kBold, "Liberation Sans", 15, true},
        {"Times New Roman", 26.25, kBold, "Liberation Serif", 35, true},
        {"Times New Roman", 12, kBold, "Liberation Serif", 16, true},
        {"Wingdings", 8.25, kPlain, "Liberation Sans", 11, false},  // unknown: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.designName) + " " + std::to_string(c.points));
        const QFont f = formFont(c.designName, c.points, c.style);
        // QFontInfo tells which font was really matched, where QFont would just repeat the
        // request. The test therefore needs the Liberation fonts to be installed.
        const QFontInfo shown(f);
        EXPECT_EQ(shown.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(shown.pixelSize(), c.pixels);
        EXPECT_EQ(shown.bold(), c.bold);
    }
    // Styles are bit flags, so they combine with | and the ones left out stay off.
    const QFont underlined = formFont(Face::MsSansSerif, 9.75, kBold | kUnderline);
    EXPECT_TRUE(underlined.underline());
    EXPECT_TRUE(underlined.bold());
    EXPECT_FALSE(underlined.italic());
    EXPECT_TRUE(formFont(Face::Arial, 12, kItalic).italic());
}

TEST(FormFonts, SmallFontsIsNarrowerThanTheDefaultFace) {
    const QString caption = QStringLiteral("MASSACHUSETTS");
    // Both faces are measured at the same size, so the difference comes from the letter shapes
    // alone.
    const int narrow = QFontMetrics(formFont(Face::SmallFonts, 6.75)).horizontalAdvance(caption);
    const int wide = QFontMetrics(formFont(Face::Arial, 6.75)).horizontalAdvance(caption);
    // Whole-number form of "less than 90 percent of the wide one".
    EXPECT_LT(narrow * 100, wide * 90);
}

TEST(FormPlacement, TwipsBecomeRoundedPixels) {
    QWidget parent;
    // Declared after its parent and so destroyed first, which takes it off the parent's list of
    // children. In the other order the parent would try to delete an object on the stack.
    QWidget child(&parent);
    placeTwips(&child, 2940, 1020, 555, 285);
    // There are 15 twips to a pixel: 2940 / 15 = 196, 1020 / 15 = 68, 555 / 15 = 37 and 285 / 15 =
    // 19.
    EXPECT_EQ(child.geometry(), QRect(196, 68, 37, 19));
    placeTwips(&child, 1042, 1043, 22, 8);  // 69.47, 69.53, 1.47, 0.53 pixels
    EXPECT_EQ(child.geometry(), QRect(69, 70, 1, 1));
    setLeftTwips(&child, 7440);
    setTopTwips(&child, -950);
    // 7440 / 15 = 496 exactly; -950 / 15 = -63.33, which rounds to -63.
    EXPECT_EQ(child.pos(), QPoint(496, -63));
    moveTwips(&child, 30, 60);
    // The new position replaces the old one and is not added to it: 30 and 60 twips are 2 and 4
    // pixels from the parent's corner.
    EXPECT_EQ(child.pos(), QPoint(2, 4));
}

// The events of a real double-click: press, release, double-click, release.
void doubleClick(QWidget* w, Qt::MouseButton button, QPoint at) {
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // A mouse event lists the buttons still held after it, so a release of the single button
        // in use must report none.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, local, local, global, button, down ? button : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// What a control reported, in order: "press L", "click R", "double L", "move".
class Recorder {
public:
    // Replaces the handlers the control had. They keep a pointer to this recorder, so it must stay
    // alive and unmoved for as long as the control can report.
    void attach(MouseHandlers& h) {
        h.onPress = [this](MouseButton b) { log.push_back("press " + name(b)); };
        h.onClick = [this](MouseButton b) { log.push_back("click " + name(b)); };
        h.onDoubleClick = [this](MouseButton b) { log.push_back("double " + name(b)); };
        h.onMove = [this](Qt::MouseButtons b) {
            // "move R" requires the right button and no other; a move with any other set of
            // buttons is logged as plain "move".
            log.push_back(b == Qt::RightButton ? "move R" : "move");
        };
    }
    std::vector<std::string> log;

private:
    static std::string name(MouseButton b) {
        return b == MouseButton::Left ? "L" : b == MouseButton::Right ? "R" : "M";
    }
};

TEST(FormMouse, PressClickAndDoubleClickByButton) {
    using Log = std::vector<std::string>;
    QWidget window;
    window.resize(200, 100);
    // The window owns the label and deletes it, so the test does not.
    auto* label = new ClickLabel(QStringLiteral("label"), &window);
    label->setGeometry(10, 10, 80, 30);
    window.show();
    const QPoint inside(20, 15);
    const QPoint outside(150, 60);  // on the window, off the label
    Recorder r;
    r.attach(*label);

    QTest::mouseClick(label, Qt::LeftButton, {}, inside);
    EXPECT_EQ(r.log, (Log{"press L", "click L"}));
    r.log.clear();
    QTest::mouseClick(label, Qt::RightButton, {}, inside);
    QTest::mouseClick(label, Qt::MiddleButton, {}, inside);
    EXPECT_EQ(r.log, (Log{"press R", "click R", "press M", "click M"}));
    r.log.clear();
    // Released away from the label: a press and no click.
    QTest::mousePress(label, Qt::LeftButton, {}, inside);
    // The release point is converted to the label's own coordinates: 150, 60 less the label's
    // corner at 10, 10 is 140, 50, well outside its 80 by 30 pixels.
    QTest::mouseRelease(label, Qt::LeftButton, {}, label->mapFrom(&window, outside));
    EXPECT_EQ(r.log, (Log{"press L"}));
    r.log.clear();
    // A double-click: its second press is the double-click alone.
    doubleClick(label, Qt::LeftButton, inside);
    // The release that ends the double-click adds no second click.
    EXPECT_EQ(r.log, (Log{"press L", "click L", "double L"}));
    r.log.clear();
    // A box that counts clicks takes the second press as a press and a click too.
    label->doubleClickRepeats = true;
    doubleClick(label, Qt::RightButton, inside);
    // With the flag set, the second press reports a press before the double-click, and its release
    // reports a click, so a counter sees two of each.
    EXPECT_EQ(r.log, (Log{"press R", "click R", "press R", "double R", "click R"}));
    r.log.clear();
    // Moves are tracked without a button and report the buttons held.
    EXPECT_TRUE(label->hasMouseTracking());
    // Run once with no button and once with the right one held.
    for (Qt::MouseButtons held : {Qt::MouseButtons(), Qt::MouseButtons(Qt::RightButton)}) {
        const QPointF at(30, 20);
        QMouseEvent move(QEvent::MouseMove, at, at, label->mapToGlobal(at), Qt::NoButton, held,
                         Qt::NoModifier);
        QApplication::sendEvent(label, &move);
    }
    EXPECT_EQ(r.log, (Log{"move", "move R"}));
}

TEST(FormMouse, AnyControlReportsAndSkipsItsOwnHandling) {
    QWidget window;
    window.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("1"), &window);
    button->setGeometry(10, 10, 40, 30);
    // Checkable, so that a click handled by the button itself would leave a visible mark as well
    // as a signal.
    button->setCheckable(true);
    window.show();
    int ownClicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++ownClicks; });
    Recorder r;
    r.attach(reportMouse(button));
    // Asking again returns the same handlers, so later code can add to a control without losing
    // what was attached before.
    EXPECT_EQ(&reportMouse(button), &reportMouse(button));  // one set of handlers
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(r.log, (std::vector<std::string>{"press L", "click L"}));
    // Once the mouse is reported, the button's own handling is skipped: no clicked signal, and no
    // toggle.
    EXPECT_EQ(ownClicks, 0);
    EXPECT_FALSE(button->isChecked());
}

// Columns of `image` holding any pixel darker than mid grey.
std::pair<int, int> inkColumns(const QImage& image) {
    // Both stay at -1 when the image has no dark pixel, so a blank label fails the checks for ink
    // above 0.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                // One dark pixel settles the column, so the scan moves on. Since columns are
                // visited from left to right, the last one found is the rightmost.
                break;
            }
    return {first, last};
}

TEST(FormLabels, ATooWideTextShrinksToFitInsteadOfBeingCut) {
    QWidget window;
    // Black on white keeps letters and background on either side of the mid-grey limit that
    // inkColumns uses.
    setColours(&window, Qt::black, Qt::white);
    window.resize(120, 40);
    auto* label = new ClickLabel(QStringLiteral("MASSACHUSETTS"), &window);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(formFont(Face::MsSansSerif, 9.75, kBold));
    setColours(label, Qt::black);
    // 735 / 15 is 49 pixels, too few for thirteen bold capitals 13 pixels in size.
    placeTwips(label, 150, 0, 735, 240);  // the local caption: 49 pixels
    window.show();

    // Cut: ink runs into both edges of the label.
    EXPECT_FALSE(textFits(label->font(), label->text(), label->size(), false));
    auto [cutFirst, cutLast] = inkColumns(label->grab().toImage());
    EXPECT_EQ(cutFirst, 0);
    EXPECT_EQ(cutLast, label->width() - 1);

    label->setShrinkToFit(true);
    const QFont shown = label->shownFont();
    // Fitting picks the font used for drawing, while the design font set on the label is kept,
    // which is what allows the return to it below.
    EXPECT_TRUE(textFits(shown, label->text(), label->size(), false));
    auto [first, last] = inkColumns(label->grab().toImage());
    EXPECT_GT(first, 0);
    EXPECT_LT(last, label->width() - 1);
    EXPECT_GT(last - first, label->width() / 2);  // still readable, not a speck

    // A text that fits keeps the design font.
    label->setText(QStringLiteral("TOKYO"));
    // The fit is worked out for the current text, so a short one after a long one is not left in
    // the small font.
    EXPECT_EQ(label->shownFont(), label->font());
}

// Rows of `image` holding any pixel darker than mid grey.
int inkRows(const QImage& image) {
    // Counts rows with ink rather than the span from first to last, so the gaps between lines of
    // text are left out.
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
    return rows;
}

// What a user typed is shown as typed, and a word longer than a line is broken over
// lines rather than cut at both edges: the reminder's message box, 283 x 61 pixels.
TEST(FormLabels, UserTextIsShownLiterallyAndLongWordsWrap) {
    QWidget window;
    setColours(&window, Qt::black, Qt::white);
    window.resize(300, 80);
    auto* label = new ClickLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setShrinkToFit(true);
    label->setFont(formFont(Face::Arial, 12, kBold));
    setColours(label, Qt::black);
    // 4245 / 15 = 283 and 915 / 15 = 61.
    placeTwips(label, 0, 0, 4245, 915);
    window.show();

    for (const char* text : {"Pay <b>rent</b>", "<title>X</title>"}) {
        SCOPED_TRACE(text);
        label->setText(QString::fromLatin1(text));
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // As markup the tags would vanish: the ink would be little more than half as wide.
        const auto [first, last] = inkColumns(label->grab().toImage());
        // Measured in the font actually shown, so any shrinking affects both sides alike. The 80
        // percent leaves room for the blank margins around the letters.
        EXPECT_GT(
            last - first,
            QFontMetrics(label->shownFont()).horizontalAdvance(QString::fromLatin1(text)) * 8 / 10);
    }
    // Text without markup comes back unchanged.
    EXPECT_EQ(plainToolTip(QStringLiteral("TOKYO")), "TOKYO");
    QTextDocument shown;
    // A tool tip treats text that looks like markup as HTML. Parsing the result as HTML and
    // reading back the plain text shows what the user would see, tags included.
    shown.setHtml(plainToolTip(QStringLiteral("Pay <b>rent</b>")));
    EXPECT_EQ(shown.toPlainText(), "Pay <b>rent</b>");

    // Without a space in it, wrapping between words cannot break this text; it has to be split
    // inside the word.
    const QString word(70, QChar('W'));
    label->setText(word);
    const QImage image = label->grab().toImage();
    auto [first, last] = inkColumns(image);
    EXPECT_GT(first, 0);
    EXPECT_LT(last, label->width() - 1);
    // Over more than one line, in letters still worth reading.
    EXPECT_GT(inkRows(image), 2 * QFontMetrics(label->shownFont()).ascent());
    // Shrinking alone could also fit the text, but in unreadable letters; this sets the floor at 9
    // pixels.
    EXPECT_GE(QFontInfo(label->shownFont()).pixelSize(), 9);
}

TEST(FormLabels, FittedFontsNarrowFirstThenShrink) {
    const QFont design = formFont(Face::SmallFonts, 6.75);
    const QString text = QStringLiteral("TONGA (set +1)");
    // The boxes below are fractions of the measured width, so the cases stay "a little" and "far"
    // too wide with whatever font is installed.
    const int width = QFontMetrics(design).horizontalAdvance(text);
    // A little too wide: narrower letters of the same height.
    const QFont narrowed = fittedFont(design, text, QSize(width * 9 / 10, 16), false);
    EXPECT_EQ(QFontInfo(narrowed).pixelSize(), QFontInfo(design).pixelSize());
    EXPECT_LT(narrowed.stretch(), design.stretch());
    EXPECT_TRUE(textFits(narrowed, text, QSize(width * 9 / 10, 16), false));
    // Far too wide: smaller as well.
    const QFont smaller = fittedFont(design, text, QSize(width * 3 / 5, 16), false);
    EXPECT_LT(QFontInfo(smaller).pixelSize(), QFontInfo(design).pixelSize());
    EXPECT_TRUE(textFits(smaller, text, QSize(width * 3 / 5, 16), false));
    // Wrapped text must fit in height too.
    const QString sentence = QStringLiteral("USE THE SCROLL BAR TO FIND YOUR PRESENT LOCATION");
    // The last argument turns on wrapping. The sentence then breaks into more lines of 60 pixels
    // than a height of 20 can hold.
    EXPECT_FALSE(textFits(design, sentence, QSize(60, 20), true));
    EXPECT_TRUE(
        textFits(fittedFont(design, sentence, QSize(60, 40), true), sentence, QSize(60, 40), true));
}

TEST(FormLabels, TextBoxShowsALongTextInAFittedFontAndGoesBack) {
    QLineEdit box;
    box.setFont(formFont(Face::MsSansSerif, 9.75, kBold));
    // 1590 and 285 twips are 106 by 19 pixels.
    box.resize(toPixels(1590), toPixels(285));
    // Copied before fitting is switched on, because fitting changes the box's own font, unlike the
    // label, which keeps it apart.
    const QFont design = box.font();
    // One call is enough: the font is fitted again each time the text changes, as the two texts
    // below show.
    shrinkToFit(&box);
    box.setText(QStringLiteral("WWWWWWWWWWWWWWW"));
    EXPECT_NE(box.font(), design);
    // The text must stay at least 4 pixels narrower than the box, not merely equal to it.
    EXPECT_LT(QFontMetrics(box.font()).horizontalAdvance(box.text()), box.width() - 4);
    box.setText(QStringLiteral("OSLO"));
    EXPECT_EQ(box.font(), design);
}

TEST(FormPictures, StretchedPictureBorderAndTransparentArea) {
    QWidget window;
    setColours(&window, Qt::black, Qt::green);
    // The four controls each take one corner of the window, so a pixel can be tied to one of them.
    window.resize(100, 100);
    QPixmap red(4, 4);
    // Four pixels square, much smaller than the 40 by 40 controls, so stretched and unstretched
    // drawing are easy to tell apart.
    red.fill(Qt::red);
    auto* stretched = new PictureControl(&window);
    stretched->setGeometry(0, 0, 40, 40);
    stretched->setPicture(red);
    stretched->setStretch(true);
    auto* plain = new PictureControl(&window);
    plain->setGeometry(50, 0, 40, 40);
    plain->setPicture(red);
    auto* area = new PictureControl(&window);  // no picture: only takes the mouse
    area->setGeometry(0, 50, 40, 40);
    auto* framed = new PictureControl(&window);
    framed->setGeometry(50, 50, 40, 40);
    // With a border but no picture, the edge is painted and the inside lets the window's green
    // through.
    framed->setBorder(true);
    window.show();
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(35, 35), QColor(Qt::red));    // stretched to the corner
    // Unstretched, the picture covers columns 50 to 53 and rows 0 to 3, so 52, 2 is inside it and
    // 60, 10, tested next, is not.
    EXPECT_EQ(shot.pixelColor(52, 2), QColor(Qt::red));     // drawn at the top left
    EXPECT_EQ(shot.pixelColor(60, 10), QColor(Qt::green));  // beyond an unstretched picture
    EXPECT_EQ(shot.pixelColor(20, 70), QColor(Qt::green));  // the area shows what is under it
    EXPECT_EQ(shot.pixelColor(50, 70), QColor(Qt::black));  // border
    EXPECT_EQ(shot.pixelColor(70, 70), QColor(Qt::green));

    int clicks = 0;
    // A control without a picture draws nothing yet still receives clicks, so it can serve as an
    // invisible hot spot over other content.
    area->onClick = [&](MouseButton) { ++clicks; };
    QTest::mouseClick(area, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(FormHelpIcon, AClickAsksForTheTopicOfThatMoment) {
    QWidget window;
    AppContext context;
    std::vector<std::string> asked;
    context.showHelp = [&](const std::string& key) { asked.push_back(key); };
    std::string topic = "Time Zone Settings";
    // The topic is passed as a function, not as text, so it is looked up at each click.
    auto* icon = new HelpIcon(&window, "HlpImg2", QStringLiteral("Get Help About Time Zones"),
                              context, [&] { return topic; });
    placeTwips(icon, 0, 0, 240, 240);
    window.show();
    EXPECT_EQ(icon->objectName(), QStringLiteral("HlpImg2"));
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Get Help About Time Zones"));
    QTest::mouseClick(icon, Qt::LeftButton);
    topic = "Setting Your Own Time Zone";
    QTest::mouseClick(icon, Qt::RightButton);
    // Asks for nothing: three clicks leave two topics in the list, one each for the left and right
    // buttons.
    QTest::mouseClick(icon, Qt::MiddleButton);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Time Zone Settings", "Setting Your Own Time Zone"}));
    // The question mark shows on the icon.
    const QImage shot = icon->grab().toImage();
    EXPECT_NE(shot.pixelColor(shot.width() / 2, shot.height() / 2).alpha(), 0);
}

TEST(FormWindowRules, LoadPlaysTheSoundAndStaysOnTopUnlessTheReminderIsUp) {
    FakePlatform fakes;
    Platform platform = fakes.platform();
    RunState run;
    run.appFolder = "/opt/zarv/";
    AppContext context;
    context.run = &run;
    bool reminder = false;
    context.alarmMessageVisible = [&] { return reminder; };
    QWidget window;

    // Without options the rules play b.wav from the application folder and raise the window.
    applyLoadRules(&window, context, platform);
    EXPECT_EQ(fakes.sound.played, (std::vector<std::string>{"/opt/zarv/b.wav"}));
    EXPECT_EQ(fakes.stacking.topmostCalls(&window), 1);

    reminder = true;
    // The reminder blocks the raising and not the sound, so a.wav is still heard while the count
    // of topmost calls stays at 1.
    applyLoadRules(&window, context, platform, {"a.wav", true});
    keepOnTop(&window, context, platform);
    // Stops the test here if nothing was played, since back() on an empty vector is undefined.
    ASSERT_FALSE(fakes.sound.played.empty());
    EXPECT_EQ(fakes.sound.played.back(), "/opt/zarv/a.wav");
    EXPECT_EQ(fakes.stacking.topmostCalls(&window), 1);

    reminder = false;
    applyLoadRules(&window, context, platform, {"", false});
    // Still the two sounds from the earlier loads. The false option also keeps this load from
    // raising the window, although the reminder is down.
    EXPECT_EQ(fakes.sound.played.size(), 2u);
    EXPECT_EQ(fakes.stacking.topmostCalls(&window), 1);
    // Raises the window whatever the last load was told; the reminder is the one thing shown to
    // hold it back.
    keepOnTop(&window, context, platform);
    EXPECT_EQ(fakes.stacking.topmostCalls(&window), 2);
}

}  // namespace
}  // namespace zarv
