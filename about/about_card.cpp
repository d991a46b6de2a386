/*
 * Takes two addresses from different sources: the one shown may follow the update server, the one
 * opened comes from makerWebAddress.
 */
#include "about/about_card.h"

#include "core/maker.h"

namespace zarv {

std::string aboutWebAddressText(const std::string& updateServerBase) {
    if (updateServerBase.size() > 10)
        return updateServerBase + "zarv.htm";
    return std::string(kMakerWebHost) + "/zarv";
}

std::string aboutSiteAddress() {
    return makerWebAddress("/zarv");
}

}  // namespace zarv
