#include "core/window_fit.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(WindowFit, OnlyWhatIsLargerThanTheScreenIsCutAndMovedIn) {
    // 1280 x 800 pixels with a 25-pixel panel on top: 19200 x 11625 twips from top 375.
    const ScreenArea screen{0, 375, 19200, 11625};
    struct Case {
        const char* name;
        int width, height, left, top;
        int fitWidth, fitHeight, fitLeft, fitTop;
    };
    const Case cases[] = {
        {"1950 x 1900 pixels becomes the screen", 29250, 28500, 450, 300, 19200, 11625, 0, 375},
        {"a window that fits stays where it is", 7625, 2290, 450, 300, 7625, 2290, 450, 300},
        {"partly off the screen but small enough stays", 7625, 2290, 18000, -600, 7625, 2290, 18000,
         -600},
        {"exactly the screen's width stays", 19200, 2290, 30, 300, 19200, 2290, 30, 300},
        {"one twip wider is cut", 19201, 2290, 30, 300, 19200, 2290, 0, 300},
        {"only too high: the height is cut, the left kept", 7625, 12000, 450, 900, 7625, 11625, 450,
         375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings s;
        s.windowWidth = static_cast<std::int16_t>(c.width);
        s.windowHeight = static_cast<std::int16_t>(c.height);
        s.windowLeft = c.left;
        s.windowTop = c.top;
        fitWindowToScreen(s, screen);
        EXPECT_EQ(s.windowWidth, c.fitWidth);
        EXPECT_EQ(s.windowHeight, c.fitHeight);
        EXPECT_EQ(s.windowLeft, c.fitLeft);
        EXPECT_EQ(s.windowTop, c.fitTop);
    }
}

}  // namespace
}  // namespace zarv
