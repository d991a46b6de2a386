// Where the internet functions go: the thirteen time sources and the two update servers.
// The maker's addresses are built in (core/maker.h); a plain text file servers.txt in
// the program folder overrides any of them, one "name = address" a line:
//
//     # comments and blank lines are allowed
//     source4 = time.example.org                  # asks time.example.org/cgi-bin/date
//     source5 = 127.0.0.1:8080/my/date            # a path of its own
//     source8 = date-header https://example.org/  # the Date header of any web server
//     source18 = ntp pool.ntp.org                 # a time server (SNTP over UDP, port 123)
//     source23 = ntp 192.168.1.1:1123             # one on a port of its own
//     update1 = updates.example.org/zarv/         # the primary update server's base
//     update2 = mirror.example.org/               # the alternate one
//     updatekey = RWQ...                          # the update files' signing key
//
// Names are source4 ... source34 (the thirteen slots), update1, update2 and updatekey. An address
// without a scheme is asked over http://; https:// works too. An unknown name or a line
// that is not "name = address" is ignored and leaves the built-in value.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace zarv {

inline constexpr const char* kServersFileName = "servers.txt";

// One slot of the time source table.
struct TimeSourceSlot {
    int slot;
    const char* path;  // the date page, after the host
    char code;         // the availability code character that switches it off
};
extern const std::array<TimeSourceSlot, 13> kTimeSourceSlots;

// The address of one time source: how to ask it.
struct SourceAddress {
    std::string address;       // empty: no source
    bool dateHeader = false;   // ask with HEAD and read the Date header
    bool ntp = false;          // ask a time server over UDP; the address is "host[:port]"
    bool placeholder = false;  // the maker's built-in address, which does not answer yet
};

struct ServerAddresses {
    std::map<int, SourceAddress> sources;  // by slot
    std::string update1;                   // primary update server base, ends in "/"
    std::string update2;                   // alternate update server base, ends in "/"
    std::string updateKey;                 // minisign public key line; empty: none
    bool sourcesNamed = false;             // servers.txt named at least one time source
    bool systemSources = false;            // the time sources are this computer's own

    // The source of `slot`; an empty address for a slot that holds none.
    SourceAddress source(int slot) const;
};

// The maker's built-in addresses.
ServerAddresses builtInServers();

// `base` with the lines of a servers.txt text applied.
ServerAddresses applyServersText(const std::string& text, ServerAddresses base);

// Where servers.txt names no time source: every slot asks this computer's own time
// servers (`hosts`, "host" or "host:port", in the order tried), in turn. Unchanged when
// servers.txt named one or `hosts` holds none that can be asked.
ServerAddresses withSystemSources(ServerAddresses base, const std::vector<std::string>& hosts);

// The built-in addresses with the program folder's servers.txt applied, if there is one
// (`folder` ends with a separator).
ServerAddresses loadServers(const std::string& folder);

}  // namespace zarv
