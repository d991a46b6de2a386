/*
 * Builds a fixed-size window that lists the help topics and hands the chosen one to the help
 * window. The OK button, a double-click and Return or Enter in the list arrive by separate routes
 * and meet in choose(), which prepares the topic, unrolls and shows the help window, then closes
 * this one. The constructor does all the loading, so the list is filled before the window is
 * shown. The help window is held by reference and must outlive this object.
 */
#include "help/hlp_topics_frm.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/twips.h"
#include "forms/forms.h"
#include "help/cxhlp_frm.h"
#include "help/help_catalogue.h"
#include "help/help_geometry.h"

namespace zarv {

using forms::Face;
using forms::formFont;
using forms::twipsRect;

HlpTopicsFrm::HlpTopicsFrm(CXHlpFrm& help, AppContext& context, Platform& platform,
                           const QRect& owner)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      help_(help) {
    setObjectName(QStringLiteral("HlpTopicsFrm"));
    forms::refuseMinimise(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("zarv", "ZARV Help Topics"));

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setFont(formFont(Face::MsSansSerif, 8.25));
    label1_->setGeometry(twipsRect(120, 90, 3285, 465));

    setHlpBtn_ = new QPushButton(QCoreApplication::translate("zarv", "&OK"), this);
    setHlpBtn_->setObjectName(QStringLiteral("SetHlpBtn"));
    setHlpBtn_->setGeometry(twipsRect(3510, 120, 825, 345));

    topicList_ = new QListWidget(this);
    topicList_->setObjectName(QStringLiteral("TopicList"));
    topicList_->setGeometry(twipsRect(30, 600, 4395, 2940));
    topicList_->setSelectionMode(QAbstractItemView::SingleSelection);
    topicList_->setFont(formFont(Face::MsSansSerif, 9.75, forms::kBold));
    topicList_->setAccessibleName(tr("Help topics"));
    // Return in the list opens the chosen topic.
    setHlpBtn_->setDefault(true);

    connect(setHlpBtn_, &QPushButton::clicked, this, &HlpTopicsFrm::chooseSelected);
    connect(topicList_, &QListWidget::itemDoubleClicked, this, &HlpTopicsFrm::chooseItem);
    // Return or Enter in the list opens the topic under the cursor, as a double-click does.
    topicList_->installEventFilter(this);

    // Load.
    forms::applyLoadRules(this, context, platform);
    setWindowIcon(help_.windowIcon());
    label1_->setText(forms::tr(help::kTopicListInstruction));
    // The design's place taken from the window that asked, so the list comes up where the
    // user is looking.
    const QPoint origin = owner.isValid() ? owner.topLeft() : QPoint();
    // The help constants are converted from twips and describe the outer window, frame included;
    // the offset is added to the owner's top-left corner, which is already in pixels.
    const QRect wanted(origin + QPoint(toPixels(help::kTopicsLeft), toPixels(help::kTopicsTop)),
                       QSize(toPixels(help::kTopicsWidth), toPixels(help::kTopicsHeight)));
    // move() on a top-level window places its frame, so the on-screen check gets the outer size.
    // The client area set next is smaller by the frame's width and height.
    move(forms::whollyOnScreen(wanted));
    setFixedSize(toPixels(help::kTopicsWidth - help::kFrameWidth),
                 toPixels(help::kTopicsHeight - help::kFrameHeight));
    // Already in alphabetical order regardless of case; the list itself does not sort.
    for (const std::string& key : help::topicListKeys())
        topicList_->addItem(QString::fromStdString(key));
}

bool HlpTopicsFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == topicList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && topicList_->currentItem()) {
            // The close() reached from here only schedules the deletion, so this object still
            // exists on return. Returning true keeps the key from the list's own handling.
            chooseItem(topicList_->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HlpTopicsFrm::chooseSelected() {
    const QList<QListWidgetItem*> selected = topicList_->selectedItems();
    // The OK button goes by the selection, while the key filter goes by the current item. A text
    // shorter than two characters counts as no choice and leaves the window open.
    const QString key = selected.isEmpty() ? QString() : selected.first()->text();
    if (key.size() < 2)
        return;
    choose(key);
}

void HlpTopicsFrm::chooseItem(QListWidgetItem* item) {
    if (item)
        choose(item->text());
}

void HlpTopicsFrm::choose(const QString& key) {
    prepareHelp(help_, key);
    if (help_.isRolledUp())
        help_.rollDown();
    help_.showWindow();
    close();
}

}  // namespace zarv
