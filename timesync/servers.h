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
// without a scheme is asked over http://; https:// works too. A line that cannot be used
// (an unknown name, not "name = address", an address that is not one) leaves the built-in
// value and is named, with its number, among the problems. The file is read whole or not
// at all: one over 64 KiB, not UTF-8 text, or not a plain file is refused, and the
// problems say so.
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
    // Further time servers to ask, in order, when the one at `address` fails (ntp only).
    std::vector<std::string> alternates;
};

struct ServerAddresses {
    std::map<int, SourceAddress> sources;  // by slot
    std::string update1;                   // primary update server base, ends in "/"
    std::string update2;                   // alternate update server base, ends in "/"
    std::string updateKey;                 // minisign public key line; empty: none
    bool sourcesNamed = false;             // servers.txt named at least one time source
    bool systemSources = false;            // the time sources are this computer's own
    // Why servers.txt, or a line of it, was not used ("servers.txt line 3: ..."), in order;
    // each "where: why", short enough for two status lines.
    std::vector<std::string> problems;

    // The source of `slot`; an empty address for a slot that holds none.
    SourceAddress source(int slot) const;
    // `slot` itself, unless it holds a placeholder while another slot holds a named
    // source: then the next slot (in the slots' order, round) that holds one.
    int namedSlotFrom(int slot) const;
};

// The maker's built-in addresses.
ServerAddresses builtInServers();

// `base` with the lines of a servers.txt text applied; lines not used are named in
// `problems` as lines of `fileName`.
ServerAddresses applyServersText(const std::string& text, ServerAddresses base,
                                 const std::string& fileName = kServersFileName);

// Where servers.txt names no time source: every slot asks this computer's own time
// servers (`hosts`, "host" or "host:port"), the first (the one the time service talks
// to now) first and each next one after a failure. Unchanged when servers.txt named one
// or `hosts` holds none that can be asked.
ServerAddresses withSystemSources(ServerAddresses base, const std::vector<std::string>& hosts);

// The largest servers.txt read.
inline constexpr std::size_t kServersFileLimit = 64 * 1024;

// The built-in addresses with the program folder's servers.txt applied, if there is one
// (`folder` ends with a separator).
ServerAddresses loadServers(const std::string& folder);

}  // namespace zarv
