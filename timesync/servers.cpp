#include "timesync/servers.h"

#include <vector>

#include "core/maker.h"
#include "ports/own_files.h"
#include "timesync/sntp.h"

namespace zarv {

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

constexpr std::size_t kServersFileLimit = 64 * 1024;

const TimeSourceSlot* slotEntry(int slot) {
    for (const TimeSourceSlot& s : kTimeSourceSlots)
        if (s.slot == slot)
            return &s;
    return nullptr;
}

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

ServerAddresses builtInServers() {
    ServerAddresses a;
    for (const TimeSourceSlot& s : kTimeSourceSlots)
        a.sources[s.slot] = {makerTimeSourceHost(s.slot) + s.path, false, false, true};
    a.update1 = kMakerUpdateServer1;
    a.update2 = kMakerUpdateServer2;
    a.updateKey = kMakerUpdateKey;
    return a;
}

ServerAddresses applyServersText(const std::string& text, ServerAddresses base) {
    // A UTF-8 byte-order mark, as some editors save, is not part of the first line.
    std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trim(withoutComment(text.substr(start, end - start)));
        start = end + 1;

        const std::size_t eq = line.find('=');
        if (line.empty() || eq == std::string::npos)
            continue;
        const std::string name = lower(trim(line.substr(0, eq)));
        std::vector<std::string> value;
        if (!splitWords(line.substr(eq + 1), value) || value.empty() || value.size() > 2)
            continue;

        if (name == "updatekey") {
            if (value.size() == 1)
                base.updateKey = value[0];
            continue;
        }
        if (name == "update1" || name == "update2") {
            if (value.size() != 1)
                continue;
            std::string address = value[0];
            if (address.back() != '/')
                address += '/';
            (name == "update1" ? base.update1 : base.update2) = address;
            continue;
        }
        if (name.rfind("source", 0) != 0 || name.size() < 7 || name.size() > 8)
            continue;
        const std::string number = name.substr(6);
        if (number.find_first_not_of("0123456789") != std::string::npos || number[0] == '0')
            continue;
        const TimeSourceSlot* slot = slotEntry(std::stoi(number));
        if (!slot)
            continue;
        if (value.size() == 2) {
            const std::string kind = lower(value[0]);
            if (kind == "ntp" && readNtpAddress(value[1]))
                base.sources[slot->slot] = {value[1], false, true};
            else if (kind == "date-header")
                base.sources[slot->slot] = {value[1], true};
            else
                continue;
        } else {
            const std::string& address = value[0];
            if (lower(address) == "date-header" || lower(address) == "ntp")
                continue;  // the address is missing
            base.sources[slot->slot] = {hasPath(address) ? address : address + slot->path, false};
        }
        base.sourcesNamed = true;
    }
    return base;
}

ServerAddresses withSystemSources(ServerAddresses base, const std::vector<std::string>& hosts) {
    if (base.sourcesNamed)
        return base;
    std::vector<std::string> usable;
    for (const std::string& h : hosts) {
        bool seen = false;
        for (const std::string& u : usable)
            seen = seen || lower(u) == lower(h);
        if (!seen && readNtpAddress(h))
            usable.push_back(h);
    }
    if (usable.empty())
        return base;
    std::size_t next = 0;
    for (const TimeSourceSlot& s : kTimeSourceSlots)
        base.sources[s.slot] = {usable[next++ % usable.size()], false, true};
    base.systemSources = true;
    return base;
}

ServerAddresses loadServers(const std::string& folder) {
    const FileRead file = readRegularFile(folder + kServersFileName, kServersFileLimit);
    if (file.status != FileRead::Status::Read)
        return builtInServers();
    return applyServersText(file.bytes, builtInServers());
}

}  // namespace zarv
