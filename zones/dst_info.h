// The daylight-saving information text dst.txt and the search through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/translatable.h"

namespace zarv {

// Shown (and stored) when dst.txt is missing or too short; lines end in CR LF.
extern const std::u16string kBuiltInDstExtract;

// Texts shorter than this many characters are not worth showing.
constexpr std::size_t kDstMinimumLength = 1000;
// dst.txt is a file of 32,767-byte records; record 1 holds a 2-byte length and the
// text in Windows-1252, so at most 32,765 bytes of text.
constexpr std::size_t kDstRecordSize = 32767;
constexpr std::size_t kDstMaximumLength = kDstRecordSize - 2;

// The text of record 1, or empty when the file is missing, unreadable, not a regular
// file or not in the record layout (its length field runs past the file or the record).
std::u16string readDstText(const std::string& path);

// Writes `text` as record 1 into a new file renamed over `path` (never through a link).
// False when it cannot be written, the file is marked read-only or the text is too long
// for the record.
bool writeDstText(const std::string& path, const std::u16string& text);

struct DstLoad {
    std::u16string text;  // lines end in LF
    bool usedExtract = false;
    bool stored = false;  // the extract was written to the file
};

// The text to show: the file's, or the built-in extract with LF line ends when the
// file's is shorter than kDstMinimumLength. The extract is stored only where there was no
// file or a short text in the record layout; a file in another form, or one that cannot
// be read, is left as it was.
DstLoad loadDstText(const std::string& path);

// The viewer's form of the text: every LF, and every '%' that stood in the text,
// becomes " " CR LF " " (at most 10000 of each); CRs already there stay.
std::u16string dstDisplayText(const std::u16string& text);

// UTF-8 and UTF-16 forms of a text.
std::u16string toUtf16(const std::string& utf8);
std::string toUtf8(const std::u16string& text);

// Upper case for the characters of Windows-1252, one for one, so positions keep.
std::u16string upperCase(std::u16string text);

// Positions in a text with CR LF line ends against an editor that keeps each CR LF
// (and each lone CR or LF) as one line break.
std::size_t toEditorPosition(const std::u16string& text, std::size_t index);
std::size_t fromEditorPosition(const std::u16string& text, std::size_t editorPosition);

// One search through the viewer's text; the state lives as long as the window.
class DstSearch {
public:
    enum class Focus { SearchText, Text1 };
    struct Step {
        std::u16string searchText;  // what the search box shows afterwards (trimmed)
        Focus focus = Focus::SearchText;
        bool searched = false;
        bool found = false;
        std::size_t caret = 0;  // caret before the selection, clamped to the text
        std::size_t selectionStart = 0;
        std::size_t selectionLength = 0;
        std::string instruction;  // empty when unchanged
    };

    // One step for the search box text `searchText` through `text`.
    Step seek(const std::u16string& searchText, const std::u16string& text);

    // A click in the text with `caret` characters before the caret: the next search
    // starts one character after it.
    void clicked(std::size_t caret) { searchStart_ = static_cast<std::int32_t>(caret) + 1; }

    std::int32_t searchStart() const { return searchStart_; }
    const std::u16string& lastSearchText() const { return lastSearchText_; }

private:
    std::int32_t searchStart_ = 0;   // characters the next search skips
    std::u16string lastSearchText_;  // upper case
};

inline constexpr const char* kInstructSearch =
    ZARV_TRANSLATE_NOOP("zarv", "To search: Enter part of the place name then click the button.");
inline constexpr const char* kInstructFound =
    ZARV_TRANSLATE_NOOP("zarv", "To set clocks click the X button (top right corner).");
inline constexpr const char* kInstructNoMatch = ZARV_TRANSLATE_NOOP("zarv", "Sorry, no match found.");
inline constexpr const char* kInstructNoFurther = ZARV_TRANSLATE_NOOP("zarv", "No further matches were found.");

}  // namespace zarv
