#include "portal/Version101Reader.h"

#include <string>

#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"

namespace kiv {
namespace {

// Section names of these files are fields, so a title cut at a comma shows up here as a name.
void ReadSections(PortalDocument& doc, bool& soundOn, TextReader& reader, int version) {
    while (!reader.AtEnd()) {
        const std::string section = reader.ReadFieldText();
        if (section == "[TITLE]") {
            doc.Title = reader.ReadFieldText();
        } else if (section == "[FOOTER]") {
            doc.FooterLinkText = reader.ReadFieldText();
            doc.FooterLinkUrl = reader.ReadFieldText();
            doc.FooterText = reader.ReadTextBlock();
        } else if (section == "[BUTTON]") {
            ReadButtonSection(doc, reader);
        } else if (section == "[LINKS]") {
            ReadLinksSection(doc, reader);
        } else if (section == "[LAYOUT]") {
            ReadLayoutSection(doc, reader);
        } else if (section == "[COLORS]") {
            ReadColorsSection(doc, reader, version);
        } else if (section == "[SETTINGS]") {
            if (!ReadSoundSection(soundOn, doc.ErrorDetail, reader)) throw ReadFailure{};  // ErrorDetail is set
        } else if (!section.empty()) {
            // Sections this version did not have fail the read rather than being skipped:
            // nothing of the old portal is dropped without the user being told.
            FailContent(doc, "Unknown section: " + section);
        }
    }
}

}  // namespace

bool ReadSoundSection(bool& soundOn, std::string& errorDetail, TextReader& reader) {
    while (!reader.AtEnd()) {
        const std::string line(TrimBlanks(reader.ReadLine()));
        if (line.empty()) return true;
        if (line == "SOUND=ON") {
            soundOn = true;
        } else if (line == "SOUND=OFF") {
            soundOn = false;
        } else {
            errorDetail = "Unknown setting: " + line;
            return false;
        }
    }
    return true;
}

bool ReadVersion101Portal(PortalDocument& doc, bool& soundOn, TextReader& reader, int version, Notices& notices) {
    soundOn = true;
    ResetToDefaults(doc);
    try {
        ReadSections(doc, soundOn, reader, version);
        return true;
    } catch (const ReadFailure& failure) {
        const std::string& detail = failure.pendingError.empty() ? doc.ErrorDetail : failure.pendingError;
        notices.ShowWarning(std::string(heading::ReadingV101) + CRLF + detail);
        return false;
    }
}

bool ReadVersion101Text(PortalDocument& doc, bool& soundOn, std::string_view text, Notices& notices) {
    TextReader reader(text);
    if (!reader.AtEnd()) reader.ReadLine();
    return ReadVersion101Portal(doc, soundOn, reader, Version101, notices);
}

}  // namespace kiv
