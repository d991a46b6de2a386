#include "zones/place_zones.h"

namespace zarv {
namespace {

// Lower case for ASCII and the Latin-1 capitals (two UTF-8 bytes, C3 80 to C3 9E but
// not the multiplication sign C3 97); blanks around the text dropped.
std::string folded(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    const std::size_t end = text.find_last_not_of(' ') + 1;
    std::string out = text.substr(begin, end - begin);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                out[i + 1] = static_cast<char>(next + 32);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string zoneOfPlace(const std::string& caption) {
    const std::string key = folded(caption);
    if (key.empty())
        return {};
    for (const PlaceZone& p : placeZones())
        if (folded(p.name) == key)
            return p.zone;
    return {};
}

}  // namespace zarv
