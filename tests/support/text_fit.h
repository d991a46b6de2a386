// Finds the texts a window cuts off: every shown label, button, text box and list item
// whose text is wider (or, wrapped, taller) than the room its control gives it.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <ostream>

#include "forms/controls.h"

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zarv {

// A button's caption as shown: "&Apply" shows "Apply", "&&" one "&".
inline QString shownCaption(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// "name: text" of every cut text under `root` (root included).
inline QStringList clippedTexts(QWidget* root) {
    QStringList cut;
    auto check = [&cut](QWidget* w, const QFont& font, const QString& text, const QSize& room,
                        bool wrap) {
        if (!text.isEmpty() && !forms::textFits(font, text, room, wrap))
            cut << w->objectName() + QStringLiteral(": ") + text;
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->pixmap().isNull() || label->textFormat() == Qt::RichText)
                continue;
            const int m = label->margin();
            const QSize room = label->contentsRect().adjusted(m, m, -m, -m).size();
            const auto* fitting = dynamic_cast<forms::ClickLabel*>(label);
            check(label, fitting ? fitting->shownFont() : label->font(), label->text(), room,
                  label->wordWrap());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A push button keeps a few pixels each side for its bevel and focus frame.
            check(button, button->font(), shownCaption(button->text()),
                  QSize(button->width() - 6, button->height()), false);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            const QMargins margins = box->textMargins();
            const int room = box->contentsRect().width() - margins.left() - margins.right() - 4;
            check(box, box->font(), box->text(), QSize(room, box->height()), false);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const QSize room(list->viewport()->width() - 4, list->viewport()->height());
            for (int i = 0; i < list->count(); ++i)
                check(list, list->font(), list->item(i)->text(), room, false);
        }
    }
    return cut;
}

}  // namespace zarv
