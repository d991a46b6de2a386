/*
 * Builds the addresses that the internet functions ask, in layers laid one over the other. The
 * built-in set comes first, the lines of servers.txt replace single entries of it, and this
 * computer's own time servers fill the slots when no line named a source. Each layer takes the
 * ServerAddresses by value and returns the changed copy, so one record carries addresses, flags
 * and problems along. withSystemSources relies on the sourcesNamed flag that applyServersText
 * sets, so the file has to be applied first.
 */
#include "timesync/servers.h"

#include <vector>

#include "core/maker.h"
#include "ports/own_files.h"
#include "timesync/sntp.h"

namespace zarv {

// The slots must stay in ascending order, since namedSlotFrom scans up to the first one not below
// its argument and goes round from there.
const std::array<TimeSourceSlot, 13> kTimeSourceSlots = {{
    {4, "/cgi-bin/date", 'D'},
    {5, "/cgi-bin/date", 'E'},
    {8, "/cgi-bin/date", 'H'},
    {18, "/cgi-bin/date", 'R'},
    {23, "/cgi-bin/date", 'W'},
    {24, "/cgi-bin/date", 'X'},
    {25, "/cgi-bin/date", '1'},
    {28, "/cgi-bin/date", '4'},
    {30, "/cgi-bin/date", '6'},
    {31, "/cgi-bin/date", '7'},
    {32, "/cgi-bin/date", '8'},
    {33, "/cgi-bin/date", '9'},
    {34, "/test-cgi-bin/date", '0'},
}};

namespace {

const TimeSourceSlot* slotEntry(int slot) {
    for (const TimeSourceSlot& s : kTimeSourceSlots)
        if (s.slot == slot)
            return &s;
    return nullptr;
}

// The line feed is not among these because lines are already cut at it; the carriage return is, so
// the end of a CRLF line is trimmed away.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The blank-separated words of `s`; none holds a control character.
bool splitWords(const std::string& s, std::vector<std::string>& out) {
    std::string word;
    for (char c : s) {
        // As a signed char, a UTF-8 byte of 0x80 or more would be negative and count as a control
        // character below 0x20.
        const auto b = static_cast<unsigned char>(c);
        if (isSpace(c)) {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        } else if (b < 0x20 || b == 0x7F) {
            return false;
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        out.push_back(word);
    return true;
}

// Whether an address names a page and not only a host ("host/page", "http://host/").
bool hasPath(const std::string& address) {
    const std::size_t scheme = address.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    return address.find('/', hostStart) != std::string::npos;
}

// The line without a comment: '#' at its start or after a blank starts one.
std::string withoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1])))
            return line.substr(0, i);
    return line;
}

}  // namespace

SourceAddress ServerAddresses::source(int slot) const {
    const auto it = sources.find(slot);
    return it == sources.end() ? SourceAddress{} : it->second;
}

int ServerAddresses::namedSlotFrom(int slot) const {
    const auto named = [this](int n) {
        const auto it = sources.find(n);
        return it != sources.end() && !it->second.address.empty() && !it->second.placeholder;
    };
    if (named(slot))
        return slot;
    // For a slot outside the table, 6 for instance, this ends at the index of the next higher one,
    // 8. Above 34 it ends at the table's size, which the modulo below turns into the first entry.
    std::size_t at = 0;
    while (at < kTimeSourceSlots.size() && kTimeSourceSlots[at].slot < slot)
        ++at;
    // One full round at most. From slot 30 with only source5 named, it tries 30 to 34, goes on at
    // 4 and returns 5.
    for (std::size_t k = 0; k < kTimeSourceSlots.size(); ++k) {
        const int n = kTimeSourceSlots[(at + k) % kTimeSourceSlots.size()].slot;
        if (named(n))
            return n;
    }
    return slot;  // none named: the placeholders it is
}

ServerAddresses builtInServers() {
    ServerAddresses a;
    for (const TimeSourceSlot& s : kTimeSourceSlots)
        a.sources[s.slot] = {makerTimeSourceHost(s.slot) + s.path, false, false, true, {}};
    a.update1 = kMakerUpdateServer1;
    a.update2 = kMakerUpdateServer2;
    a.updateKey = kMakerUpdateKey;
    return a;
}

