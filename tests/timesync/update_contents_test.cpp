/*
 * Checks the judgement passed on a downloaded body before it is used as an update. bodyLooks()
 * sorts raw bytes and the declared content type into a kind; checkUpdateContent() judges a body
 * for one wanted file and answers with acceptance or a sentence for the user; statusLines() cuts
 * such a sentence to the width of the status list. The cases are tables of inputs and expected
 * answers, and the longer bodies come from small builders that give the same bytes on each run.
 */
#include "timesync/update_contents.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zarv {
namespace {

const std::string kLoginPage =
    "<!DOCTYPE html><html><head><title>Hotel Wi-Fi</title></head><body><form>Room number "
    "<input name=room></form></body></html>";

std::string randomBytes(std::size_t n) {
    // The fixed seed gives the same bytes on each run and platform, as the standard defines this
    // generator's output, so a row cannot fail by chance. A shorter call returns the start of a
    // longer one.
    std::mt19937 generator(37);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::string dstRules(std::size_t atLeast) {
    std::string text;
    // Whole records are added until the length is reached, so the text can be longer than asked
    // but never ends in the middle of a line.
    while (text.size() < atLeast)
        text += "Z\xC3\xBCrich, Switzerland = GMT +1\nDST begins last Sun. in Mar. 02:00.\n";
    return text;
}

TEST(UpdateContents, WhatABodyLooksLike) {
    const struct {
        const char* name;
        // Bodies that hold NUL bytes are built with an explicit length: from the bare literal,
        // "Clocks\0go back" would stop after six characters and the row would test plain text.
        std::string body;
        const char* contentType;
        // 0xFC and 0x80 have characters in Windows-1252, so such a body still counts as text. 0x81
        // has none there and is not UTF-8 by itself, which leaves ForeignText.
        BodyLooks looks;
    } cases[] = {
        {"empty", "", "", BodyLooks::Nothing},
        {"blanks and line ends", " \r\n\t\n", "", BodyLooks::Nothing},
        {"a login page", kLoginPage, "", BodyLooks::WebPage},
        {"markup after blank lines", "\r\n\r\n  <html>", "", BodyLooks::WebPage},
        {"markup after a byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>", "",
         BodyLooks::WebPage},
        {"text declared a web page", "Clocks go back", "text/html; charset=utf-8",
         BodyLooks::WebPage},
        {"declared in capitals", "Clocks go back", " Text/HTML", BodyLooks::WebPage},
        {"declared XHTML", "Clocks go back", "application/xhtml+xml", BodyLooks::WebPage},
        {"gzip", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00", 8) + "xyz", "",
         BodyLooks::Compressed},
        {"zip", "PK\x03\x04rest", "", BodyLooks::Compressed},
        {"random bytes", randomBytes(30000), "", BodyLooks::Binary},
        {"a NUL in text", std::string("Clocks\0go back", 14), "", BodyLooks::Binary},
        {"an escape in text", "Clocks \x1B[1mgo back", "", BodyLooks::Binary},
        {"text with markup inside", "Clocks go back on <b>Sunday</b>.", "", BodyLooks::Text},
        {"plain text declared plain", "Clocks go back", "text/plain", BodyLooks::Text},
        {"Windows-1252 text", "Z\xFCrich \x80 5", "", BodyLooks::Text},
        {"UTF-8 text", "Z\xC3\xBCrich", "", BodyLooks::Text},
        {"tabs, form feeds, CR LF", "a\tb\x0C\r\nc", "", BodyLooks::Text},
        {"a byte no code page has, not UTF-8", "Z\x81rich", "", BodyLooks::ForeignText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bodyLooks(c.body, c.contentType), c.looks);
    }
}

TEST(UpdateContents, EachFileTakesOnlyItsKindOfBody) {
    const std::string gzip = std::string("\x1F\x8B\x08\x00", 4) + randomBytes(200);
    // Thirteen bytes, given as a length because the eighth is already a NUL.
    const std::string gif("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13);
    const struct {
        const char* name;
        // The files differ in what they refuse: binary data is right for a picture or a program
        // file and wrong for a text. In this table only the DST text shows a length limit, 501
        // characters passing and 500 not, and its login page is padded with 2000 blanks so that
        // the refusal cannot come from the length.
        UpdateFile file;
        std::string body;
        bool accepted;
        const char* refusal;
    } cases[] = {
        {"DST rules", UpdateFile::DstText, dstRules(600), true, ""},
        {"DST of 501 characters", UpdateFile::DstText, std::string(501, 'x'), true, ""},
        {"DST of 500 characters", UpdateFile::DstText, std::string(500, 'x'), false,
         "The server sent a text too short to be the DST file."},
        {"DST: a login page", UpdateFile::DstText, kLoginPage + std::string(2000, ' '), false,
         "The server sent a web page, not the DST file: are you behind a login page?"},
        {"DST: random bytes", UpdateFile::DstText, randomBytes(30000), false,
         "The server sent binary data, not the DST file."},
        {"DST: raw gzip", UpdateFile::DstText, gzip, false,
         "The server sent compressed data, not the DST file."},
        {"DST: empty", UpdateFile::DstText, "", false,
         "The server sent an empty reply, not the DST file."},
        {"newsflash", UpdateFile::Newsflash, "Clocks go back on Sunday.", true, ""},
        {"no newsflash today", UpdateFile::Newsflash, "", true, ""},
        {"newsflash: a login page", UpdateFile::Newsflash, kLoginPage, false,
         "The server sent a web page, not the newsflash: are you behind a login page?"},
        {"newsflash: random bytes", UpdateFile::Newsflash, randomBytes(300), false,
         "The server sent binary data, not the newsflash."},
        {"heading: gzip", UpdateFile::Heading, gzip, false,
         "The server sent compressed data, not the newsletter."},
        {"body", UpdateFile::NewsBody, "There is free space for ZARV 5.", true, ""},
        {"no body today", UpdateFile::NewsBody, "", true, ""},
        {"picture", UpdateFile::Picture, gif, true, ""},
        {"picture: a login page", UpdateFile::Picture, kLoginPage, false,
         "The server sent a web page, not the newsletter picture: are you behind a login "
         "page?"},
        {"picture: empty", UpdateFile::Picture, "", false,
         "The server sent an empty reply, not the newsletter picture."},
        {"program file", UpdateFile::ProgramFile, "MZ" + randomBytes(100), true, ""},
        {"program file: a login page", UpdateFile::ProgramFile, kLoginPage, false,
         "The server sent a web page, not the program file: are you behind a login page?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentVerdict v = checkUpdateContent(c.file, c.body, "");
        EXPECT_EQ(v.accepted, c.accepted);
        EXPECT_EQ(v.refusal, c.refusal);
    }
}

TEST(UpdateContents, ATextDeclaredAWebPageIsRefused) {
    // At least 600 characters clear the length limit and the same text passes as text/plain, so
    // the declared type alone causes the refusal.
    const ContentVerdict v =
        checkUpdateContent(UpdateFile::DstText, dstRules(600), "text/html; charset=utf-8");
    EXPECT_FALSE(v.accepted);
    EXPECT_NE(v.refusal.find("web page"), std::string::npos);
    EXPECT_TRUE(checkUpdateContent(UpdateFile::DstText, dstRules(600), "text/plain").accepted);
}

// A line takes words while they fit: the first holds 31 characters and would reach 35 with "the",
// so the default width lies between.
TEST(UpdateContents, SentencesAreCutAtBlanksForTheStatusList) {
    EXPECT_EQ(statusLines("The server sent a web page, not the DST file: are you behind a "
                          "login page?"),
              (std::vector<std::string>{"The server sent a web page, not",
                                        "the DST file: are you behind a", "login page?"}));
    EXPECT_EQ(statusLines("", 28), std::vector<std::string>{});
    // Exactly the width fits; a word longer than a line stands alone.
    EXPECT_EQ(statusLines("abcd efgh", 9), (std::vector<std::string>{"abcd efgh"}));
    // One character more than the row above makes ten against a width of nine, so the blank
    // becomes a line end and is dropped.
    EXPECT_EQ(statusLines("abcd efghi", 9), (std::vector<std::string>{"abcd", "efghi"}));
    EXPECT_EQ(statusLines("a 0123456789 b", 5),
              (std::vector<std::string>{"a", "0123456789", "b"}));
    // Characters, not bytes.
    EXPECT_EQ(statusLines("\xC3\xBC\xC3\xBC\xC3\xBC \xC3\xBC", 5),
              (std::vector<std::string>{"\xC3\xBC\xC3\xBC\xC3\xBC \xC3\xBC"}));
}

}  // namespace
}  // namespace zarv
