// The help topics: a fixed catalogue of titled texts held in the program, how a topic's
// text is put together, and the fixed texts of the help windows. Plain C++.
#pragma once

#include <string>
#include <vector>

#include "core/translatable.h"

namespace zarv::help {

// Carriage return, line feed, carriage return, line feed: one empty line between
// paragraphs.
inline constexpr const char* kParagraphSeparator = "\r\n\r\n";

// The topic the program opens at its very first start; not in the topic list.
inline constexpr const char* kGettingStartedKey = "ZARV 2000 - Getting Started";
inline constexpr const char* kContactKey = "Contact Information";

// Ten blanks, then the words.
inline constexpr const char* kNotAvailableWords = "          TOPIC NOT AVAILABLE";
inline constexpr const char* kNoTopicYet = "Please choose a help topic";
inline constexpr const char* kTopicListInstruction = ZARV_TRANSLATE_NOOP(
    "zarv", "Select a topic from the list then either double-click or click once then click OK.");

struct Topic {
    const char* key;      // the title; matched exactly, case and all
    const char* aliasOf;  // key of the topic whose text this one shows, or nullptr
    bool listed;          // shown in the topic list
    std::vector<const char*> paragraphs;
    std::vector<const char*> seeAlso;  // keys named by the closing "See also:" paragraph
};

// Every key, in the order of the topic list (the getting-started key last).
const std::vector<Topic>& catalogue();

// The entry for `key` (exact, case-sensitive match), or nullptr.
const Topic* findTopic(const std::string& key);

// The topic's own text: its paragraphs and its "See also:" paragraph joined by the
// separator. An alias gives its target's text. Empty for an unknown key.
std::string topicText(const std::string& key);

// What the help text box receives for `key`: the separator, then the topic text, or,
// for an unknown key or a text shorter than 5 characters, two more separators and the
// not-available words.
std::string helpBoxText(const std::string& key);

// What the help text box shows before any topic is chosen.
std::string noTopicText();

// The keys of the topic list, sorted alphabetically without regard to case.
std::vector<std::string> topicListKeys();

}  // namespace zarv::help
