// A reply from the update server, judged as each of the files it may be: the first byte
// picks the file and whether a Content-Type line comes before the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "timesync/autoset_rules.h"
#include "timesync/update_contents.h"

namespace {

constexpr zarv::UpdateFile kFiles[] = {
    zarv::UpdateFile::DstText, zarv::UpdateFile::Newsflash, zarv::UpdateFile::Heading,
    zarv::UpdateFile::NewsBody, zarv::UpdateFile::Picture, zarv::UpdateFile::ProgramFile,
};

// Words of a sentence, as the status list must keep them.
std::string words(const std::string& sentence) {
    std::string out;
    std::size_t at = 0;
    while (at < sentence.size()) {
        std::size_t end = sentence.find(' ', at);
        if (end == std::string::npos)
            end = sentence.size();
        if (end > at)
            out += (out.empty() ? "" : " ") + sentence.substr(at, end - at);
        at = end + 1;
    }
    return out;
}

void checkLines(const std::string& sentence, std::size_t width) {
    const std::vector<std::string> lines = zarv::statusLines(sentence, width);
    std::string joined;
    for (const std::string& line : lines) {
        FUZZ_CHECK(!line.empty());
        // Only a word longer than the width may stand past it, alone.
        FUZZ_CHECK(zarv::characterCount(line) <= width || line.find(' ') == std::string::npos);
        joined += (joined.empty() ? "" : " ") + line;
    }
    FUZZ_CHECK(joined == words(sentence));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const zarv::UpdateFile file = kFiles[(data[0] & 0x7F) % 6];
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string contentType;
    if ((data[0] & 0x80) != 0) {
        const std::size_t end = body.find('\n');
        contentType = body.substr(0, end);
        body = end == std::string::npos ? std::string() : body.substr(end + 1);
    }

    const zarv::BodyLooks looks = zarv::bodyLooks(body, contentType);
    if (body.empty())
        FUZZ_CHECK(looks == zarv::BodyLooks::Nothing);
    if (looks == zarv::BodyLooks::Text)
        FUZZ_CHECK(body.find('\0') == std::string::npos);

    const zarv::ContentVerdict verdict = zarv::checkUpdateContent(file, body, contentType);
    FUZZ_CHECK(verdict.accepted == verdict.refusal.empty());
    // Markup is never stored nor shown as any of the files.
    if (looks == zarv::BodyLooks::WebPage)
        FUZZ_CHECK(!verdict.accepted);
    if (file == zarv::UpdateFile::DstText && verdict.accepted) {
        FUZZ_CHECK(looks == zarv::BodyLooks::Text);
        FUZZ_CHECK(zarv::characterCount(zarv::bodyText(body)) > 500);
    }
    if (!verdict.accepted) {
        FUZZ_CHECK(verdict.refusal == zarv::refusalSentence(file, looks));
        checkLines(verdict.refusal, 34);
    }

    // Any text at all cut into lines of any width keeps its words.
    if (size < 4096)
        checkLines(zarv::bodyText(body), 1 + data[0] % 60);
    return 0;
}
