#include "forms/access.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zarv::forms {

namespace {

constexpr char kRoleProperty[] = "zarvAccessibleRole";
constexpr char kValueProperty[] = "zarvAccessibleValue";
constexpr char kLeafProperty[] = "zarvAccessibleLeaf";
constexpr char kKeepProperty[] = "zarvKeepOnEscape";

// Whether `w` is a plain window of this program: a QWidget of its own, not a dialog, menu
// or other window Qt describes itself.
bool plainWindow(const QWidget* w) {
    if (!w->isWindow())
        return false;
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
        const char* name = m->className();
        if (name[0] == 'Q')
            return qstrcmp(name, "QWidget") == 0;
    }
    return false;
}

// A control or window described by the rules of this file rather than by its class.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            const QVariant v = widget()->property(kValueProperty);
            if (v.isValid())
                return v.toString();
            if (const auto* l = qobject_cast<const QLabel*>(widget()))
                return l->text();
        }
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* l = qobject_cast<const QLabel*>(widget()))
                return withoutAccessKey(l->text());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return leaf() ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        return leaf() ? nullptr : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        return leaf() ? -1 : QAccessibleWidget::indexOfChild(c);
    }

private:
    bool leaf() const { return widget()->property(kLeafProperty).toBool(); }
};

QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    const QVariant role = w->property(kRoleProperty);
    if (role.isValid())
        return new RoleAccessible(w, static_cast<QAccessible::Role>(role.toInt()));
    if (w->property(kLeafProperty).toBool())
        return new RoleAccessible(w, QAccessible::Graphic);
    if (plainWindow(w)) {
        // Tool windows are the program's dialogs; the clock window and the help are frames.
        const bool tool = (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
        return new RoleAccessible(w, tool ? QAccessible::Dialog : QAccessible::Window);
    }
    return nullptr;
}

bool hasCloseButton(const QWidget* window) {
    const Qt::WindowFlags f = window->windowFlags();
    if (f & Qt::FramelessWindowHint)
        return false;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        return false;
    return !(f & Qt::CustomizeWindowHint) || (f & Qt::WindowCloseButtonHint);
}

bool isReturn(const QKeyEvent* k) {
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

QPushButton* defaultButton(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

// Whether `w` shows a text of its own, which screen readers read as its name.
bool hasOwnText(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty();
    return false;
}

// What a window's code may have left undone when it made a control by hand: a control
// without a name is named by its tooltip, and a bare button placed outside the window to
// hold the focus stays inside, with no size, and is no stop for the Tab key.
void tidyControls(QWidget* window) {
    const QRect inside = window->rect();
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (c->focusPolicy() == Qt::NoFocus)
            continue;
        auto* button = qobject_cast<QPushButton*>(c);
        if (button && button->text().isEmpty() && button->icon().isNull() &&
            !inside.intersects(QRect(c->mapTo(window, QPoint(0, 0)), c->size()))) {
            c->setFocusPolicy(Qt::NoFocus);
            c->setGeometry(0, 0, 0, 0);
            continue;
        }
        if (c->accessibleName().isEmpty() && !hasOwnText(c) && !c->toolTip().isEmpty() &&
            !Qt::mightBeRichText(c->toolTip()))
            c->setAccessibleName(c->toolTip().trimmed());
    }
}

// A radio button's or a check box's mark is drawn in the box colours (Base, Text) of the
// theme; where the control stands on a light background its design fixes, a dark theme's
// boxes would leave a dark blot whose state cannot be told: the mark takes the light
// style's box colours instead, as it does on a light desktop.
void matchMarksToBackground(QWidget* window) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b))
            continue;
        if (!backgroundFixed(b) || shownBackground(b).lightnessF() < 0.5)
            continue;
        const QPalette light = b->style()->standardPalette();
        const QColor base = light.color(QPalette::Active, QPalette::Base);
        if (b->palette().color(QPalette::Active, QPalette::Base) == base)
            continue;
        QPalette p = b->palette();
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Base, base);
            p.setColor(g, QPalette::Text, readableOn(base));
        }
        // A disabled box keeps the light style's greyed look.
        p.setColor(QPalette::Disabled, QPalette::Base,
                   light.color(QPalette::Disabled, QPalette::Base));
        p.setColor(QPalette::Disabled, QPalette::Text,
                   light.color(QPalette::Disabled, QPalette::Text));
        b->setPalette(p);
    }
}

class WindowRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && plainWindow(w)) {
            tidyControls(w);
            matchMarksToBackground(w);
            setReadingTabOrder(w);
        } else if (event->type() == QEvent::KeyPress) {
            return keyPress(w, static_cast<QKeyEvent*>(event));
        }
        return false;
    }

