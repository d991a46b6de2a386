/*
 * Checks the place names listed under each GMT offset. placeGroups() gives the groups as they are
 * held, and placesFor() gives the names of one offset sorted by placeOrderLess, or an empty list
 * when the offset has no group. Some tests compare the lists with figures and names written out
 * here, others walk through the groups and test rules that hold for any content. Adding, moving or
 * removing a name therefore means changing its count in kKeys, and the total as well unless the
 * name just moves.
 */
#include "zones/places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace zarv {
namespace {

// One expected list. Since first is the name at the front after sorting, a new name that sorts
// earlier changes it as well as count.
struct KeyRow {
    float offset;
    std::size_t count;
    const char* first;  // item 0 in display order
};

// Each offset with places: how many, and the first one shown. Every standard offset a
// zone keeps has a list, from the date line's west (-11) to the Line Islands (+14).
constexpr KeyRow kKeys[] = {
    {-11, 3, "MIDWAY Is"},
    {-10, 8, "ADAK"},
    {-9.5f, 1, "MARQUESAS Is"},
    {-9, 6, "ALASKA"},
    {-8, 12, "CALIFORNIA"},
    {-7, 17, "ALBERTA"},
    {-6, 37, "ALABAMA"},
    {-5, 46, "ATLANTA"},
    {-4, 28, "ANTIGUA"},
    {-3.5f, 2, "Newfoundland"},
    {-3, 15, "ASUNCI\xC3\x93N"},
    {-2, 4, "E.GREENLAND"},
    {-1, 2, "AZORES"},
    {0, 37, "ACCRA"},
    {1, 75, "ALBANIA"},
    {2, 49, "ATHENS"},
    {3, 32, "ADEN"},
    {3.5f, 2, "IRAN"},
    {4, 11, "ABU DHABI"},
    {4.5f, 2, "AFGHANISTAN"},
    {5, 10, "ALMATY"},
    {5.5f, 8, "BOMBAY"},
    {5.75f, 2, "KATHMANDU"},
    {6, 3, "BANGLADESH"},
    {6.5f, 3, "BURMA"},
    {7, 13, "BANGKOK"},
    {8, 17, "BEIJING"},
    {8.75f, 1, "EUCLA"},
    {9, 8, "JAPAN"},
    {9.5f, 5, "ADELAIDE"},
    {10, 17, "AGANA"},
    {10.5f, 1, "LORD HOWE Is"},
    {11, 8, "KOSRAE"},
    {12, 7, "AUCKLAND"},
    {12.75f, 1, "CHATHAM"},
    {13, 3, "SAMOA"},
    {14, 1, "KIRITIMATI"},
};

TEST(Places, EachOffsetHasItsCountAndFirstPlace) {
    for (const KeyRow& row : kKeys) {
        const auto list = placesFor(row.offset);
        EXPECT_EQ(list.size(), row.count) << "offset " << row.offset;
        // Calling front() on an empty vector is undefined, so the test stops here if the list is
        // missing. The count above has been reported by then.
        ASSERT_FALSE(list.empty()) << "offset " << row.offset;
        EXPECT_EQ(list.front(), row.first) << "offset " << row.offset;
    }
}

TEST(Places, TheTableHolds497NamesUnder37Offsets) {
    std::size_t total = 0;
    for (const PlaceGroup& g : placeGroups())
        total += g.names.size();
    EXPECT_EQ(total, 497u);
    EXPECT_EQ(placeGroups().size(), 37u);
    // Ties the two tables together: a group added without a row in kKeys would otherwise escape
    // the check of counts and first names.
    EXPECT_EQ(std::size(kKeys), placeGroups().size());
}

// The lookup takes an offset exactly and does not round to a neighbour: 5.74 lies beside 5.75 and
// 5.49 beside 5.5, yet both must give nothing, as must values beyond either end.
TEST(Places, OffsetsWithoutAListGiveAnEmptyList) {
    // No zone keeps -12 or +11:30 (Norfolk Island keeps +11 since 2015).
    const float none[] = {-12,   -11.5f, -10.5f, -8.5f, -7.5f, -6.5f, -5.5f, -4.5f,
                          -2.5f, -1.5f,  -0.5f,  0.5f,  1.5f,  2.5f,  7.5f,  8.5f,
                          11.5f, 12.5f,  5.74f,  5.49f, 13.5f, 14.5f, 15};
    for (float offset : none)
        EXPECT_TRUE(placesFor(offset).empty()) << "offset " << offset;
}

// Turning the sign of a zero offset gives -0.0f. It equals 0 in a comparison but differs in its
// bits and when printed, so a lookup by either of those would miss the list.
TEST(Places, NegativeZeroIsTheGmtList) {
    const auto list = placesFor(-0.0f);
    ASSERT_EQ(list.size(), 37u);
    EXPECT_EQ(list.front(), "ACCRA");
}

TEST(Places, BanguiStandsOnlyUnderTheOffsetTheCentralAfricanRepublicKeeps) {
    const auto plusOne = placesFor(1.0f);
    const auto plusTwo = placesFor(2.0f);
    EXPECT_EQ(std::count(plusOne.begin(), plusOne.end(), "BANGUI"), 1);
    EXPECT_EQ(std::count(plusTwo.begin(), plusTwo.end(), "BANGUI"), 0);
}

// Names whose place keeps another offset today than the lists first gave it stand under
// today's: Samoa crossed the date line in 2011, Turkey keeps +3 since 2016.
TEST(Places, NamesStandUnderTheOffsetTheirPlaceKeepsToday) {
    const std::vector<std::pair<float, const char*>> rows = {
        {13, "W.SAMOA"},   {13, "TOKELAU Is"}, {-6, "EASTER Is"},       {3, "ISTANBUL"},
        {3, "ANKARA"},     {3, "MINSK"},       {6.5f, "RANGOON"},       {5, "ALMATY"},
        {1, "CASABLANCA"}, {2, "NAMIBIA"},     {2, "TRIPOLI"},          {2, "EET"},
        {-5, "DETROIT"},   {-8, "NEVADA"},     {5.75f, "NEPAL (5:45)"}, {11, "NORFOLK Is"},
        {-7, "YUKON"},
    };
    for (const auto& [offset, name] : rows) {
        const auto list = placesFor(offset);
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name;
    }
}

TEST(Places, NamesAreUniqueWithinAListAndFitTheCaptionBox) {
    for (const PlaceGroup& g : placeGroups()) {
        // The set starts afresh for each group, so a name may stand under two offsets but not
        // twice under one.
        std::set<std::string> seen;
        for (const char* name : g.names) {
            EXPECT_TRUE(seen.insert(name).second) << name;
            std::size_t chars = 0;
            // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and add
            // nothing. BOGOT\xC3\x81 is 7 bytes long but counts as 6.
            for (const char* p = name; *p; ++p)
                chars += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
            EXPECT_LE(chars, 14u) << name;
            EXPECT_EQ(std::string(name).find(','), std::string::npos) << name;
        }
    }
}

TEST(Places, AccentedNamesAreHeldAsUtf8) {
    // The last name is split into two literals because a hex escape takes in all hex digits that
    // follow, and B is one of them. N, L and a blank are not, so the other names can stay whole.
    const std::vector<std::pair<float, const char*>> accented = {
        {3.5f, "TEHR\xC3\x83N"},
        {-6, "SAN JOS\xC3\x89 CR"},
        {-5, "BOGOT\xC3\x81"},
        {-3, "ASUNCI\xC3\x93N"},
        {-3, "BRAS\xC3\x8DLIA"},
        {-2,
         "GODTH\xC3\x85"
         "B"},
    };
    for (const auto& [offset, name] : accented) {
        const auto list = placesFor(offset);
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name;
    }
}

TEST(Places, ListIsInCaseBlindAlphabeticalOrder) {
    // Mixed case, dots, blanks and accents in one list.
    const std::vector<std::string> expected = {
        "ASUNCI\xC3\x93N", "Bns.AIRES",      "BRAS\xC3\x8DLIA", "CATAMARCA", "CAYENNE",
        "FALKLANDS",       "JUJUY",          "MACEIO",          "MENDOZA",   "MONTEVIDEO",
        "PARAMARIBO",      "RIO de JANEIRO", "St.PIERRE",       "SURINAM",   "URUGUAY"};
    EXPECT_EQ(placesFor(-3), expected);
    const std::vector<std::string> iran = {"IRAN", "TEHR\xC3\x83N"};
    EXPECT_EQ(placesFor(3.5f), iran);
}

TEST(Places, AccentsDoNotPushALetterToTheEnd) {
    EXPECT_TRUE(placeOrderLess("\xC3\x89T\xC3\x89", "EZ"));   // ÉTÉ before EZ
    EXPECT_TRUE(placeOrderLess("ETE", "\xC3\x89T\xC3\x89"));  // same letters: plain first
    EXPECT_TRUE(placeOrderLess("apple", "BANANA"));
    // The reverse of the line above: an order that answered true both ways would pass there, but
    // std::sort needs a strict one.
    EXPECT_FALSE(placeOrderLess("BANANA", "apple"));
}

TEST(Places, EveryListIsSortedWhateverTheInsertionOrder) {
    for (const PlaceGroup& g : placeGroups()) {
        const auto list = placesFor(g.offsetHours);
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), placeOrderLess)) << g.offsetHours;
        // An empty or shortened list also counts as sorted, so the size shows that no name was
        // lost on the way.
        EXPECT_EQ(list.size(), g.names.size());
    }
}

}  // namespace
}  // namespace zarv
