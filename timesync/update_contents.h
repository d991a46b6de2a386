// What the update server sent, judged before anything is stored or shown. Between the
// user and the server may stand a hotel's login page, a proxy or someone on the café's
// network: a reply that is a web page, compressed or binary data is not the file asked
// for, and the user is told what came instead.
#pragma once

#include <string>
#include <vector>

#include "core/translatable.h"

namespace zarv {

// The files the update server serves.
enum class UpdateFile {
    DstText,      // dst.txt: the daylight-saving list the DST viewer shows
    Newsflash,    // flash2.txt, shown in the system time window
    Heading,      // head2.txt, the newsletter's heading
    NewsBody,     // news2.txt, the newsletter's text
    Picture,      // picc2.gif, the newsletter's picture
    ProgramFile,  // new.ex and self.ex, kept for the user to install
};

// What a reply's bytes look like.
enum class BodyLooks {
    Nothing,      // no bytes, or only blanks and line ends
    WebPage,      // markup, or declared text/html
    Compressed,   // gzip, zip, bzip2, xz or zstd data
    Binary,       // control characters or NUL bytes: no text
    ForeignText,  // neither UTF-8 nor the program's code page
    Text,
};

// `contentType` is the reply's Content-Type header, empty when it had none.
BodyLooks bodyLooks(const std::string& body, const std::string& contentType);

struct ContentVerdict {
    bool accepted = false;
    // Why not, as a sentence for the user naming what came instead: "The server sent a
    // web page, not the DST file: are you behind a login page?"
    std::string refusal;
};

// Whether `body` may be stored or shown as `file`. Texts must be text of the program's
// code page (or UTF-8) without markup; the DST text besides is longer than
// `shortestDstText` characters (a shorter one is an error page). An empty
// newsflash or newsletter part is accepted: it means there is none today. A picture and a
// program file are judged here only by their look; whether a picture decodes and whether
// a program file is signed is for the caller.
ContentVerdict checkUpdateContent(UpdateFile file, const std::string& body,
                                  const std::string& contentType,
                                  std::size_t shortestDstText = 500);

// The refusal for `file` when the body looked like `looks` (for a picture that does not
// decode or a file whose signature fails, say).
std::string refusalSentence(UpdateFile file, BodyLooks looks);

// The refusals' patterns (%1: the file's name) and the files' names, for a window to find
// them again in the user's language (forms::trComposed).
inline constexpr const char* kSentNothing =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent an empty reply, not %1.");
inline constexpr const char* kSentWebPage =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent a web page, not %1: are you behind a login page?");
inline constexpr const char* kSentCompressed =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent compressed data, not %1.");
inline constexpr const char* kSentNoPicture =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent data that is no picture, not %1.");
inline constexpr const char* kSentBinary =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent binary data, not %1.");
inline constexpr const char* kSentForeignText =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent text in an unknown code, not %1.");
inline constexpr const char* kSentShortText =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent a text too short to be %1.");
inline constexpr const char* kSentOtherText =
    ZARV_TRANSLATE_NOOP("zarv", "The server sent a text that is not %1.");
inline const std::vector<const char*> kRefusalTexts = {
    kSentWebPage, kSentNothing,     kSentCompressed, kSentNoPicture,
    kSentBinary,  kSentForeignText, kSentShortText,  kSentOtherText};

// What `file` is called in a sentence: "the DST file".
std::string updateFileName(UpdateFile file);

// `sentence` cut at blanks into lines of at most `width` characters for the status list
// (a longer word stands alone on its line).
std::vector<std::string> statusLines(const std::string& sentence, std::size_t width = 34);

}  // namespace zarv
