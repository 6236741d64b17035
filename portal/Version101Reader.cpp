#include "portal/Version101Reader.h"

#include <string>

#include "app/AppState.h"
#include "app/ErrorReports.h"
#include "app/Notices.h"
#include "app/SettingsFile.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "portal/TextFile.h"

namespace kiv {
namespace {

// Section names of these files are fields, so a title cut at a comma shows up here as a name.
void ReadSections(AppState& state, TextReader& reader, int version) {
    PortalDocument& doc = state.Document;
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
            if (!ReadSettingsSection(state, reader)) throw ReadFailure{};  // ErrorDetail is set
        } else if (!section.empty()) {
            // Sections this version did not have fail the read rather than being skipped:
            // nothing of the old portal is dropped without the user being told.
            FailContent(doc, "Unknown section: " + section);
        }
    }
}

}  // namespace

bool ReadVersion101Portal(AppState& state, TextReader& reader, int version, Notices& notices) {
    state.SoundOn = true;
    ResetToDefaults(state.Document);
    try {
        ReadSections(state, reader, version);
        return true;
    } catch (const ReadFailure& failure) {
        const std::string& detail =
            failure.pendingError.empty() ? state.Document.ErrorDetail : failure.pendingError;
        notices.ShowWarning(std::string(heading::ReadingV101) + CRLF + detail);
        return false;
    }
}

}  // namespace kiv
