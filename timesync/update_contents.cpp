#include "timesync/update_contents.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/codepage.h"
#include "core/text.h"
#include "timesync/autoset_rules.h"

namespace zarv {
namespace {

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The media type of a Content-Type value, without its parameters.
std::string mediaType(const std::string& contentType) {
    std::string type = lowerCase(contentType.substr(0, contentType.find(';')));
    const auto first = type.find_first_not_of(" \t");
    const auto last = type.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : type.substr(first, last - first + 1);
}

bool compressed(const std::string& body) {
    static const char* const kMagic[] = {
        "\x1F\x8B",    // gzip
        "PK\x03\x04",  // zip
        "BZh",         // bzip2
        "\xFD"
        "7zXZ",              // xz
        "\x28\xB5\x2F\xFD",  // zstd
    };
    for (const char* magic : kMagic)
        if (startsWith(body, magic))
            return true;
    return false;
}

// Tab, line feed, vertical tab, form feed and carriage return are text; any other control
// character (NUL included) is not.
bool hasControlCharacters(const std::string& body) {
    return std::any_of(body.begin(), body.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && (c < 0x09 || c > 0x0D)) || c == 0x7F;
    });
}

// What the reply's start and its declared type show: nothing, a page or compressed data;
// nullopt when only its whole bytes can tell. The body is read where it lies: a program
// file may be as large as its cap and is never copied.
std::optional<BodyLooks> outwardLooks(const std::string& body, const std::string& contentType) {
    const std::size_t bom = startsWith(body, "\xEF\xBB\xBF") ? 3 : 0;
    const auto first = body.find_first_not_of(" \t\r\n", bom);
    if (first == std::string::npos)
        return BodyLooks::Nothing;
    const std::string type = mediaType(contentType);
    if (type == "text/html" || type == "application/xhtml+xml" || body[first] == '<')
        return BodyLooks::WebPage;
    if (compressed(body))
        return BodyLooks::Compressed;
    return std::nullopt;
}

}  // namespace

BodyLooks bodyLooks(const std::string& body, const std::string& contentType) {
    if (const auto looks = outwardLooks(body, contentType))
        return *looks;
    // A byte order mark's bytes are neither control characters nor invalid in either code.
    if (hasControlCharacters(body))
        return BodyLooks::Binary;
    if (!validUtf8(body) && !decodeAnsi(body))
        return BodyLooks::ForeignText;
    return BodyLooks::Text;
}

std::string updateFileName(UpdateFile file) {
    switch (file) {
        case UpdateFile::DstText:
            return ZARV_TRANSLATE_NOOP("zarv", "the DST file");
        case UpdateFile::Newsflash:
            return ZARV_TRANSLATE_NOOP("zarv", "the newsflash");
        case UpdateFile::Heading:
        case UpdateFile::NewsBody:
            return ZARV_TRANSLATE_NOOP("zarv", "the newsletter");
        case UpdateFile::Picture:
            return ZARV_TRANSLATE_NOOP("zarv", "the newsletter picture");
        case UpdateFile::ProgramFile:
            return ZARV_TRANSLATE_NOOP("zarv", "the program file");
    }
    return ZARV_TRANSLATE_NOOP("zarv", "the file");
}

std::string refusalSentence(UpdateFile file, BodyLooks looks) {
    const auto sent = [file](const char* pattern) {
        return fillIn(pattern, {updateFileName(file)});
    };
    switch (looks) {
        case BodyLooks::Nothing:
            return sent(kSentNothing);
        case BodyLooks::WebPage:
            return sent(kSentWebPage);
        case BodyLooks::Compressed:
            return sent(kSentCompressed);
        case BodyLooks::Binary:
            return sent(file == UpdateFile::Picture ? kSentNoPicture : kSentBinary);
        case BodyLooks::ForeignText:
            return sent(kSentForeignText);
        case BodyLooks::Text:
            return sent(file == UpdateFile::DstText ? kSentShortText : kSentOtherText);
    }
    return {};
}

ContentVerdict checkUpdateContent(UpdateFile file, const std::string& body,
                                  const std::string& contentType, std::size_t shortestDstText) {
    // A picture or a program file is any bytes but a page or nothing: its code is never
    // asked, which would mean decoding a copy of it.
    const bool anyBytes = file == UpdateFile::Picture || file == UpdateFile::ProgramFile;
    const BodyLooks looks = anyBytes ? outwardLooks(body, contentType).value_or(BodyLooks::Binary)
                                     : bodyLooks(body, contentType);
    ContentVerdict verdict;
    switch (file) {
        case UpdateFile::DstText:
            verdict.accepted =
                looks == BodyLooks::Text && characterCount(bodyText(body)) > shortestDstText;
            break;
        case UpdateFile::Newsflash:
        case UpdateFile::Heading:
        case UpdateFile::NewsBody:
            verdict.accepted = looks == BodyLooks::Text || looks == BodyLooks::Nothing;
            break;
        case UpdateFile::Picture:
        case UpdateFile::ProgramFile:
            // Bytes of any kind; not a page nor nothing at all.
            verdict.accepted = looks != BodyLooks::WebPage && looks != BodyLooks::Nothing;
            break;
    }
    if (!verdict.accepted)
        verdict.refusal = refusalSentence(file, looks);
    return verdict;
}

std::vector<std::string> statusLines(const std::string& sentence, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < sentence.size()) {
        const std::size_t end = std::min(sentence.find(' ', at), sentence.size());
        const std::string word = sentence.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        if (!line.empty() && characterCount(line) + 1 + characterCount(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace zarv
