// The topic list: every help topic in alphabetical order; a choice opens it in the help
// window. It is closed (and deleted) once a topic is chosen.
#pragma once

#include <QWidget>

#include "core/app_context.h"
#include "ports/platform.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zarv {

class CXHlpFrm;

class HlpTopicsFrm : public QWidget {
    Q_OBJECT
public:
    // Opens beside `owner` (the frame of the window that asked, screen pixels; none: the
    // screen's top-left corner), wholly on the screen.
    HlpTopicsFrm(CXHlpFrm& help, AppContext& context, Platform& platform,
                 const QRect& owner = QRect());

    // The "&OK" button: the selected topic, if any.
    void chooseSelected();
    // A double-click on a topic of the list.
    void chooseItem(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QString& key);

    CXHlpFrm& help_;
    QLabel* label1_;
    QPushButton* setHlpBtn_;
    QListWidget* topicList_;
};

}  // namespace zarv
