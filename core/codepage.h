// Texts in files are in Windows-1252; in memory they are UTF-8.
#pragma once

#include <optional>
#include <string>

namespace zarv {

// Decodes Windows-1252 bytes. nullopt where a byte has no character in the code page.
std::optional<std::string> decodeAnsi(const std::string& bytes);

// Decodes Windows-1252 bytes; the five bytes the code page leaves out keep their own
// value (as C1 controls), so any text from outside decodes.
std::string decodeAnsiLoosely(const std::string& bytes);

// Encodes UTF-8 text; characters the code page lacks become '?'.
std::string encodeAnsi(const std::string& utf8);

// Number of characters (code points) of a UTF-8 text.
std::size_t utf8Length(const std::string& utf8);

// The first `count` characters of a UTF-8 text.
std::string utf8Left(const std::string& utf8, std::size_t count);

}  // namespace zarv
