#include "session/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "portal/FileSafeText.h"
#include "portal/Version101Reader.h"
#include "session/AppState.h"

namespace kiv {
namespace {

constexpr int SettingsVersion = 724;

// A number as the settings file holds it: its sign (a blank or "-"), the digits, one blank.
std::string SignedNumberLine(int64_t number) {
    return (number < 0 ? "-" : " ") + std::to_string(std::llabs(number)) + " ";
}

void ReadWindowSection(WindowPlacement& placement, TextReader& reader) {
    placement.Width = reader.ReadFieldInt32();
    placement.Height = reader.ReadFieldInt32();
    placement.State = reader.ReadFieldInt16();
    placement.Left = reader.ReadFieldInt32();
    placement.Top = reader.ReadFieldInt32();
}

// The recent entries, one a line, then empty lines up to the count. A path with a line break
// (which a Linux file name may hold) cannot be carried by a line: that entry is left out and
// the later ones move up, as the list reads them back.
void WriteRecentSection(const MRUlist& recent, TextWriter& w) {
    int written = 0;
    for (int entry = 1; entry <= recent.Count(); ++entry) {
        const std::string path = recent.Page(entry);
        if (path.empty() || !IsSingleLine(path)) continue;
        w.Line(path);
        ++written;
    }
    for (; written < recent.Count(); ++written) w.Line();
}

// Reads the sections of a current settings file; false with ErrorDetail set on a fault of content.
bool ReadSections(AppState& state, TextReader& reader) {
    while (!reader.AtEnd()) {
        const std::string section = reader.ReadFieldText();
        if (section == "[RECENT]") {
            if (!ReadRecentSection(state, reader)) return false;
        } else if (section == "[SETTINGS]") {
            if (!ReadSoundSection(state.SoundOn, state.Document.ErrorDetail, reader)) return false;
        } else if (section == "[WINDOW]") {
            ReadWindowSection(state.Placement, reader);
        } else if (!section.empty()) {
            state.Document.ErrorDetail = "Unknown section: " + section;
            return false;
        }
    }
    return true;
}

// Reads the open file; returns the result of ReadSettings, or throws ReadFailure.
int ReadOpenFile(AppState& state, TextReader& reader, Notices& notices) {
    const int version = VersionOfLine(reader.ReadLine());
    if (version == Version101) {
        return ReadVersion101Portal(state.Document, state.SoundOn, reader, version, notices) ? SettingsConverted
                                                                                             : SettingsFailed;
    }
    if (version != SettingsVersion) {
        state.Document.ErrorDetail = "Wrong file type";
        return SettingsFailed;
    }
    return ReadSections(state, reader) ? SettingsRead : SettingsFailed;
}

void ResetSettings(AppState& state) {
    state.SoundOn = true;
    state.Placement = WindowPlacement{};
    // A version 1.01 file refills these.
    state.Document.Buttons.Clear();
    state.Document.Links.Clear();
    state.Document.TextLines.Clear();
    state.Document.Layout.Clear();
}

}  // namespace

int ReadSettingsText(AppState& state, std::string_view text, Notices& notices, std::string_view fileName) {
    ResetSettings(state);
    std::string error;
    try {
        TextReader reader(text);
        const int result = ReadOpenFile(state, reader, notices);
        if (result != SettingsFailed) return result;
    } catch (const ReadFailure& failure) {
        error = failure.pendingError;
    }
    notices.ShowWarning(ReaderReport(heading::ReadingIni, fileName, error, state.Document.ErrorDetail));
    return SettingsFailed;
}

int ReadSettings(AppState& state, const std::filesystem::path& path, Notices& notices) {
    std::string bytes;
    std::string error;
    if (ReadFileBytes(path, bytes, error)) return ReadSettingsText(state, bytes, notices, path.string());
    ResetSettings(state);
    return SettingsFailed;
}

bool ReadRecentSection(AppState& state, TextReader& reader) {
    for (int entry = 1; entry <= state.RecentFiles.Count(); ++entry) {
        if (reader.AtEnd()) return false;
        state.RecentFiles.Add(reader.ReadLine());
    }
    return true;
}

namespace {

TextWriter SettingsWriter(const AppState& state) {
    TextWriter w;
    w.Line(std::to_string(SettingsVersion));
    w.Line("[RECENT]");
    WriteRecentSection(state.RecentFiles, w);
    w.Line();
    w.Line("[SETTINGS]");
    w.Line(state.SoundOn ? "SOUND=ON" : "SOUND=OFF");
    w.Line();
    w.Line("[WINDOW]");
    const WindowPlacement& p = state.Placement;
    for (const int64_t number :
         {int64_t{p.Width}, int64_t{p.Height}, int64_t{p.State}, int64_t{p.Left}, int64_t{p.Top}})
        w.Line(SignedNumberLine(number));
    w.Line();

    return w;
}

}  // namespace

std::string SettingsFileText(const AppState& state) { return SettingsWriter(state).Text(); }

bool WriteSettings(const AppState& state, const std::filesystem::path& path, Notices& notices) {
    return SaveWithReport(SettingsWriter(state), path, TextWriter::Encoding::CodePage, heading::WritingPortal, notices);
}

}  // namespace kiv
