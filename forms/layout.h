// A window's controls as a table: one row per control (kind, name, container, twips
// rectangle, text, look), built in order by one builder. The window's code keeps only what
// the controls do.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "core/app_context.h"
#include "forms/fonts.h"

namespace zarv::forms {

// How a control looks; one look serves many rows.
struct Look {
    Face face = Face::MsSansSerif;
    double points = 0;  // 0: the container's font
    unsigned style = kPlain;
    QColor text;               // invalid: the palette's
    QColor back;               // invalid: the palette's, and the control stays transparent
    Qt::Alignment align = {};  // empty: the kind's own
    // The role that takes the text colour beside WindowText: a check box or radio button
    // coloured through ButtonText keeps the palette's colour for its mark.
    QPalette::ColorRole textRole = QPalette::Text;
};

enum class Kind {
    Panel,        // a plain container
    Frame,        // a titled group box; its text is the title
    Label,        // a QLabel
    ClickLabel,   // a label that reports its mouse actions
    Picture,      // a picture control; with no picture, an area that takes the mouse
    TextBox,      // a one-line text box
    Button,       // a push button
    Radio,        // a radio button
    Check,        // a check box
    List,         // a list box
    Combo,        // a drop-down list
    Custom,       // made by the row's `make`
    SunkenPanel,  // a container with a sunken border two pixels wide
};

// Flags of a row, combined with |.
enum ControlFlag : unsigned {
    kNoFlags = 0,
    kHidden = 1u,       // built hidden
    kWordWrap = 2u,     // a label's text wraps at word breaks
    kBoxed = 4u,        // a label drawn with a one-pixel box
    kShrinkToFit = 8u,  // a click label's text shrinks to fit instead of being cut
    kFillBackground = 16u,
};

struct TwipsBox {
    int left, top, width, height;
};

using MakeControl = QWidget* (*)(QWidget* parent);

struct Control {
    Kind kind;
    const char* name;    // the control's objectName; nullptr: none
    const char* parent;  // the container's name; nullptr: the window
    TwipsBox box;
    // The text and the tip are English, marked QT_TRANSLATE_NOOP("zarv", ...); the builder
    // shows them in the user's language.
    const char* text = nullptr;
    const Look* look = nullptr;
    const char* tip = nullptr;
    unsigned flags = kNoFlags;
    MakeControl make = nullptr;  // Kind::Custom only
    // Kind::Custom, for a control made with the window's own data (used before `make`).
    std::function<QWidget*(QWidget* parent)> makeWith = {};
    // How the layout finds a control that has no objectName (its objectName stays empty).
    const char* key = nullptr;
};

// The controls built from a table, found by name.
class Layout {
public:
    // Builds every row onto `window`, in table order (later rows lie above earlier ones).
    Layout(QWidget* window, std::initializer_list<Control> rows);

    // The control of that name; a name the table does not hold, or a control of another
    // type, is a fault in the program and stops it.
    template <class T = QWidget>
    T* get(const char* name) const {
        T* t = dynamic_cast<T*>(find(name));
        if (!t)
            wrongType(name);
        return t;
    }

private:
    QWidget* find(const char* name) const;
    [[noreturn]] static void wrongType(const char* name);

    std::unordered_map<std::string, QWidget*> controls_;
};

// One row built onto `parent`, for a control that a loop or a rule makes.
QWidget* buildControl(QWidget* parent, const Control& row);

// The row of a help icon: a click asks for the topic `topic` gives at that moment.
Control helpIconRow(const char* name, const char* parent, TwipsBox box, const char* tip,
                    AppContext& context, std::function<std::string()> topic);

}  // namespace zarv::forms
