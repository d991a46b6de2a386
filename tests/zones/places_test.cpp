#include "zones/places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace zarv {
namespace {

struct KeyRow {
    float offset;
    std::size_t count;
    const char* first;  // item 0 in display order
};

// Each offset with places: how many, and the first one shown.
constexpr KeyRow kKeys[] = {
    {-11, 3, "MIDWAY Is"},      {-10, 9, "ADAK"},         {-9.5f, 1, "MARQUESAS Is"},
    {-9, 7, "ALASKA"},          {-8, 12, "CALIFORNIA"},   {-7, 18, "ALBERTA"},
    {-6, 35, "ALABAMA"},        {-5, 46, "ATLANTA"},      {-4, 31, "ANTIGUA"},
    {-3.5f, 2, "Newfoundland"}, {-3, 14, "Bns.AIRES"},    {-2, 2, "FERNANDO dN"},
    {-1, 3, "AZORES"},          {0, 42, "ACCRA"},         {1, 74, "ALBANIA"},
    {2, 52, "ANKARA"},          {3, 24, "ADEN"},          {3.5f, 2, "IRAN"},
    {4, 13, "ABU DHABI"},       {4.5f, 2, "AFGHANISTAN"}, {5, 7, "CHIMKENT"},
    {5.5f, 9, "BOMBAY"},        {6, 8, "ALMATY"},         {6.5f, 1, "COCOS"},
    {7, 12, "BANGKOK"},         {8, 17, "BEIJING"},       {9, 8, "JAPAN"},
    {9.5f, 5, "ADELAIDE"},      {10, 17, "AGANA"},        {10.5f, 1, "LORD HOWE Is"},
    {11, 6, "MAGADAN"},         {11.5f, 1, "NORFOLK Is"}, {12, 8, "AUCKLAND"},
};

TEST(Places, EachOffsetHasItsCountAndFirstPlace) {
    for (const KeyRow& row : kKeys) {
        const auto list = placesFor(row.offset);
        EXPECT_EQ(list.size(), row.count) << "offset " << row.offset;
        ASSERT_FALSE(list.empty()) << "offset " << row.offset;
        EXPECT_EQ(list.front(), row.first) << "offset " << row.offset;
    }
}

TEST(Places, TheTableHolds492NamesUnder33Offsets) {
    std::size_t total = 0;
    for (const PlaceGroup& g : placeGroups())
        total += g.names.size();
    EXPECT_EQ(total, 492u);
    EXPECT_EQ(placeGroups().size(), 33u);
}

TEST(Places, OffsetsWithoutAListGiveAnEmptyList) {
    const float none[] = {-12,   -11.5f, -10.5f, -8.5f, -7.5f, -6.5f, -5.5f, -4.5f, -2.5f, -1.5f,
                          -0.5f, 0.5f,   1.5f,   2.5f,  7.5f,  8.5f,  12.5f, 5.75f, 5.49f, 13};
    for (float offset : none)
        EXPECT_TRUE(placesFor(offset).empty()) << "offset " << offset;
}

TEST(Places, NegativeZeroIsTheGmtList) {
    const auto list = placesFor(-0.0f);
    ASSERT_EQ(list.size(), 42u);
    EXPECT_EQ(list.front(), "ACCRA");
}

TEST(Places, BanguiStandsInTheListsOfPlusOneAndPlusTwo) {
    for (float offset : {1.0f, 2.0f}) {
        const auto list = placesFor(offset);
        EXPECT_EQ(std::count(list.begin(), list.end(), "BANGUI"), 1) << offset;
    }
}

TEST(Places, NamesAreUniqueWithinAListAndFitTheCaptionBox) {
    for (const PlaceGroup& g : placeGroups()) {
        std::set<std::string> seen;
        for (const char* name : g.names) {
            EXPECT_TRUE(seen.insert(name).second) << name;
            std::size_t chars = 0;
            for (const char* p = name; *p; ++p)
                chars += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
            EXPECT_LE(chars, 14u) << name;
            EXPECT_EQ(std::string(name).find(','), std::string::npos) << name;
        }
    }
}

TEST(Places, AccentedNamesAreHeldAsUtf8) {
    const std::vector<std::pair<float, const char*>> accented = {
        {3.5f, "TEHR\xC3\x83N"},
        {-6, "SAN JOS\xC3\x89 CR"},
        {-5, "BOGOT\xC3\x81"},
        {-4, "ASUNCI\xC3\x93N"},
        {-3, "BRAS\xC3\x8DLIA"},
        {-3,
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
    const std::vector<std::string> expected = {"Bns.AIRES",
                                               "BRAS\xC3\x8DLIA",
                                               "CAYENNE",
                                               "FALKLANDS",
                                               "GODTH\xC3\x85"
                                               "B",
                                               "JUJUY",
                                               "MACEIO",
                                               "MENDOZA",
                                               "MONTEVIDEO",
                                               "PARAMARIBO",
                                               "RIO de JANEIRO",
                                               "St.PIERRE",
                                               "SURINAM",
                                               "URUGUAY"};
    EXPECT_EQ(placesFor(-3), expected);
    const std::vector<std::string> iran = {"IRAN", "TEHR\xC3\x83N"};
    EXPECT_EQ(placesFor(3.5f), iran);
}

TEST(Places, AccentsDoNotPushALetterToTheEnd) {
    EXPECT_TRUE(placeOrderLess("\xC3\x89T\xC3\x89", "EZ"));   // ÉTÉ before EZ
    EXPECT_TRUE(placeOrderLess("ETE", "\xC3\x89T\xC3\x89"));  // same letters: plain first
    EXPECT_TRUE(placeOrderLess("apple", "BANANA"));
    EXPECT_FALSE(placeOrderLess("BANANA", "apple"));
}

TEST(Places, EveryListIsSortedWhateverTheInsertionOrder) {
    for (const PlaceGroup& g : placeGroups()) {
        const auto list = placesFor(g.offsetHours);
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), placeOrderLess)) << g.offsetHours;
        EXPECT_EQ(list.size(), g.names.size());
    }
}

}  // namespace
}  // namespace zarv
