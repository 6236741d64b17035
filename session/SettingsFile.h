#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kiv {

class Notices;
class TextReader;
struct AppState;

enum SettingsResult : int {
    SettingsRead = 1,
    SettingsConverted = 0,  // a version 1.01 file: its portal is now in the document
    SettingsFailed = -2,
};

// Reads the bytes of kiv.ini: recent files, sound, window placement; a version 1.01 file brings a
// portal. A fault shows "Error reading INI file:" with the file's name and the detail.
int ReadSettingsText(AppState& state, std::string_view text, Notices& notices, std::string_view fileName = {});
// The same for the file at path. A file that cannot be read leaves the defaults, silently: there
// are no settings before the first run ends.
int ReadSettings(AppState& state, const std::filesystem::path& path, Notices& notices);

bool ReadRecentSection(AppState& state, TextReader& reader);

// Writes the 17 lines of the settings file; on failure shows "Error writing portal".
bool WriteSettings(const AppState& state, const std::filesystem::path& path, Notices& notices);

// The file's text as WriteSettings writes it (UTF-8, before encoding).
std::string SettingsFileText(const AppState& state);

}  // namespace kiv
