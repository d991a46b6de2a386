/*
 * Drives the help window, its topic list and the service that creates the window through real Qt
 * widgets, with fakes recording sounds, stacking calls, messages and opened web pages. A test gets
 * the window from the fixture, sends it requests, clicks or resizes, and reads the outcome from
 * child widgets found by object name. Sizes are written in twips and compared in pixels. Where the
 * outcome depends on queued events, settle() has to run between the action and the check. The
 * topic list is a window of its own, and a test that leaves it open deletes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "core/twips.h"
#include "help/cxhlp_frm.h"
#include "help/expected_topics.h"
#include "help/help_catalogue.h"
#include "help/help_service.h"
#include "help/hlp_topics_frm.h"
#include "support/fake_platform.h"
#include "support/test_context.h"

namespace zarv {
namespace {

// The client size in pixels of a window of `width` x `height` twips with its frame.
QSize clientPixels(int width, int height) {
    // Qt's size() and resize() leave the frame out, so its 120 x 390 twips come off before the
    // conversion: 6400 x 5000 becomes a client area of 6280 x 4610 twips.
    return QSize(toPixels(width - 120), toPixels(height - 390));
}

// Handling one event can post another, such as a resize that corrects itself, so a few rounds are
// run.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        // processEvents() does not deliver deferred deletions when no event loop is running.
        // Without this line a list closed with deleteLater() would still exist when a test looks
        // for it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Sends the press and release straight to the widget, which also works for a QLabel, as that has
// no click() of its own.
void click(QWidget* w) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The button that caused the release is the left one, but by then no button is held, hence
    // NoButton for the state.
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Holds one help window with its fakes. Members are destroyed in reverse order, so the window goes
// first, while the platform and fakes it was given still exist.
class HelpWindowTest : public ::testing::Test, public TestContext {
protected:
    HelpWindowTest() {
        run.appFolder = "/opt/zarv/";
        // Reads the flag at the time of each call, so a test can change alarmUp after the fixture
        // is built.
        context.alarmMessageVisible = [this] { return alarmUp; };
    }
    // Runs before the members are destroyed, so events still queued are handled while the window
    // and fakes are there.
    ~HelpWindowTest() override { settle(); }

    // Builds the window on first use. A test can therefore set up the fakes or alarmUp beforehand,
    // and a test that goes through HelpService has no second window playing its own load sound.
    CXHlpFrm& help() {
        if (!help_)
            help_ = std::make_unique<CXHlpFrm>(context, platform);
        return *help_;
    }
    // Both the object name and the widget class must match. Asking for a child also builds the
    // window if there is none yet.
    template <class T>
    T* child(const char* name) {
        T* w = help().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString title() { return child<QLineEdit>("HelpTitleTxt")->text(); }
    QString shownText() { return child<QPlainTextEdit>("HelpTxt")->toPlainText(); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }

    // What the text box must show for a topic: the key's text with plain line feeds.
    static QString display(const std::string& key) {
        // The catalogue separates lines with CR LF, while QPlainTextEdit hands its text back with
        // LF alone, so the expected text is converted before comparing.
        return QString::fromStdString(help::helpBoxText(key)).replace("\r\n", "\n");
    }

    FakePlatform fakes;
    Platform platform = fakes.platform();
    bool alarmUp = false;
    // Declared after platform because it must be destroyed before it.
    std::unique_ptr<CXHlpFrm> help_;
};

TEST_F(HelpWindowTest, LoadPlaysTheSoundGoesOnTopAndWaitsForATopic) {
    CXHlpFrm& h = help();
    // The path is the fixture's appFolder with the file name added, so the folder has to end in a
    // slash.
    EXPECT_EQ(fakes.sound.played, std::vector<std::string>{"/opt/zarv/b.wav"});
    EXPECT_EQ(fakes.stacking.topmostCalls(&h), 1);
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(h.windowTitle(), "ZARV Help");  // no leading blank
    EXPECT_EQ(title(), "");
    EXPECT_EQ(shownText(), "\n\nPlease choose a help topic");
    // helpText() keeps the CR LF pairs that the text box turns into single line feeds.
    EXPECT_EQ(h.helpText(), "\r\n\r\nPlease choose a help topic");
    EXPECT_FALSE(button("HlpBackCmd")->isEnabled());
    EXPECT_EQ(h.ThisTopic, "");
    EXPECT_EQ(h.pos(), QPoint(toPixels(300), toPixels(1200)));
    EXPECT_EQ(h.size(), clientPixels(6400, 5000));
    // isVisible() would be false for any child of a hidden window. isVisibleTo() tells whether
    // Linx would appear once the window is shown.
    EXPECT_FALSE(child<QWidget>("Linx")->isVisibleTo(&h));
}

TEST_F(HelpWindowTest, ControlsCarryTheirNamesTextsAndPlaces) {
    struct Button {
        const char* name;
        const char* text;
        const char* tip;
        int left, width;
    };
    const Button buttons[] = {
        {"TopicsCmd", "&Topics", "Index", 0, 900},
        {"BoldNormCmd", "B&old", "Font Bold/Normal", 900, 900},
        {"HlpBackCmd", "<  &Back", "Previous Page", 1800, 900},
        {"HlpRollupCmd", "&Rollup", "Help Window Roll-up/down", 2700, 900},
        {"PrintCmd", "&Print", "Print Current Topic", 3600, 850},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        QPushButton* w = button(b.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text(), b.text);
        EXPECT_EQ(w->toolTip(), b.tip);
        // Positions are relative to HelpBtnBar, the buttons' parent. Each left edge is the
        // previous one plus 900, so the row has no gaps.
        EXPECT_EQ(w->geometry(), QRect(toPixels(b.left), 0, toPixels(b.width), toPixels(315)));
        EXPECT_EQ(w->parentWidget()->objectName(), "HelpBtnBar");
    }
    // The places below are checked after the window has been shown and its resize events handled.
    help().show();
    settle();
    // The size follows from the 6400 x 5000 opening size: 6400 - 120 = 6280 wide and 5000 - 800 =
    // 4200 high.
    EXPECT_EQ(child<QPlainTextEdit>("HelpTxt")->geometry(),
              QRect(0, toPixels(405), toPixels(6280), toPixels(4200)));
    EXPECT_EQ(child<QLineEdit>("HelpTitleTxt")->geometry(),
              QRect(toPixels(10), toPixels(410), toPixels(5965), toPixels(405)));
    // Starts at 6400 - 435 = 5965, the same figure as the title's width.
    EXPECT_EQ(child<QWidget>("Picture1")->x(), toPixels(5965));
    EXPECT_EQ(child<QWidget>("Linx")->geometry(),
              QRect(toPixels(195), toPixels(3195), toPixels(4065), toPixels(195)));
    EXPECT_TRUE(child<QLineEdit>("HelpTitleTxt")->font().bold());
    EXPECT_EQ(child<QLabel>("Label1")->text(), "ZARV WEB SITE");
    EXPECT_EQ(child<QLabel>("Label2")->text(), "ZARV FAQ PAGE");
    EXPECT_EQ(child<QLabel>("Label1")->toolTip(), "WWW Link");
    // This widget lies wholly outside the client area, so it can take the focus after a Back click
    // without being seen.
    QWidget* dummy = child<QWidget>("dummy");
    EXPECT_FALSE(QRect(QPoint(0, 0), help().size()).intersects(dummy->geometry()));
}

TEST_F(HelpWindowTest, EveryKeyShowsItsTitleAndText) {
    std::vector<std::string> keys = help::expected::kListedKeys;
    // Added by hand because this key can be requested but is not among the topics the list window
    // shows.
    keys.push_back("ZARV 2000 - Getting Started");
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        requestHelp(help(), QString::fromStdString(key));
        EXPECT_EQ(title(), QString::fromStdString(key));
        EXPECT_EQ(help().ThisTopic, QString::fromStdString(key));
        EXPECT_TRUE(shownText().startsWith("\n\n"));
        EXPECT_FALSE(shownText().contains("TOPIC NOT AVAILABLE"));
        // A stray carriage return here would mean the catalogue's line ends reached the box
        // unconverted.
        EXPECT_FALSE(shownText().contains('\r'));
        EXPECT_EQ(shownText(), display(key));
        EXPECT_TRUE(help().isVisible());
    }
}

// The title comes from the key that was asked for, the body from the topic it stands for. Two keys
// with one text therefore still differ in their titles.
TEST_F(HelpWindowTest, AnAliasShowsTheAskedForKeyAsTitleAndTheTargetsText) {
    requestHelp(help(), "Setting the Alarm");
    EXPECT_EQ(title(), "Setting the Alarm");
    EXPECT_TRUE(shownText().startsWith("\n\nZARV has a reminder alarm."));
    const QString alarmText = shownText();
    requestHelp(help(), "Alarm Clock");
    EXPECT_EQ(title(), "Alarm Clock");
    EXPECT_EQ(shownText(), alarmText);
}

// An unknown key is still a request: it sets the title, fills the box with a notice and enables
// Back, just as a known one does.
TEST_F(HelpWindowTest, UnknownKeyShowsItsTitleAndNotAvailableWithBackEnabled) {
    requestHelp(help(), "Flux Capacitor");
    EXPECT_EQ(title(), "Flux Capacitor");
    EXPECT_EQ(shownText(), "\n\n\n\n\n\n          TOPIC NOT AVAILABLE");
    EXPECT_TRUE(button("HlpBackCmd")->isEnabled());
}

TEST_F(HelpWindowTest, RequestRemembersThePreviousTopic) {
    requestHelp(help(), "Daylight Map");
    // The window starts with an empty ThisTopic, and the first request moves that empty value into
    // LastTopic.
    EXPECT_EQ(help().LastTopic, "");
    requestHelp(help(), "Pop-up Menus");
    EXPECT_EQ(help().LastTopic, "Daylight Map");
    EXPECT_EQ(help().ThisTopic, "Pop-up Menus");
}

TEST_F(HelpWindowTest, BackTogglesBetweenTheLastTwoTopics) {
    requestHelp(help(), "Daylight Map");
    requestHelp(help(), "Clock Captions");
    requestHelp(help(), "Pop-up Menus");
    // Back swaps ThisTopic and LastTopic. After the three requests these are Pop-up Menus and
    // Clock Captions, so the clicks alternate between those two and Daylight Map is not reached
    // again.
    const QString expected[] = {"Clock Captions", "Pop-up Menus", "Clock Captions"};
    for (const QString& t : expected) {
        button("HlpBackCmd")->click();
        EXPECT_EQ(title(), t);
        EXPECT_EQ(shownText(), display(t.toStdString()));
    }
    EXPECT_EQ(help().LastTopic, "Pop-up Menus");
    // The window system may not make the test's window active, and hasFocus() is false without
    // that, so the focus counts only in an active window.
    EXPECT_TRUE(child<QWidget>("dummy")->hasFocus() || !help().isActiveWindow());
}

// At the first start the help window stands below the clock window, not over it.
TEST_F(HelpWindowTest, GettingStartedLeavesTheClockWindowClear) {
    // QRect::bottom() is the last row inside the rectangle, 171 here, so the help window's frame
    // has to start at 172.
    const QRect clocks(0, 0, 508, 172);  // frame included, screen pixels
    help().openGettingStarted(clocks);
    settle();
    EXPECT_EQ(title(), "ZARV 2000 - Getting Started");
    EXPECT_FALSE(help().frameGeometry().intersects(clocks));
    EXPECT_EQ(help().frameGeometry().top(), clocks.bottom() + 1);
    // The height in twips is worked out from whole pixels, so it can be off by a rounding step.
    EXPECT_NEAR(help().heightTwips(), 3200, 15);
}

// With no topic before the first one, Back leaves it on the screen (it once showed an
// empty title and "TOPIC NOT AVAILABLE").
TEST_F(HelpWindowTest, BackAfterTheFirstTopicKeepsIt) {
    requestHelp(help(), "Daylight Map");
    button("HlpBackCmd")->click();
    EXPECT_EQ(title(), "Daylight Map");
    EXPECT_EQ(shownText(), display("Daylight Map"));
    EXPECT_EQ(help().ThisTopic, "Daylight Map");
    // An empty LastTopic means there is nowhere to go back to, and the click must not swap it in.
    EXPECT_EQ(help().LastTopic, "");
    // A second topic fills LastTopic, after which Back works as usual.
    requestHelp(help(), "Pop-up Menus");
    button("HlpBackCmd")->click();
    EXPECT_EQ(title(), "Daylight Map");
}

// The topics a "See also:" paragraph names are links: a click shows the topic, and Back
// returns.
TEST_F(HelpWindowTest, SeeAlsoNamesAreLinksToTheirTopics) {
    // cursorRect() gives viewport coordinates, so the window is shown and laid out before a click
    // point is taken from it.
    help().show();
    requestHelp(help(), "Daylight Map");
    settle();
    auto* text = child<QPlainTextEdit>("HelpTxt");
    // The search includes the quotation marks, so a mention of the topic without them is not taken
    // for the link.
    const int at = static_cast<int>(text->toPlainText().indexOf("'Daylight Saving Time (DST)'"));
    ASSERT_GE(at, 0);
    QTextCursor cursor(text->document());
    // Position at is the opening quotation mark; four further on is inside the name, just after
    // "Day". The anchor read there is the bare key, without the marks.
    cursor.setPosition(at + 4);
    const QPoint point = text->cursorRect(cursor).center();
    EXPECT_EQ(text->anchorAt(point), "Daylight Saving Time (DST)");
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(title(), "Daylight Saving Time (DST)");
    EXPECT_EQ(help().LastTopic, "Daylight Map");
    // Text that is no link does nothing.
    cursor.setPosition(2);
    // Position 2 is the start of the body, just after the two leading line feeds. The title must
    // stay as the link left it.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(cursor).center());
    EXPECT_EQ(title(), "Daylight Saving Time (DST)");
    button("HlpBackCmd")->click();
    EXPECT_EQ(title(), "Daylight Map");
}

// Linx is shown or hidden again at each request by comparing the key exactly, so a different
// letter case counts as another topic.
TEST_F(HelpWindowTest, LinksShowOnlyForContactInformationAndOpenTheMakersPages) {
    QWidget* linx = child<QWidget>("Linx");
    requestHelp(help(), "Contact Information");
    EXPECT_TRUE(linx->isVisible());
    click(child<QLabel>("Label1"));
    click(child<QLabel>("Label2"));
    EXPECT_EQ(fakes.shell.opened,
              (std::vector<QString>{"https://www.zarv.example/zarv/",
                                    "https://www.zarv.example/zarv/zarvfaq.asp"}));
    // Checked before the failure is switched on, so the single message further down can come from
    // the failed opening alone.
    EXPECT_TRUE(fakes.messages.shown.empty());
    fakes.shell.succeeds = false;  // no web browser: the user is told, with the address
    click(child<QLabel>("Label1"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains("https://www.zarv.example/zarv/"));
    EXPECT_TRUE(fakes.messages.shown[0].text.contains("No web browser"));
    requestHelp(help(), "Daylight Map");
    EXPECT_FALSE(linx->isVisible());
    requestHelp(help(), "Contact information");  // not the key: no links
    EXPECT_FALSE(linx->isVisible());
}

TEST_F(HelpWindowTest, BoldAndNormalToggleTheText) {
    QPushButton* b = button("BoldNormCmd");
    EXPECT_FALSE(help().isTextBold());
    b->click();
    EXPECT_TRUE(help().isTextBold());
    // The caption names what the next click will do, not the present state. Both captions put the
    // ampersand before the "o", so the shortcut key stays the same.
    EXPECT_EQ(b->text(), "N&ormal");
    b->click();
    EXPECT_FALSE(help().isTextBold());
    EXPECT_EQ(b->text(), "B&old");
}

TEST_F(HelpWindowTest, NarrowOrLowWindowsSpringBack) {
    help().show();
    settle();
    // A resize from code reaches the window as the same resize event as a drag. 4400 is below
    // 4600, so the width becomes 4640, not 4600.
    help().resize(clientPixels(4400, 5000));  // as the user drags the border
    settle();
    EXPECT_EQ(help().width(), clientPixels(4640, 5000).width());
    // 600 is below the limit of 780, so the height goes to 1700 and the text box to 1700 - 800 =
    // 900.
    help().resize(clientPixels(6400, 600));
    settle();
    EXPECT_EQ(help().height(), clientPixels(6400, 1700).height());
    EXPECT_EQ(child<QPlainTextEdit>("HelpTxt")->height(), toPixels(1700 - 800));
    // A width that is not below 4600 is kept.
    help().resize(clientPixels(4700, 5000));
    settle();
    EXPECT_EQ(help().width(), clientPixels(4700, 5000).width());
    // With the width kept at 4700, the title gets 4700 - 435 = 4265.
    EXPECT_EQ(child<QLineEdit>("HelpTitleTxt")->width(), toPixels(4700 - 435));
}

TEST_F(HelpWindowTest, RollupKeepsTheButtonRowAndRolldownRestoresTheHeight) {
    help().show();
    settle();
    // Differs from the opening height of 5000, so rolling down has to bring back the remembered
    // height and cannot pass by falling back on the default.
    help().resizeTwips(6400, 4000);
    settle();
    const int before = help().height();
    const int textHeight = child<QPlainTextEdit>("HelpTxt")->height();
    button("HlpRollupCmd")->click();
    settle();
    // Rolled up, the outer height is 780 twips, which leaves 780 - 390 = 390 for the client area
    // with the button row.
    EXPECT_EQ(help().height(), toPixels(780 - 390));
    // HlpHeightSet holds the outer height in twips, so the frame is added to the client height
    // measured before the click.
    EXPECT_EQ(help().HlpHeightSet, help::kFrameHeight + toTwips(before));
    EXPECT_TRUE(help().isRolledUp());
    EXPECT_EQ(button("HlpRollupCmd")->text(), "&Rolldown");
    // At 780 the layout gives no text height, so the box keeps its old one and is merely cut off
    // by the window.
    EXPECT_EQ(child<QPlainTextEdit>("HelpTxt")->height(), textHeight);
    button("HlpRollupCmd")->click();
    settle();
    EXPECT_EQ(help().height(), before);
    EXPECT_EQ(button("HlpRollupCmd")->text(), "&Rollup");
}

// A minimised or maximised window is not a rolled-up one: the button is disabled, but its caption
// must not turn to "&Rolldown". Returning to the normal state enables it again.
TEST_F(HelpWindowTest, MinimisedOrMaximisedRollupIsDisabledAndKeepsItsCaption) {
    help().show();
    settle();
    for (Qt::WindowState s : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        help().setWindowState(s);
        settle();
        EXPECT_FALSE(button("HlpRollupCmd")->isEnabled()) << s;
        EXPECT_EQ(button("HlpRollupCmd")->text(), "&Rollup");
    }
    help().setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_TRUE(button("HlpRollupCmd")->isEnabled());
}

TEST_F(HelpWindowTest, ShowingARolledUpOrMinimisedWindowRestoresIt) {
    help().show();
    settle();
    const int height = help().height();
    button("HlpRollupCmd")->click();
    settle();
    ASSERT_TRUE(help().isRolledUp());
    // A request has to leave its topic readable, so it undoes a roll-up here and a minimised state
    // further down.
    requestHelp(help(), "Daylight Map");
    settle();
    EXPECT_FALSE(help().isRolledUp());
    EXPECT_EQ(help().height(), height);

    help().setWindowState(Qt::WindowMinimized);
    settle();
    requestHelp(help(), "Pop-up Menus");
    settle();
    EXPECT_FALSE(help().isMinimized());
}

TEST_F(HelpWindowTest, WhileTheAlarmReminderIsUpTheWindowStaysOrdinary) {
    // Set before the first call of help(), so that the window's construction sees it too.
    // Otherwise loading alone would record one topmost call.
    alarmUp = true;
    requestHelp(help(), "Daylight Map");
    // The topic list follows the same rule as the help window, so neither may add a stacking call.
    help().showTopicList();
    EXPECT_EQ(fakes.stacking.calls.size(), 0u);
    delete help().topicList();
}

TEST_F(HelpWindowTest, ClosingOnlyHidesAndKeepsTopicHistoryAndBold) {
    requestHelp(help(), "Daylight Map");
    requestHelp(help(), "Clock Captions");
    button("BoldNormCmd")->click();
    settle();
    // close() returns false because the window turns the close event down and hides itself
    // instead. The object lives on, and with it the topics and the bold setting.
    EXPECT_FALSE(help().close());
    settle();
    EXPECT_FALSE(help().isVisible());
    help().showWindow();
    EXPECT_EQ(title(), "Clock Captions");
    EXPECT_EQ(help().LastTopic, "Daylight Map");
    EXPECT_TRUE(help().isTextBold());
}

TEST_F(HelpWindowTest, FirstStartOpensGettingStartedAtTheTop) {
    // With no clock rectangle to avoid, the window goes to the top edge and keeps its usual left
    // position of 300 twips.
    help().openGettingStarted();
    settle();
    EXPECT_TRUE(help().isVisible());
    EXPECT_EQ(title(), "ZARV 2000 - Getting Started");
    // This title borrows the text of another key, as an alias does.
    EXPECT_EQ(shownText(), display("Overview of ZARV 2000"));
    EXPECT_EQ(help().frameGeometry().top(), 0);
    EXPECT_EQ(help().x(), toPixels(300));
    EXPECT_EQ(help().height(), clientPixels(6400, 3200).height());
}

TEST_F(HelpWindowTest, ServiceCreatesTheWindowOnFirstUseAndAnswersRequests) {
    HelpService service(context, platform);
    EXPECT_FALSE(service.windowLoaded());
    // Connects the context's help requests to the service, so it comes before showHelp(). The
    // window itself is not created until a topic is asked for.
    service.bind();
    context.showHelp("Internet Connection");
    ASSERT_TRUE(service.windowLoaded());
    EXPECT_EQ(service.window().ThisTopic, "Internet Connection");
    EXPECT_TRUE(service.window().isVisible());
    // Hidden first, so that the check after prepare() can tell whether that call shows the window.
    // It should change the topic and history and leave the window hidden.
    service.window().hide();
    service.prepare("DST Info File");
    EXPECT_EQ(service.window().ThisTopic, "DST Info File");
    EXPECT_EQ(service.window().LastTopic, "Internet Connection");
    EXPECT_FALSE(service.window().isVisible());
    // Loading a help window plays the sound once, so a single entry shows that both requests used
    // the same window.
    EXPECT_EQ(fakes.sound.played.size(), 1u);  // loaded once
}

// Topic list.

class TopicListTest : public HelpWindowTest {
protected:
    // Goes through help(), so the help window is built as well. The caller deletes the list unless
    // the test closes it.
    HlpTopicsFrm* openList() {
        help().showTopicList();
        HlpTopicsFrm* list = help().topicList();
        EXPECT_NE(list, nullptr);
        return list;
    }
    QListWidget* items(HlpTopicsFrm* list) {
        return list->findChild<QListWidget*>(QStringLiteral("TopicList"));
    }
};

TEST_F(TopicListTest, ListsEveryTopicSortedWithTheInstruction) {
    HlpTopicsFrm* list = openList();
    QListWidget* l = items(list);
    ASSERT_NE(l, nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < l->count(); ++i)
        shown.push_back(l->item(i)->text().toStdString());
    // Compares whole vectors, so a missing, extra or misplaced topic fails.
    EXPECT_EQ(shown, help::expected::kListedKeys);
    EXPECT_TRUE(l->font().bold());
    EXPECT_EQ(list->windowTitle(), "ZARV Help Topics");
    EXPECT_EQ(list->findChild<QLabel*>("Label1")->text(),
              "Select a topic from the list then either double-click or click once then click "
              "OK.");
    EXPECT_EQ(list->findChild<QPushButton*>("SetHlpBtn")->text(), "&OK");
    EXPECT_EQ(list->pos(), QPoint(toPixels(500), toPixels(220)));
    EXPECT_EQ(list->size(), clientPixels(4560, 3975));
    EXPECT_EQ(l->geometry(), QRect(toPixels(30), toPixels(600), toPixels(4395), toPixels(2940)));
    // One sound is from loading the help window, the other from loading the list.
    EXPECT_EQ(fakes.sound.played, (std::vector<std::string>{"/opt/zarv/b.wav", "/opt/zarv/b.wav"}));
    EXPECT_EQ(fakes.stacking.topmostCalls(list), 1);
    delete list;
}

TEST_F(TopicListTest, OpensBesideTheWindowThatAskedAndWhollyOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The outer size, frame included, because the whole window has to fit on the screen and not
    // just its client area.
    const QSize outer(toPixels(4560), toPixels(3975));
    const QPoint offset(toPixels(500), toPixels(220));
    struct Case {
        const char* name;
        QRect owner;
        QPoint at;
    };
    // The list goes to the owner's top left corner plus the offset and is then moved as far as
    // needed to fit. In the second case bottomRight() is the last pixel inside the screen, so one
    // is added to each coordinate before the list's size is taken off. In the third the height
    // alone is corrected.
    const Case cases[] = {
        {"the help window in the middle", {screen.left() + 200, screen.top() + 150, 430, 300},
         screen.topLeft() + QPoint(200, 150) + offset},
        {"a clock window at the bottom right: the list stays on the screen",
         {screen.right() - 100, screen.bottom() - 50, 510, 155},
         screen.bottomRight() + QPoint(1, 1) - QPoint(outer.width(), outer.height())},
        {"a window above the screen's top: the list starts at the top",
         {screen.left() + 10, screen.top() - 200, 510, 155},
         QPoint(screen.left() + 10 + offset.x(), screen.top())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        help().showTopicList(c.owner);
        HlpTopicsFrm* list = help().topicList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->pos(), c.at);
        EXPECT_TRUE(screen.contains(QRect(list->pos(), outer)));
        // An open list is handed out again on the next call, so each case needs the previous one
        // gone.
        delete list;
    }
}

TEST_F(TopicListTest, OkWithNothingSelectedChangesNothing) {
    HlpTopicsFrm* list = openList();
    list->show();
    list->findChild<QPushButton*>("SetHlpBtn")->click();
    settle();
    // The list must survive settle(), which would have carried out a deletion queued by the click.
    ASSERT_NE(help().topicList(), nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(help().ThisTopic, "");
    EXPECT_FALSE(help().isVisible());
    delete list;
}

TEST_F(TopicListTest, OkOpensTheSelectedTopicRollsTheHelpDownAndCloses) {
    help().show();
    settle();
    requestHelp(help(), "Pop-up Menus");
    // Leaves the help window rolled up and then hidden, so OK has to change the topic, roll the
    // window down and show it.
    button("HlpRollupCmd")->click();
    settle();
    help().hide();
    HlpTopicsFrm* list = openList();
    QListWidget* l = items(list);
    l->findItems("Daylight Map", Qt::MatchExactly).first()->setSelected(true);
    list->findChild<QPushButton*>("SetHlpBtn")->click();
    settle();
    // Null once the closed list has been deleted, which settle() sees to; the test must not delete
    // it again.
    EXPECT_EQ(help().topicList(), nullptr);
    EXPECT_EQ(title(), "Daylight Map");
    EXPECT_EQ(help().LastTopic, "Pop-up Menus");
    EXPECT_FALSE(help().isRolledUp());
    EXPECT_TRUE(help().isVisible());
}

TEST_F(TopicListTest, DoubleClickOpensTheTopic) {
    HlpTopicsFrm* list = openList();
    QListWidget* l = items(list);
    // Emits the list's own signal in place of two timed mouse clicks. Row 1 of the sorted list is
    // "Alarm Clock".
    emit l->itemDoubleClicked(l->item(1));
    settle();
    EXPECT_EQ(help().topicList(), nullptr);
    EXPECT_EQ(title(), "Alarm Clock");
    EXPECT_TRUE(help().isVisible());
}

TEST_F(TopicListTest, ReturnInTheListOpensTheTopic) {
    HlpTopicsFrm* list = openList();
    QListWidget* l = items(list);
    l->setCurrentRow(1);
    // The key goes to the list widget, not to the OK button, so the list itself has to react to
    // Return.
    QTest::keyClick(l, Qt::Key_Return);
    settle();
    EXPECT_EQ(help().topicList(), nullptr);
    EXPECT_EQ(title(), "Alarm Clock");
    EXPECT_TRUE(help().isVisible());
}

TEST_F(TopicListTest, TopicsButtonOpensOneList) {
    button("TopicsCmd")->click();
    HlpTopicsFrm* first = help().topicList();
    ASSERT_NE(first, nullptr);
    button("TopicsCmd")->click();
    // The same pointer shows that the second click reused the open list and did not build another.
    EXPECT_EQ(help().topicList(), first);
    EXPECT_TRUE(first->isVisible());
    delete first;
}

}  // namespace
}  // namespace zarv

namespace zarv {
namespace {

// Renders the windows as a user sees them; with ZARV_SHOTS set to a folder the pictures
// are kept there for a look.
TEST_F(TopicListTest, WindowsRenderTheirTitleTextAndList) {
    const QString shots = qEnvironmentVariable("ZARV_SHOTS");
    // grab() draws the widget into an image of its client area. The image is returned for the
    // checks whether or not it is saved.
    auto keep = [&](QWidget* w, const char* name) {
        const QImage image = w->grab().toImage();
        if (!shots.isEmpty())
            image.save(shots + "/" + name + ".png");
        return image;
    };
    requestHelp(help(), "ZARV 2000 - Getting Started");
    settle();
    const QImage overview = keep(&help(), "help_overview");
    ASSERT_FALSE(overview.isNull());
    // The title box is drawn in the tooltip colour, unlike the text box below it.
    const QPoint inTitle(toPixels(10) + 2, toPixels(410) + 2);
    const QPoint inText(toPixels(300), toPixels(2000));
    EXPECT_NE(overview.pixel(inTitle), overview.pixel(inText));

    requestHelp(help(), "Contact Information");
    settle();
    const QImage contact = keep(&help(), "help_contact");
    const QRect linx = child<QWidget>("Linx")->geometry();
    // Counts pixels whose blue exceeds their red by more than 40. Black, white and grey have equal
    // channels and add nothing, so the count comes from coloured link text.
    int dark = 0;
    for (int x = linx.left(); x < linx.right(); ++x)
        for (int y = linx.top(); y < linx.bottom(); ++y)
            dark += qBlue(contact.pixel(x, y)) > qRed(contact.pixel(x, y)) + 40;
    EXPECT_GT(dark, 20);  // the two blue links

    button("BoldNormCmd")->click();
    requestHelp(help(), "Alarm Clock");
    settle();
    keep(&help(), "help_bold");
    // Puts the text back to normal before the roll-up picture is taken.
    button("BoldNormCmd")->click();
    button("HlpRollupCmd")->click();
    settle();
    // The picture has no frame, so its height is the 390 twips left of 780.
    EXPECT_EQ(keep(&help(), "help_rolled_up").height(), toPixels(780 - 390));
    button("HlpRollupCmd")->click();

    HlpTopicsFrm* list = openList();
    settle();
    const QImage listImage = keep(list, "topic_list");
    EXPECT_EQ(listImage.size(), list->size());
    delete list;
}

}  // namespace
}  // namespace zarv
