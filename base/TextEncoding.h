#pragma once

#include <string>
#include <string_view>

namespace kiv {

// The 8-bit text files (portal, library, settings, export) are Windows-1252, the code page of
// the files that exist. A file with non-ASCII bytes that is valid UTF-8 is taken as UTF-8, so a
// file written by us in UTF-8 (or edited with Linux tools) reads back unchanged.
std::string DecodeTextFile(std::string_view bytes);

// Windows-1252 when every character fits and the bytes do not themselves form UTF-8 (which the
// reader would take as UTF-8), otherwise the whole text stays UTF-8 (no BOM): DecodeTextFile
// gives back the text. The input must be valid UTF-8.
std::string EncodeTextFile(std::string_view utf8);

bool IsValidUtf8(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t codePoint);
bool IsAscii(std::string_view text);

}  // namespace kiv
