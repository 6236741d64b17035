#pragma once

#include <filesystem>

namespace kiv {

class Notices;
struct LibraryTables;

// Writes the whole library as a library file that reads back to the same tables: every entry
// with its category prefix, and the categories section when there are categories. On failure
// shows "Error writing library" with the path and the system's description.
bool WriteLibraryFile(const LibraryTables& library, const std::filesystem::path& path, Notices& notices);

}  // namespace kiv
