#include "core/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace zarv {
namespace {

constexpr const char* kAnsi = "WINDOWS-1252";

// One iconv conversion descriptor for the life of one call.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `in` from the start; returns false at the first input it cannot convert,
    // leaving `in` pointing there and what was converted so far in `out`.
    bool convert(const char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            in = inPtr;
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // stray byte: count it as one character
}

}  // namespace

std::optional<std::string> decodeAnsi(const std::string& bytes) {
    Converter conv("UTF-8", kAnsi);
    if (!conv.ok()) return std::nullopt;
    std::string out;
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    if (!conv.convert(in, left, out)) return std::nullopt;
    return out;
}

std::string decodeAnsiLoosely(const std::string& bytes) {
    Converter conv("UTF-8", kAnsi);
    std::string out;
    if (!conv.ok()) return out;
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    while (!conv.convert(in, left, out)) {
        // 0x81, 0x8D, 0x8F, 0x90 and 0x9D: two bytes of UTF-8 for the same value.
        const auto b = static_cast<unsigned char>(*in);
        out.push_back(static_cast<char>(0xC0 | (b >> 6)));
        out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        ++in;
        --left;
    }
    return out;
}

std::string encodeAnsi(const std::string& utf8) {
    Converter conv(kAnsi, "UTF-8");
    std::string out;
    if (!conv.ok()) return out;
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    while (!conv.convert(in, left, out)) {
        // Skip the one character the code page lacks (or a malformed byte).
        out.push_back('?');
        const std::size_t skip =
            std::min(left, utf8SequenceLength(static_cast<unsigned char>(*in)));
        in += skip;
        left -= skip;
    }
    return out;
}

std::size_t utf8Length(const std::string& utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n)
        i += utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
    return n;
}

std::string utf8Left(const std::string& utf8, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < utf8.size(); ++n)
        i += utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
    return utf8.substr(0, std::min(i, utf8.size()));
}

}  // namespace zarv
