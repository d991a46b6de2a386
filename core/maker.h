// The maker's web site and enquiry address, and the proxy placeholder. Every window that
// names or opens them takes them from here, so moving the site is a one-line change.
#pragma once

#include <string>

namespace zarv {

// Host of the maker's web site. The ".example" name is reserved and never resolves to
// someone else's server; the release sets the real host here.
inline constexpr const char* kMakerWebHost = "www.zarv.example";
inline constexpr const char* kMakerEnquiryEmail = "enquiries@zarv.example";

// What the proxy server box of the preferences shows while no proxy is set: it invites
// the user to enter one. The internet functions treat a proxy setting equal to it as not
// configured, so both take it from here. At most 30 characters (the setting's limit).
inline constexpr const char* kProxyPlaceholder = "your.proxy.server:8080";

// A page of the maker's web site; `path` starts with "/".
inline std::string makerWebAddress(const std::string& path) {
    return std::string("https://") + kMakerWebHost + path;
}

// The maker's servers for the internet functions, all on the reserved ".example" domain
// until the release sets the real hosts here. A user's servers.txt in the program folder
// overrides any of them.
// Base addresses of the primary and the alternate update server: a host and a "/".
inline constexpr const char* kMakerUpdateServer1 = "update.zarv.example/";
inline constexpr const char* kMakerUpdateServer2 = "update2.zarv.example/";
// The maker's public key for update files: the base64 line of minisign's public key
// file ("RW..."), with which every update file's signature beside it is checked. Empty
// until the release sets it: update files then cannot be verified, and the user is told.
// servers.txt may name another as "updatekey = ...".
inline constexpr const char* kMakerUpdateKey = "";
// Host of the time source in slot `slot`; its date page path goes after it.
inline std::string makerTimeSourceHost(int slot) {
    return "time" + std::to_string(slot) + ".zarv.example";
}
// Where newsletter readers report errors.
inline constexpr const char* kMakerSupportEmail = "support@zarv.example";

}  // namespace zarv
