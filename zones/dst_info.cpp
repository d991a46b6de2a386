/*
 * Loads a text kept as one length-prefixed record, falls back to a built-in extract, and steps a
 * search through the text it is given. Loading decodes the record's bytes to UTF-16, and storing
 * runs the same path backwards. The display form is longer than the loaded text, so positions in
 * one do not fit the other. The search keeps its starting point and last wording between calls,
 * which lets repeated calls walk from match to match.
 */
#include "zones/dst_info.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/codepage.h"
#include "core/text.h"
#include "ports/own_files.h"

namespace zarv {

// The include sits inside the initializer, so it must expand to string literals, which the
// compiler joins with those around it. The encoded whole must fit kDstMaximumLength, or
// writeDstText refuses to store it.
const std::u16string kBuiltInDstExtract =
    u"TIME ZONES AND DAYLIGHT SAVING TIME\r\n"
    u"\r\n"
    u"The proper DST Info file is not in your ZARV \r\n"
    u"folder. This file can help you find up-to-date \r\n"
    u"time-zone information and daylight saving time \r\n"
    u"rules for hundreds of locations around the world. \r\n"
    u"The file can be installed and updated automatically \r\n"
    u"whenever you access the ZARV TIMES newsletter.\r\n"
    u"\r\n"
    u"Here is a brief extract...\r\n"
    u"\r\n"
    u"(No guarantee is given that the following \r\n"
    u"information is correct or up-to-date. If you rely \r\n"
    u"on this information you do so at your own risk.)\r\n"
    u"\r\n"
    u"-------------\r\n"
    u"\r\n"
// The places' rules, generated from the tz database by tools/dst-extract/generate.js.
#include "zones/dst_extract.inc"
    u"......................................\r\n";

// Expects well-formed UTF-8: continuation bytes are not checked. A byte that is no valid lead
// becomes the character of the same number.
std::u16string toUtf16(const std::string& utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = (lead & 0xE0) == 0xC0   ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 1;
        // A sequence cut short by the end of the string falls back to its lead byte alone, which
        // keeps the inner loop within the text.
        if (i + len > utf8.size())
            len = 1;
        // The mask drops the length bits of the lead: for C3 A9, C3 & 1F gives 3, and 3 << 6 | 29
        // gives E9.
        char32_t c = len == 1 ? lead : lead & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // Characters above FFFF need a surrogate pair: 1F600 less 10000 is F600, giving D83D and
        // DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += len;
    }
    return out;
}

std::string toUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate takes the next unit as its low half; one at the very end goes through
        // unpaired.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        appendUtf8(out, c);
    }
    return out;
}

namespace {

// Windows-1252 bytes as characters; the five bytes the code page leaves undefined
// stand for the control character of the same number, as Windows reads them.
std::u16string decodeDstBytes(const std::string& bytes) {
    if (auto utf8 = decodeAnsi(bytes))
        return toUtf16(*utf8);
    // When the whole cannot be decoded at once, going byte by byte confines the fallback to the
    // bytes that need it.
    std::u16string out;
    for (char b : bytes) {
        auto one = decodeAnsi(std::string(1, b));
        out += one ? toUtf16(*one) : std::u16string(1, static_cast<unsigned char>(b));
    }
    return out;
}

// The text of record 1, or nothing when the file is not in the record layout: its length
// field must fit the record and the file. An empty file is an empty record.
std::optional<std::u16string> recordText(const FileRead& file) {
    if (file.status != FileRead::Status::Read)
        return std::nullopt;
    if (file.size == 0)
        return std::u16string();
    if (file.bytes.size() < 2)
        return std::nullopt;
    // Low byte first: E8 03 is 1000. The unsigned casts keep bytes from 80 up from turning
    // negative and spoiling the sum.
    const std::size_t n =
        static_cast<unsigned char>(file.bytes[0]) |
        (static_cast<std::size_t>(static_cast<unsigned char>(file.bytes[1])) << 8);
    if (n > kDstMaximumLength || 2 + n > file.bytes.size())
        return std::nullopt;
    return decodeDstBytes(file.bytes.substr(2, n));
}

}  // namespace

std::u16string readDstText(const std::string& path) {
    return recordText(readRegularFile(path, kDstRecordSize)).value_or(std::u16string());
}

bool writeDstText(const std::string& path, const std::u16string& text) {
    // The limit counts encoded bytes, so the length is taken after encoding, not from `text`.
    const std::string bytes = encodeAnsi(toUtf8(text));
    if (bytes.size() > kDstMaximumLength)
        return false;
    // The record is not padded to full size; recordText accepts that because it asks only for the
    // bytes the length field promises.
    std::string record;
    record.push_back(static_cast<char>(bytes.size() & 0xFF));
    record.push_back(static_cast<char>((bytes.size() >> 8) & 0xFF));
    record += bytes;
    return replaceFile(path, record) == ReplaceResult::Replaced;
}