private:
    static bool keyPress(QWidget* w, QKeyEvent* k) {
        QWidget* window = w->window();
        if (!plainWindow(window))
            return false;  // dialogs and menus have their own keys
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            if (!hasCloseButton(window) || window->property(kKeepProperty).toBool())
                return false;
            window->close();
            return true;
        }
        if (!isReturn(k))
            return false;
        // Outside dialogs Qt leaves Return on a button alone.
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->isEnabled()) {
            b->click();
            return true;
        }
        // A Return no control took reaches the window: its default button takes it.
        if (w == window)
            if (QPushButton* b = defaultButton(window)) {
                b->click();
                return true;
            }
        return false;
    }
};

// Relative luminance of a colour, 0 for black to 1 for white.
double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

bool fixesBackground(const QWidget* w) {
    return w->testAttribute(Qt::WA_SetPalette) &&
           w->palette().isBrushSet(QPalette::Active, QPalette::Window);
}

// Controls that take the focus for what is inside them: their insides are not stops.
bool compound(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

void collectInReadingOrder(QWidget* container, std::vector<QWidget*>& out) {
    std::vector<QWidget*> children;
    for (QObject* o : container->children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow())
            children.push_back(static_cast<QWidget*>(o));
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    // Rows: controls whose tops lie within a few pixels of the row's first one.
    constexpr int kRowSlack = 8;
    for (std::size_t start = 0; start < children.size();) {
        std::size_t end = start + 1;
        while (end < children.size() && children[end]->y() - children[start]->y() <= kRowSlack)
            ++end;
        std::stable_sort(children.begin() + static_cast<std::ptrdiff_t>(start),
                         children.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        start = end;
    }
    for (QWidget* c : children) {
        if (c->focusPolicy() & Qt::TabFocus && !c->focusProxy())
            out.push_back(c);
        if (!compound(c))
            collectInReadingOrder(c, out);
    }
}

}  // namespace

void installWindowRules() {
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new WindowRules(qApp));
    QAccessible::installFactory(accessibleFactory);
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& back) {
    return contrastRatio(Qt::black, back) >= contrastRatio(Qt::white, back) ? QColor(Qt::black)
                                                                           : QColor(Qt::white);
}

QColor readableAgainst(const QColor& text, const QColor& back, double ratio) {
    if (contrastRatio(text, back) >= ratio)
        return text;
    const bool lighter = luminance(back) < 0.18;
    const QColor hsl = text.toHsl();
    for (int l = hsl.lightness(); l >= 0 && l <= 255; l += lighter ? 4 : -4) {
        const QColor c = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), l);
        if (contrastRatio(c, back) >= ratio)
            return c;
    }
    return readableOn(back);
}

double neededContrast(const QFont& font) {
    const QFontInfo info(font);
    const bool large = info.pixelSize() >= 24 || (info.bold() && info.pixelSize() >= 19);
    return large ? 3.0 : 4.5;
}

QColor shadowOn(const QColor& back) {
    const bool darker = luminance(back) > 0.18;
    for (int step = 0; step <= 128; step += 4) {
        const int v = darker ? 128 - step : 128 + step;
        const QColor grey(v, v, v);
        if (contrastRatio(grey, back) >= 4.5)
            return grey;
    }
    return readableOn(back);
}

void setBackground(QWidget* w, const QColor& back, const QColor& text) {
    const QColor shown = text.isValid() ? text : readableOn(back);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, shown);
    w->setPalette(p);
}

bool backgroundFixed(const QWidget* w) {
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (fixesBackground(w))
            return true;
    return false;
}

QColor shownBackground(const QWidget* w) {
    for (const QWidget* at = w; at; at = at->isWindow() ? nullptr : at->parentWidget())
        if (at->autoFillBackground() || at->isWindow())
            return at->palette().color(QPalette::Active, at->backgroundRole());
    return w->palette().color(QPalette::Window);
}

// Qt makes a control's interface the first time anyone asks for it (setting a text or a
// name does); one made before the control took its role is dropped, so the next question
// gets the role.
void forgetInterface(QWidget* w) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
    if (made && !dynamic_cast<RoleAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void setAccessibleRole(QWidget* w, QAccessible::Role role) {
    w->setProperty(kRoleProperty, static_cast<int>(role));
    forgetInterface(w);
}

void setAccessibleValue(QWidget* w, const QString& value) {
    if (w->property(kValueProperty).toString() == value)
        return;
    w->setProperty(kValueProperty, value);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(w, value);
        QAccessible::updateAccessibility(&event);
    }
}

void setAccessibleLeaf(QWidget* w) {
    w->setProperty(kLeafProperty, true);
    forgetInterface(w);
}

void setKeepOnEscape(QWidget* window) {
    window->setProperty(kKeepProperty, true);
}

void setReadingTabOrder(QWidget* window) {
    std::vector<QWidget*> order;
    collectInReadingOrder(window, order);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void drawFocusRing(QPainter& p, const QWidget* w) {
    if (!w->hasFocus())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    QPen pen(w->palette().color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawRect(QRectF(w->rect()).adjusted(1, 1, -1, -1));
    p.restore();
}

QString withoutAccessKey(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

}  // namespace zarv::forms
