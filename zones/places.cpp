#include "zones/places.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zarv {
namespace {

// Code points of a UTF-8 text; a stray byte stands for itself.
std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        char32_t c = lead;
        if ((lead & 0xE0) == 0xC0) {
            len = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            len = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            len = 4;
            c = lead & 0x07;
        }
        if (i + len > utf8.size()) {
            len = 1;
            c = lead;
        }
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

char32_t lower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    return c;
}

// The letter without its accent, for the Latin-1 letters the names use.
char32_t baseLetter(char32_t c) {
    c = lower(c);
    if (c < 0xE0 || c > 0xFF || c == 0xF7)
        return c;
    static constexpr char kBase[] = "aaaaaaaceeeeiiiidnooooo-ouuuuyty";  // U+00E0..U+00FF
    return static_cast<char32_t>(kBase[c - 0xE0]);
}

template <typename Key>
int compareBy(const std::u32string& a, const std::u32string& b, Key key) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t x = key(a[i]);
        const char32_t y = key(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

// placeGroups() is generated with the zones of the names: zones/place_zones_table.cpp.

bool placeOrderLess(const std::string& a, const std::string& b) {
    const std::u32string x = codePoints(a);
    const std::u32string y = codePoints(b);
    if (int c = compareBy(x, y, baseLetter))
        return c < 0;
    if (int c = compareBy(x, y, lower))
        return c < 0;
    return x < y;
}

std::vector<std::string> placesFor(float offsetHours) {
    // Each list sorted once, in the order of placeGroups(): the window asks at every
    // opening and every click of the hour and minute boxes.
    static const std::vector<std::vector<std::string>> sorted = [] {
        std::vector<std::vector<std::string>> lists;
        for (const PlaceGroup& group : placeGroups()) {
            std::vector<std::string> list;
            // A sorted list box: each name goes to its place as it is added.
            for (const char* name : group.names) {
                const std::string item(name);
                list.insert(std::upper_bound(list.begin(), list.end(), item, placeOrderLess), item);
            }
            lists.push_back(std::move(list));
        }
        return lists;
    }();
    const std::vector<PlaceGroup>& groups = placeGroups();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].offsetHours == offsetHours)
            return sorted[i];
    return {};
}

}  // namespace zarv