DstLoad loadDstText(const std::string& path) {
    DstLoad load;
    const FileRead file = readRegularFile(path, kDstRecordSize);
    const std::optional<std::u16string> inFile = recordText(file);
    // Tests the optional before the size: an unreadable layout and a short text both fall through,
    // but only the latter may be overwritten below.
    if (inFile && inFile->size() >= kDstMinimumLength) {
        load.text = *inFile;
        return load;
    }
    int all = -1;
    // Without this, dstDisplayText would leave each CR standing in front of the break it inserts.
    load.text = replaceText(kBuiltInDstExtract, u"\r\n", u"\n", 1, all, Compare::Exact);
    load.usedExtract = true;
    // Only a missing file or a short text in the layout gives way to the extract; anything
    // else there is left as it is.
    if (inFile || file.status == FileRead::Status::Missing)
        load.stored = writeDstText(path, load.text);
    return load;
}

// Goes through '%' as a middle step: "a%b" LF becomes "a%b%", then both marks become breaks.
std::u16string dstDisplayText(const std::u16string& text) {
    int all = -1;
    std::u16string out = replaceText(text, u"\n", u"%", 1, all, Compare::Exact);
    all = -1;
    return replaceText(out, u"%", u" \r\n ", 1, all, Compare::Exact);
}

std::u16string upperCase(std::u16string text) {
    for (char16_t& c : text) {
        // F7 is the division sign; subtracting 32 would make it the multiplication sign.
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
            c = static_cast<char16_t>(c - 32);
        } else {
            switch (c) {
                case 0x00FF:
                    c = 0x0178;
                    break;  // y diaeresis
                case 0x0161:
                    c = 0x0160;
                    break;  // s caron
                case 0x0153:
                    c = 0x0152;
                    break;  // oe
                case 0x017E:
                    c = 0x017D;
                    break;  // z caron
                default:
                    break;
            }
        }
    }
    return text;
}

// In "a" CR LF "b", index 3 gives 2, and so does index 2, between CR and LF. An index past the end
// counts as the end.
std::size_t toEditorPosition(const std::u16string& text, std::size_t index) {
    std::size_t editor = 0;
    for (std::size_t i = 0; i < index && i < text.size(); ++i) {
        // The CR of a CR LF pair and its LF make one line break.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            if (i + 1 < index)
                ++i;
        }
        ++editor;
    }
    return editor;
}

// The way back never lands inside a CR LF pair: position 2 in the same text gives 3.
std::size_t fromEditorPosition(const std::u16string& text, std::size_t editorPosition) {
    std::size_t i = 0;
    for (std::size_t editor = 0; editor < editorPosition && i < text.size(); ++editor) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        ++i;
    }
    return i;
}

DstSearch::Step DstSearch::seek(const std::u16string& searchText, const std::u16string& text) {
    Step step;
    step.searchText = searchText;
    const std::size_t end = step.searchText.find_last_not_of(u' ');
    // Only trailing spaces go. Text left with under two characters returns early, with the search
    // state untouched.
    step.searchText.erase(end == std::u16string::npos ? 0 : end + 1);
    if (step.searchText.size() < 2)
        return step;

    const std::u16string wanted = upperCase(step.searchText);
    // Compared in upper case, so a change of case alone continues the search. New wording starts
    // from the top, even after a click.
    if (wanted != lastSearchText_)
        searchStart_ = 0;
    lastSearchText_ = wanted;
    step.searched = true;

    // findText counts from 1 and returns 0 for no match, hence the + 1 here and the - 1 below.
    const std::size_t from = searchStart_ < 0 ? 1 : static_cast<std::size_t>(searchStart_) + 1;
    const std::size_t p = findText(upperCase(text), wanted, from, Compare::Exact);
    if (p == 0) {
        step.instruction = searchStart_ <= 1 ? kInstructNoMatch : kInstructNoFurther;
        // After a miss, the same wording searches from the top again.
        searchStart_ = 0;
        return step;
    }
    const std::size_t m = p - 1;
    step.found = true;
    // The caret goes well past the match first, so the entry's following lines come
    // into view with the match near the top.
    step.caret = std::min(m + 241, text.size());
    step.selectionStart = m;
    step.selectionLength = wanted.size();
    step.focus = Focus::Text1;
    step.instruction = kInstructFound;
    // Skips just past the match's first character, so overlapping matches count: "ana" in "banana"
    // is found at 1, then at 3.
    searchStart_ = static_cast<std::int32_t>(m) + 1;
    return step;
}

}  // namespace zarv
