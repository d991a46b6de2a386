// A window built from a table of controls: containers, twips placed on whole pixels, looks,
// flags, stacking and finding each control by name and type.
#include "forms/layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "forms/controls.h"

namespace zarv {
namespace {

using namespace forms;

class Dial : public QWidget {
public:
    using QWidget::QWidget;
};

TEST(FormLayout, BuildsEveryRowInItsContainerWithItsPlaceLookAndFlags) {
    const Look red{Face::TimesNewRoman, 26.25, kBold, Qt::red, Qt::white, Qt::AlignRight};
    const Look grey{Face::MsSansSerif, 0, kPlain, QColor(), QColor(128, 128, 128)};
    QWidget window;
    const Layout layout(
        &window,
        {
            {Kind::Frame, "Frame1", nullptr, {60, 30, 5175, 1020}, "Alarm Time"},
            {Kind::ClickLabel,
             "Cap",
             "Frame1",
             {7, 8, 22, 23},
             "HOME",
             &red,
             "tip",
             kShrinkToFit | kBoxed},
            {Kind::Panel, "Bar", nullptr, {60, 975, 45, 180}, nullptr, &grey},
            {Kind::TextBox, "Box", "Frame1", {0, 0, 300, 300}, "12", nullptr, nullptr, kHidden},
            {Kind::Custom,
             "Dial",
             nullptr,
             {0, 0, 915, 885},
             nullptr,
             nullptr,
             nullptr,
             kNoFlags,
             [](QWidget* p) -> QWidget* { return new Dial(p); }},
        });

    auto* frame = layout.get<QGroupBox>("Frame1");
    EXPECT_EQ(frame->title(), "Alarm Time");
    EXPECT_EQ(frame->geometry(), QRect(4, 2, 345, 68));

    // 7 twips are less than half a pixel, 8 more; 22 and 23 round to one and two pixels.
    auto* cap = layout.get<ClickLabel>("Cap");
    EXPECT_EQ(cap->parentWidget(), frame);
    EXPECT_EQ(cap->geometry(), QRect(0, 1, 1, 2));
    EXPECT_EQ(cap->text(), "HOME");
    EXPECT_EQ(cap->toolTip(), "tip");
    EXPECT_EQ(cap->font().pixelSize(), 35);
    EXPECT_TRUE(cap->font().bold());
    EXPECT_EQ(cap->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(cap->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(cap->autoFillBackground());
    EXPECT_EQ(cap->alignment(), Qt::AlignRight);
    EXPECT_TRUE(cap->shrinkToFit());
    EXPECT_EQ(cap->frameShape(), QFrame::Box);

    // A look with only a background keeps the text colour and the font of the container.
    auto* bar = layout.get("Bar");
    EXPECT_TRUE(bar->autoFillBackground());
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(bar->palette().color(QPalette::WindowText),
              window.palette().color(QPalette::WindowText));
    EXPECT_EQ(bar->font(), window.font());

    EXPECT_TRUE(layout.get<QLineEdit>("Box")->isHidden());
    EXPECT_EQ(layout.get<QLineEdit>("Box")->text(), "12");
    EXPECT_NE(dynamic_cast<Dial*>(layout.get("Dial")), nullptr);

    // Later rows lie above earlier ones.
    EXPECT_EQ(window.children().indexOf(frame), 0);
    EXPECT_EQ(window.children().indexOf(layout.get("Dial")), 2);
}

TEST(FormLayout, HelpIconsUnnamedControlsAndCheckMarksInThePalettesColour) {
    const QColor navy(0, 0, 128);
    const Look option{Face::MsSansSerif, 0, kPlain, navy, QColor(), {}, QPalette::ButtonText};
    AppContext context;
    std::vector<std::string> asked;
    context.showHelp = [&](const std::string& key) { asked.push_back(key); };
    std::string topic = "Alarm";
    int made = 0;
    Control counted{Kind::Custom, "Counted", nullptr, {0, 0, 150, 150}};
    counted.makeWith = [&made](QWidget* p) -> QWidget* {
        ++made;
        return new Dial(p);
    };
    Control unnamed{Kind::Label, nullptr, nullptr, {0, 300, 150, 150}, "or.."};
    unnamed.key = "or";
    QWidget window;
    const Layout layout(&window,
                        {
                            {Kind::Check, "Chk", nullptr, {0, 0, 1500, 225}, "daily", &option},
                            helpIconRow("HelpImg", nullptr, {300, 0, 240, 240}, "Get Help", context,
                                        [&] { return topic; }),
                            counted,
                            unnamed,
                        });

    auto* check = layout.get<QCheckBox>("Chk");
    EXPECT_EQ(check->palette().color(QPalette::WindowText), navy);
    EXPECT_EQ(check->palette().color(QPalette::ButtonText), navy);
    EXPECT_EQ(check->palette().color(QPalette::Text), window.palette().color(QPalette::Text));
    EXPECT_FALSE(check->autoFillBackground());

    auto* icon = layout.get<HelpIcon>("HelpImg");
    EXPECT_EQ(icon->objectName(), "HelpImg");
    EXPECT_EQ(icon->toolTip(), "Get Help");
    EXPECT_EQ(icon->geometry(), QRect(20, 0, 16, 16));
    window.show();
    topic = "Alarm Settings";
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<std::string>{"Alarm Settings"});

    EXPECT_EQ(made, 1);
    EXPECT_NE(dynamic_cast<Dial*>(layout.get("Counted")), nullptr);
    // The key finds the control; its objectName stays empty.
    auto* label = layout.get<QLabel>("or");
    EXPECT_EQ(label->text(), "or..");
    EXPECT_TRUE(label->objectName().isEmpty());
}

TEST(FormLayoutDeathTest, AControlOfAnotherTypeOrNameIsAFault) {
    QWidget window;
    const Layout layout(&window, {{Kind::Label, "Label1", nullptr, {0, 0, 15, 15}, "x"}});
    EXPECT_DEATH(layout.get<QPushButton>("Label1"), "Label1");
    EXPECT_DEATH(layout.get("Label2"), "Label2");
}

}  // namespace
}  // namespace zarv