// Later lines win over earlier ones, and a refused line keeps whatever stands by then, be it built
// in or from a line above.
ServerAddresses applyServersText(const std::string& text, ServerAddresses base,
                                 const std::string& fileName) {
    // A UTF-8 byte-order mark, as some editors save, is not part of the first line.
    std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    int number = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trim(withoutComment(text.substr(start, end - start)));
        // Moved on before the checks below, as their continue would otherwise read the same line
        // forever. Blank and comment lines are counted too, so the number matches an editor's.
        start = end + 1;
        ++number;
        const auto refuse = [&](const std::string& why) {
            base.problems.push_back(fileName + " line " + std::to_string(number) + ": " + why);
        };

        if (line.empty())
            continue;
        // Only the first '=' splits, so an address may hold more of them in a query.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            refuse("not \"name = address\"");
            continue;
        }
        const std::string name = lower(trim(line.substr(0, eq)));
        std::vector<std::string> value;
        if (!splitWords(line.substr(eq + 1), value)) {
            refuse("a control character");
            continue;
        }
        if (value.empty()) {
            refuse("no address");
            continue;
        }
        if (value.size() > 2) {
            refuse("a blank inside the address");
            continue;
        }

        if (name == "updatekey") {
            if (value.size() == 1)
                base.updateKey = value[0];
            continue;
        }
        if (name == "update1" || name == "update2") {
            if (value.size() != 1) {
                refuse("a blank inside the address");
                continue;
            }
            std::string address = value[0];
            if (address.back() != '/')
                address += '/';
            (name == "update1" ? base.update1 : base.update2) = address;
            continue;
        }
        const std::string digits = name.size() > 6 ? name.substr(6) : std::string();
        // The tests run in this order so that digits[0] and std::stoi see one or two real digits.
        // A leading zero is refused, so "source04" is no second spelling of source4.
        const TimeSourceSlot* slot =
            name.rfind("source", 0) != 0 || digits.empty() || digits.size() > 2 ||
                    digits.find_first_not_of("0123456789") != std::string::npos ||
                    digits[0] == '0'
                ? nullptr
                : slotEntry(std::stoi(digits));
        if (!slot) {
            refuse("no such name");
            continue;
        }
        if (value.size() == 2) {
            const std::string kind = lower(value[0]);
            // The address is parsed here only to refuse a bad one early, such as "host:99999"; the
            // text itself is stored.
            if (kind == "ntp" && readNtpAddress(value[1])) {
                base.sources[slot->slot] = {value[1], false, true, false, {}};
            } else if (kind == "ntp") {
                refuse("ntp needs host[:port]");
                continue;
            } else if (kind == "date-header") {
                base.sources[slot->slot] = {value[1], true, false, false, {}};
            } else {
                refuse("a blank inside the address");
                continue;
            }
        } else {
            const std::string& address = value[0];
            // A kind without an address would otherwise pass as a host of that name, and "source8
            // = ntp" would become "ntp/cgi-bin/date".
            if (lower(address) == "date-header" || lower(address) == "ntp") {
                refuse("no address after " + lower(address));
                continue;
            }
            base.sources[slot->slot] = {hasPath(address) ? address : address + slot->path, false, false, false, {}};
        }
        // Reached only by accepted source lines, since the others continue earlier; one of them is
        // enough to make withSystemSources leave all slots alone.
        base.sourcesNamed = true;
    }
    return base;
}

ServerAddresses withSystemSources(ServerAddresses base, const std::vector<std::string>& hosts) {
    if (base.sourcesNamed)
        return base;
    std::vector<std::string> usable;
    for (const std::string& h : hosts) {
        // Case is ignored in the comparison, and the first spelling is kept. "host" and "host:123"
        // still count as two.
        bool seen = false;
        for (const std::string& u : usable)
            seen = seen || lower(u) == lower(h);
        if (!seen && readNtpAddress(h))
            usable.push_back(h);
    }
    if (usable.empty())
        return base;
    // Every slot the same: the first host first, the others after a failure.
    for (const TimeSourceSlot& s : kTimeSourceSlots) {
        SourceAddress a{usable.front(), false, true, false, {}};
        a.alternates.assign(usable.begin() + 1, usable.end());
        base.sources[s.slot] = a;
    }
    base.systemSources = true;
    return base;
}

ServerAddresses loadServers(const std::string& folder) {
    // One byte past the limit tells a file over it from one just at it.
    const FileRead file = readRegularFile(folder + kServersFileName, kServersFileLimit + 1);
    // Made before the file's state is looked at, so every way out returns a full set of addresses.
    ServerAddresses base = builtInServers();
    const std::string name = kServersFileName;
    switch (file.status) {
        case FileRead::Status::Missing:
            return base;
        case FileRead::Status::Unreadable:
            base.problems.push_back(name + " not read: not a plain file");
            return base;
        case FileRead::Status::Read:
            break;
    }
    // Never a cut line: a file over the limit is not read at all.
    if (file.size > kServersFileLimit || file.bytes.size() > kServersFileLimit) {
        base.problems.push_back(name + " not read: over 64 KiB");
        return base;
    }
    // Either byte order's mark counts. UTF-16 text without a mark is caught by the zero bytes that
    // its ASCII letters contain.
    const bool utf16 =
        file.bytes.rfind("\xFF\xFE", 0) == 0 || file.bytes.rfind("\xFE\xFF", 0) == 0;
    if (utf16 || file.bytes.find('\0') != std::string::npos) {
        base.problems.push_back(name + " not read: " + (utf16 ? "UTF-16" : "not UTF-8 text"));
        return base;
    }
    return applyServersText(file.bytes, std::move(base));
}

}  // namespace zarv
