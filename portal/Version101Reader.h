#pragma once

#include <string>
#include <string_view>

namespace kiv {

class Notices;
class TextReader;
struct PortalDocument;

// The first line of a version 1.01 settings file, which holds a whole portal.
inline constexpr int Version101 = 723;

// Loads the portal that a version 1.01 settings file holds, from the reader positioned after
// its first line. Sets soundOn from the file. On failure shows "Error reading V1.01 portal file"
// with the detail and returns false.
bool ReadVersion101Portal(PortalDocument& doc, bool& soundOn, TextReader& reader, int version, Notices& notices);

// The same from the whole file's text. Its first line is passed over unread: the settings reader
// has chosen this reader by it.
bool ReadVersion101Text(PortalDocument& doc, bool& soundOn, std::string_view text, Notices& notices);

// The [SETTINGS] section that both settings file versions share: "SOUND=ON" or "SOUND=OFF" lines
// up to an empty line. Any other line fails with errorDetail set.
bool ReadSoundSection(bool& soundOn, std::string& errorDetail, TextReader& reader);

}  // namespace kiv
