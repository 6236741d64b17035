#pragma once

namespace kiv {

class Notices;
class TextReader;
struct AppState;

// The first line of a version 1.01 settings file, which holds a whole portal.
inline constexpr int Version101 = 723;

// Loads the portal that a version 1.01 settings file holds, from the reader positioned after
// its first line. Sets SoundOn from the file. On failure shows "Error reading V1.01 portal file"
// with the detail and returns false.
bool ReadVersion101Portal(AppState& state, TextReader& reader, int version, Notices& notices);

}  // namespace kiv
