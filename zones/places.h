// Example places for each GMT offset, shown in the clock settings window's place list.
#pragma once

#include <string>
#include <vector>

namespace zarv {

struct PlaceGroup {
    float offsetHours;               // hours east of GMT, exactly representable
    std::vector<const char*> names;  // UTF-8, in the order they are added to the list
};

// The offsets that have places, west to east: each name under the standard offset its
// zone keeps (tools/place-zones/generate.js writes them).
const std::vector<PlaceGroup>& placeGroups();

// The list box's order: letters compared without regard to case or accents first, then
// accents, then case, so "Bns.AIRES" stands before "BRASÍLIA".
bool placeOrderLess(const std::string& a, const std::string& b);

// The places for an offset in display order. Keys match by exact single-precision
// equality (5.5 has places, 5.49 and 5.75 have none; -0.0 is 0); no match gives an
// empty list.
std::vector<std::string> placesFor(float offsetHours);

}  // namespace zarv
