#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kiv {

// What the preview window remembers between runs, in a file of its own beside kiv.ini (whose
// reader refuses sections and keys it does not know).
struct PreviewSettings {
    bool Open = false;   // the preview was showing when the program ended
    bool Phone = false;  // the phone's width rather than the window's
    bool Dark = false;   // the page as a browser set to dark mode shows it
    int32_t Left = 0;    // the window's outer bounds (frame included) in pixels; Width 0: never placed
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const PreviewSettings&) const = default;
};

inline constexpr const char* PreviewSettingsName = "preview.ini";

// Reads the file. A missing or unreadable file, or a line it does not know, leaves the defaults
// for what it would have set: this file never stops the program.
PreviewSettings ReadPreviewSettings(const std::filesystem::path& path);

// Writes the file; returns false with the system's description.
bool WritePreviewSettings(const PreviewSettings& settings, const std::filesystem::path& path, std::string& error);

}  // namespace kiv
