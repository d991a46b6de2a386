/*
 * Checks that trayTip keeps a caption of up to 63 characters whole, cuts a longer one to its first
 * 63, and stops at an embedded NUL. A table covers ASCII captions; the second test uses multi-byte
 * text.
 */
#include "mainwindow/tray_tip.h"

#include <gtest/gtest.h>

#include "core/codepage.h"

namespace zarv {
namespace {

TEST(TrayTip, CutAsTheIconRecordHoldsIt) {
    const std::string sixtyThree(63, 'x');
    struct Case {
        const char* name;
        std::string caption;
        std::string tip;
    };
    // The NUL case passes its length, 10, because a string built from the bare literal would
    // already stop at "ZARV".
    const Case cases[] = {
        {"a local-time caption", "10:20:30 Tuesday, December 15 2026 (local) ",
         "10:20:30 Tuesday, December 15 2026 (local) "},
        {"a clock 3 caption", "18:20 TOKYO  (Tue.) ZARV ", "18:20 TOKYO  (Tue.) ZARV "},
        {"63 characters fit", sixtyThree, sixtyThree},
        {"the 64th is the record's end", sixtyThree + "y", sixtyThree},
        {"longer is cut too", sixtyThree + "yyyyyyyyyy", sixtyThree},
        {"a NUL ends the tip", std::string("ZARV\0 2000", 10), "ZARV"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trayTip(c.caption), c.tip);
    }
}

TEST(TrayTip, NamesInTheUsersLanguageStayWhole) {
    // Characters, not bytes, are counted, and none is cut in half.
    const std::string russian = "10:20:30 вторник, декабря 15 2026 (local) ";
    EXPECT_EQ(trayTip(russian), russian);
    std::string longGreek;
    // Makes 80 characters in 160 bytes, so a cut at 63 bytes would split a two-byte letter.
    for (int i = 0; i < 40; ++i)
        longGreek += "Δε";
    const std::string tip = trayTip(longGreek);
    EXPECT_EQ(utf8Length(tip), 63u);
    EXPECT_EQ(tip, utf8Left(longGreek, 63));
}

}  // namespace
}  // namespace zarv
