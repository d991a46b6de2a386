#include "forms/layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

#include "forms/access.h"
#include "forms/controls.h"
#include "forms/placement.h"
#include "forms/translate.h"

namespace zarv::forms {

namespace {

QWidget* create(QWidget* parent, const Control& row) {
    const QString text = tr(row.text);
    switch (row.kind) {
        case Kind::Panel:
            return new QWidget(parent);
        case Kind::Frame:
            return new QGroupBox(text, parent);
        case Kind::Label:
            return new QLabel(text, parent);
        case Kind::ClickLabel:
            return new ClickLabel(text, parent);
        case Kind::Picture:
            return new PictureControl(parent);
        case Kind::TextBox: {
            auto* box = new QLineEdit(parent);
            box->setText(text);
            return box;
        }
        case Kind::Button:
            return new QPushButton(text, parent);
        case Kind::Radio:
            return new QRadioButton(text, parent);
        case Kind::Check:
            return new QCheckBox(text, parent);
        case Kind::List:
            return new QListWidget(parent);
        case Kind::Combo:
            return new QComboBox(parent);
        case Kind::SunkenPanel: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            frame->setLineWidth(2);
            return frame;
        }
        case Kind::Custom:
            break;
    }
    if (row.makeWith)
        return row.makeWith(parent);
    Q_ASSERT(row.make);
    return row.make(parent);
}

// The background a window's design is drawn on when its controls fix their text colour:
// the style's own light one, as on a light desktop.
QColor designBackground() {
    return QApplication::style()->standardPalette().color(QPalette::Active, QPalette::Window);
}

// The face of a button whose text colour the design fixes.
QColor designButton() {
    return QApplication::style()->standardPalette().color(QPalette::Active, QPalette::Button);
}

// A text colour is fixed only together with the background it is read on: the control's
// own, or a container's, or else the window's, which then takes the design's light
// background with black text.
void fixBackgroundUnder(QWidget* w) {
    if (!backgroundFixed(w))
        setBackground(w->window(), designBackground(), Qt::black);
}

// The design's text colour, made lighter or darker where it would not read on the
// background it is fixed with.
QColor readableText(QWidget* w, const Look& look) {
    QColor back = look.back.isValid() ? look.back : shownBackground(w);
    if (look.textRole == QPalette::ButtonText && !look.back.isValid())
        back = designButton();
    return readableAgainst(look.text, back, neededContrast(w->font()));
}

void applyLook(QWidget* w, const Look& look) {
    if (look.points > 0)
        w->setFont(formFont(look.face, look.points, look.style));
    if (look.text.isValid() && !look.back.isValid())
        fixBackgroundUnder(w);
    const QColor text = look.text.isValid() ? readableText(w, look) : QColor();
    if (look.text.isValid() && look.textRole != QPalette::Text) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, text);
        p.setColor(look.textRole, text);
        // A button's text is read on its face.
        if (look.textRole == QPalette::ButtonText && !look.back.isValid())
            p.setColor(QPalette::Button, designButton());
        if (look.back.isValid()) {
            p.setColor(QPalette::Window, look.back);
            p.setColor(QPalette::Base, look.back);
            w->setAutoFillBackground(true);
        }
        w->setPalette(p);
    } else if (look.text.isValid()) {
        setColours(w, text, look.back);
    } else if (look.back.isValid()) {
        // A fixed background fixes the text read on it.
        const QColor onBack = readableOn(look.back);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, look.back);
        p.setColor(QPalette::Base, look.back);
        p.setColor(QPalette::WindowText, onBack);
        p.setColor(QPalette::Text, onBack);
        p.setColor(QPalette::ButtonText, onBack);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    if (look.align) {
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setAlignment(look.align);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setAlignment(look.align);
    }
}

// A translated text longer than the design's English one may not fit the button or box
// made for it: it is drawn in narrower or smaller letters instead of being cut.
void fitTranslatedText(QWidget* w, const QString& shown) {
    const QStyle* style = w->style();
    int room = w->width();
    if (qobject_cast<QPushButton*>(w))
        room -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) + 4;
    else if (qobject_cast<QRadioButton*>(w))
        room -= style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w) + 2;
    else
        room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + 2;
    const QFont fitted = fittedFont(w->font(), withoutAccessKey(shown),
                                    QSize(std::max(room, 1), w->height()), false);
    if (fitted != w->font())
        w->setFont(fitted);
}

}  // namespace

QWidget* buildControl(QWidget* parent, const Control& row) {
    QWidget* w = create(parent, row);
    if (row.name)
        w->setObjectName(QString::fromUtf8(row.name));
    if (row.look)
        applyLook(w, *row.look);
    if (row.tip)
        w->setToolTip(tr(row.tip));
    // A control without a text of its own is named for screen readers by its tooltip.
    if (row.tip && !row.text && row.kind != Kind::Label && row.kind != Kind::ClickLabel)
        w->setAccessibleName(tr(row.tip));
    if (row.flags & kFillBackground)
        w->setAutoFillBackground(true);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (row.flags & kWordWrap)
            l->setWordWrap(true);
        if (row.flags & kBoxed) {
            l->setFrameShape(QFrame::Box);
            l->setLineWidth(1);
        }
    }
    if (row.flags & kShrinkToFit) {
        if (auto* c = dynamic_cast<ClickLabel*>(w))
            c->setShrinkToFit(true);
    }
    // A button designed outside the window only holds the focus the window parks on it:
    // it stays inside, with no size, and is no stop for the Tab key.
    const bool outside = row.box.left + row.box.width <= 0 || row.box.top + row.box.height <= 0;
    if (row.kind == Kind::Button && outside) {
        w->setFocusPolicy(Qt::NoFocus);
        w->setGeometry(0, 0, 0, 0);
    } else {
        placeTwips(w, row.box.left, row.box.top, row.box.width, row.box.height);
        const bool hasText =
            row.kind == Kind::Button || row.kind == Kind::Radio || row.kind == Kind::Check;
        if (hasText && row.text && tr(row.text) != QString::fromUtf8(row.text))
            fitTranslatedText(w, tr(row.text));
    }
    if (row.flags & kHidden)
        w->hide();
    return w;
}

Layout::Layout(QWidget* window, std::initializer_list<Control> rows) {
    installWindowRules();
    for (const Control& row : rows) {
        QWidget* parent = row.parent ? find(row.parent) : window;
        QWidget* w = buildControl(parent, row);
        if (row.name)
            controls_[row.name] = w;
        else if (row.key)
            controls_[row.key] = w;
    }
}

QWidget* Layout::find(const char* name) const {
    const auto it = controls_.find(name);
    if (it == controls_.end())
        wrongType(name);
    return it->second;
}

void Layout::wrongType(const char* name) {
    qFatal("the layout has no control %s of the type asked for", name);
}

Control helpIconRow(const char* name, const char* parent, TwipsBox box, const char* tip,
                    AppContext& context, std::function<std::string()> topic) {
    Control row{Kind::Custom, name, parent, box};
    row.makeWith = [name, tip, &context, topic = std::move(topic)](QWidget* p) -> QWidget* {
        return new HelpIcon(p, name, tr(tip), context, topic);
    };
    return row;
}

}  // namespace zarv::forms
