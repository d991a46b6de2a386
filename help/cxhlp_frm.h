// The help viewer: a resizable window with a row of buttons, a title box and a read-only
// text box showing one help topic at a time. Created on first use; closing only hides it.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "core/app_context.h"
#include "help/help_geometry.h"
#include "ports/platform.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zarv {

namespace forms {
class ClickLabel;
}
class HlpTopicsFrm;

class CXHlpFrm : public QWidget {
    Q_OBJECT
public:
    // Loads the window (sound, topmost, design place, "Please choose a help topic")
    // without showing it.
    CXHlpFrm(AppContext& context, Platform& platform, QWidget* parent = nullptr);
    ~CXHlpFrm() override;

    // Key of the topic on screen; empty until the first topic is shown.
    QString ThisTopic;
    // Key of the topic shown before: the one level of history.
    QString LastTopic;
    // The window height (twips, frame included) kept while the window is rolled up.
    std::int32_t HlpHeightSet = 0;

    // Puts `topic` in the title and its text in the text box, without showing the window.
    void ShowTopic(const QString& topic);
    // Shows the window and brings it forward, as every help request ends.
    void showWindow();
    // At the first start of the program: the getting-started topic, at the top of the
    // screen and 3200 twips high, moved below (or above) `keepClear` (the clock window,
    // frame included, in screen pixels) where it would cover it.
    void openGettingStarted(const QRect& keepClear = QRect());
    // Opens the topic list window beside `owner` (the asking window's frame, screen
    // pixels), or brings forward the one that is open.
    void showTopicList(const QRect& owner = QRect());
    HlpTopicsFrm* topicList() const;

    bool isRolledUp() const;
    // What the roll button does when it reads "&Rolldown".
    void rollDown();

    // The text of the text box, paragraphs separated by CR LF CR LF.
    QString helpText() const { return helpText_; }
    bool isTextBold() const;

    // Window geometry in twips, frame included.
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;
    void moveTwips(int left, int top);
    void setTopTwips(int top) { moveTwips(leftTwips(), top); }
    void resizeTwips(int width, int height);
    void setHeightTwips(int height) { resizeTwips(widthTwips(), height); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markSeeAlsoLinks();
    void buildControls();
    void setUpControls();
    help::WindowState state() const;
    void onActivate();
    void applyResizeRules();
    void setHelpText(const std::string& text);
    void focusDummy();

    void onTopics();
    void onBoldNormal();
    void onBack();
    void onRollup();
    void onPrint();
    void openLink(const char* path);

    AppContext& context_;
    Platform& platform_;
    QString helpText_;
    QPointer<HlpTopicsFrm> topicList_;

    QWidget* helpBtnBar_;
    QPushButton* topicsCmd_;
    QPushButton* boldNormCmd_;
    QPushButton* hlpBackCmd_;
    QPushButton* hlpRollupCmd_;
    QPushButton* printCmd_;
    QPlainTextEdit* helpTxt_;
    QLineEdit* helpTitleTxt_;
    QWidget* picture1_;
    QWidget* linx_;
    forms::ClickLabel* label1_;
    forms::ClickLabel* label2_;
    QPushButton* dummy_;
};

// Makes the help window ready on `key` without showing it: LastTopic takes ThisTopic,
// then the topic is shown in the window.
void prepareHelp(CXHlpFrm& help, const QString& key);
// The help request every window makes: prepareHelp, then show the help window.
void requestHelp(CXHlpFrm& help, const QString& key);

}  // namespace zarv
