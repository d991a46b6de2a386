// The maker's web site and enquiry address. Every window that names or opens them takes
// them from here, so moving the site is a one-line change.
#pragma once

#include <string>

namespace zarv {

// Host of the maker's web site. The ".example" name is reserved and never resolves to
// someone else's server; the release sets the real host here.
inline constexpr const char* kMakerWebHost = "www.zarv.example";
inline constexpr const char* kMakerEnquiryEmail = "enquiries@zarv.example";

// A page of the maker's web site; `path` starts with "/".
inline std::string makerWebAddress(const std::string& path) {
    return std::string("https://") + kMakerWebHost + path;
}

}  // namespace zarv
