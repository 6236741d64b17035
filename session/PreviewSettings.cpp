/*
 * Keeps the preview window's settings as KEY=value lines. The reader takes known keys wherever
 * they stand and never checks the section header. The writer always writes the header and all
 * seven keys.
 */
#include "session/PreviewSettings.h"

#include <string_view>

#include "base/TextFile.h"

namespace kiv {
namespace {

constexpr std::string_view Section = "[PREVIEW]";

// Keys match exactly and are case-sensitive. Any nonzero number turns a flag on, and an unknown
// key is skipped.
void ReadSetting(PreviewSettings& settings, std::string_view key, std::string_view value) {
    try {
        if (key == "OPEN") settings.Open = ParseInt32(value) != 0;
        else if (key == "PHONE") settings.Phone = ParseInt32(value) != 0;
        else if (key == "DARK") settings.Dark = ParseInt32(value) != 0;
        else if (key == "LEFT") settings.Left = ParseInt32(value);
        else if (key == "TOP") settings.Top = ParseInt32(value);
        else if (key == "WIDTH") settings.Width = ParseInt32(value);
        else if (key == "HEIGHT") settings.Height = ParseInt32(value);
    } catch (const ReadFailure&) {
        // not a number: the default stays
    }
}

}  // namespace

PreviewSettings ReadPreviewSettings(const std::filesystem::path& path) {
    PreviewSettings settings;
    TextReader reader;
    std::string error;
    if (!reader.Open(path, error)) return settings;
    while (!reader.AtEnd()) {
        const std::string line = reader.ReadLine();
        const size_t equals = line.find('=');
        // A line without "=" is skipped, and so is the "[PREVIEW]" header.
        if (equals == std::string::npos) continue;
        const std::string_view text(line);
        // Only the key is trimmed of blanks; the value goes to ParseInt32 as it stands.
        ReadSetting(settings, TrimBlanks(text.substr(0, equals)), text.substr(equals + 1));
    }
    // A size that is not positive clears both, marking the window as never placed. For example,
    // WIDTH=800 with HEIGHT=-5 gives 0 and 0, while Left and Top stay as read.
    if (settings.Width <= 0 || settings.Height <= 0) settings.Width = settings.Height = 0;
    return settings;
}

bool WritePreviewSettings(const PreviewSettings& settings, const std::filesystem::path& path, std::string& error) {
    TextWriter out;
    out.Line(Section);
    out.Line("OPEN=", settings.Open ? "1" : "0");
    out.Line("PHONE=", settings.Phone ? "1" : "0");
    out.Line("DARK=", settings.Dark ? "1" : "0");
    out.Line("LEFT=", std::to_string(settings.Left));
    out.Line("TOP=", std::to_string(settings.Top));
    out.Line("WIDTH=", std::to_string(settings.Width));
    out.Line("HEIGHT=", std::to_string(settings.Height));
    return out.Save(path, TextWriter::Encoding::CodePage, error);
}

}  // namespace kiv
