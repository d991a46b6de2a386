/*
 * Compares the lookups of face styles and colour schemes with expected colours and dials written
 * out here, so a change to those values must be made here as well.
 */
#include "core/face_style.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(FaceStyle, TableOfStyles) {
    struct Case {
        std::int16_t style;
        Colour hand, second;
        Dial dial;
    };
    // Styles 11 and 32767 stand for numbers past the listed ones: black hands on a custom dial.
    const Case cases[] = {
        {0, 0x000000, 0xFFFFFF, Dial::White},   {1, 0x000000, 0x00FFFF, Dial::PaleYellow},
        {2, 0x00FFFF, 0x0000FF, Dial::Black},   {3, 0xFF0000, 0xC0C0C0, Dial::White},
        {4, 0x000000, 0xFFFF00, Dial::White},   {5, 0xFF0000, 0xFFFF00, Dial::Custom},
        {6, 0x80FF80, 0x0000FF, Dial::Custom},  {7, 0x00FFFF, 0x80FF80, Dial::Custom},
        {8, 0x000000, 0x0000FF, Dial::Custom},  {9, 0x008000, 0xFFFF00, Dial::Custom},
        {10, 0x000000, 0x80FF80, Dial::Custom}, {11, 0x000000, 0x000000, Dial::Custom},
        {32767, 0x000000, 0x000000, Dial::Custom},
    };
    for (const auto& c : cases) {
        const auto s = faceStyleFor(c.style);
        // Fatal, because the result is dereferenced below and may be empty, as it is for -1.
        ASSERT_TRUE(s) << c.style;
        EXPECT_EQ(s->handColour, c.hand) << c.style;
        EXPECT_EQ(s->secondHandColour, c.second) << c.style;
        EXPECT_EQ(s->dial, c.dial) << c.style;
    }
    EXPECT_FALSE(faceStyleFor(-1));
}

TEST(FaceStyle, ColourSchemes) {
    EXPECT_EQ(colourSchemeFor(1).background, 0);
    EXPECT_EQ(colourSchemeFor(1).captions, 0xFFFFFF);
    // Schemes 0 and -1 are each checked in one field only.
    EXPECT_EQ(colourSchemeFor(0).background, kButtonFace);
    EXPECT_EQ(colourSchemeFor(-1).captions, 0x800000);
}

}  // namespace
}  // namespace zarv
