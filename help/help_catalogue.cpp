/*
 * Turns the topic catalogue into the strings the help windows show. A key is looked up by a linear
 * scan, an alias is swapped for its target, and the paragraphs are joined with a generated "See
 * also:" line into one text. The box text is built on top of that, with a leading separator and a
 * fallback when nothing usable comes back. The topic list is a separate path that picks the listed
 * keys and sorts them. The functions here keep no state of their own; they read the shared
 * constant catalogue and return new strings, or a pointer into it.
 */
#include "help/help_catalogue.h"

#include <algorithm>
#include <cctype>

namespace zarv::help {
namespace {

// Counted in bytes of the joined text, before the leading separator is added. An empty text falls
// under it too, so unknown keys need no test of their own.
constexpr std::size_t kShortestText = 5;

// Takes its argument by value and changes that copy, so the caller's key keeps its capitals. It
// works byte by byte, which is enough for the plain ASCII keys of the catalogue but would not fold
// letters that take several bytes.
std::string lowerCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Builds the closing paragraph from the keys exactly as given, without looking them up. The keys
// "Startup Options" and "Contact Information" give: See also: 'Startup Options', 'Contact
// Information'. An empty list would give a bare "See also: .", so the caller checks for that
// first.
std::string seeAlsoParagraph(const std::vector<const char*>& keys) {
    std::string p = "See also: ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The comma goes before each key but the first, so none is left hanging before the final
        // full stop.
        if (i > 0)
            p += ", ";
        // The quotes mark where a key starts and ends, since keys contain blanks and may contain
        // brackets or slashes.
        p += "'";
        p += keys[i];
        p += "'";
    }
    return p + ".";
}

}  // namespace

// Compares each entry in turn, so if two entries had the same key the first would win. The pointer
// leads into the static catalogue and stays valid while the program runs; callers must not delete
// it. An alias is returned as it stands, not resolved, so its paragraphs may be empty.
const Topic* findTopic(const std::string& key) {
    for (const Topic& t : catalogue())
        if (key == t.key)
            return &t;
    return nullptr;
}

// Looks the key up, resolves an alias, then joins the paragraphs. For "Setting the Alarm" the
// first lookup finds an entry whose aliasOf is "Alarm Clock", and the second lookup supplies the
// entry whose text is returned.
std::string topicText(const std::string& key) {
    const Topic* topic = findTopic(key);
    // Follows one step only, so an alias must name an entry that has its own text. An alias that
    // pointed at another alias would yield that entry's empty paragraphs. The paragraphs and
    // see-also keys of the alias itself are not read.
    if (topic && topic->aliasOf)
        topic = findTopic(topic->aliasOf);
    // Reached with null either because the key is unknown or because an alias names a key that is
    // not in the catalogue. Both give an empty text, which helpBoxText turns into the
    // not-available words.
    if (!topic)
        return {};
    // Copied into strings of its own so that the generated paragraph can be added at the end
    // without touching the shared catalogue.
    std::vector<std::string> paragraphs(topic->paragraphs.begin(), topic->paragraphs.end());
    // Added as an ordinary last paragraph, so the loop below puts the same separator before it as
    // before the others. Topics with no see-also keys end with their own last paragraph.
    if (!topic->seeAlso.empty())
        paragraphs.push_back(seeAlsoParagraph(topic->seeAlso));
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // Separators go between paragraphs only, so the result neither starts nor ends with one.
        // "Minimizing the Clock Window" has four paragraphs and a see-also list: five pieces, four
        // separators.
        if (i > 0)
            text += kParagraphSeparator;
        text += paragraphs[i];
    }
    return text;
}

// The result is never empty, whatever the key: even an unknown one gives the separators and the
// fallback words. The leading separator is added here and not in topicText, so callers of
// topicText get the text without the blank space at the top.
std::string helpBoxText(const std::string& key) {
    std::string text = topicText(key);
    // Replaces the whole text, so a text of one to four characters is dropped, not shown beside
    // the fallback words.
    if (text.size() < kShortestText)
        text = std::string(kParagraphSeparator) + kParagraphSeparator + kNotAvailableWords;
    return kParagraphSeparator + text;
}

// Starts with the same separator as helpBoxText, so the prompt begins at the same height in the
// box as a topic's first paragraph.
std::string noTopicText() {
    return std::string(kParagraphSeparator) + kNoTopicYet;
}

// Collects the keys of the entries marked as listed, aliases included, so one text can appear in
// the list under several titles. The strings are copies with their original capitals and can be
// passed back to findTopic unchanged.
std::vector<std::string> topicListKeys() {
    std::vector<std::string> keys;
    for (const Topic& t : catalogue())
        if (t.listed)
            keys.emplace_back(t.key);
    // Stable, so keys that differ only in case would keep their catalogue order instead of an
    // arbitrary one.
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        // Lower case is used for the comparison only. A plain comparison puts capitals before
        // small letters, so "DST Info File" would come before "Daylight Map"; folded, "da" sorts
        // before "ds" and the order is the one a reader expects.
        return lowerCase(a) < lowerCase(b);
    });
    return keys;
}

}  // namespace zarv::help
