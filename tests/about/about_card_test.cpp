/*
 * Pins the web address text of the About card: an update server base of at least eleven characters
 * is shown with zarv.htm appended, and a shorter one gives way to the program's own site.
 */
#include "about/about_card.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(AboutCard, WebAddressLine) {
    struct Case {
        const char* name;
        const char* updateServerBase;
        const char* shown;
    };
    const Case cases[] = {
        {"no update server yet", "", "www.zarv.example/zarv"},
        {"ten characters are not yet an address", "http://a/x", "www.zarv.example/zarv"},
        {"eleven are", "http://a.b/", "http://a.b/zarv.htm"},
        {"a full base", "https://updates.zarv.example/", "https://updates.zarv.example/zarv.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(aboutWebAddressText(c.updateServerBase), c.shown);
    }
    // This address carries the scheme that the shown default text leaves out.
    EXPECT_EQ(aboutSiteAddress(), "https://www.zarv.example/zarv");
}

}  // namespace
}  // namespace zarv
