#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "portal/PortalDocument.h"

namespace kiv {

class Notices;
class StagedFile;
class StagedIconStore;
class TextReader;

// Resets the document to the new-portal defaults and fills it from the bytes of a portal file.
// On failure shows "Error reading portal file:" with the file's name and the detail and returns
// false; the document then holds what was read before the failure. PortalChanged is left alone.
bool ReadPortalText(PortalDocument& doc, std::string_view text, Notices& notices, std::string_view fileName = {});
// The same for the file at path; a file that cannot be read fails with the system's description.
// A portal read whole takes its site icons from the store beside it (IconStore.h).
bool ReadPortalFile(PortalDocument& doc, const std::filesystem::path& path, Notices& notices);

// Creates or replaces the file as a whole; on failure shows "Error writing portal" and returns
// false, the file as it was. What the file cannot carry is mended so that it reads back whole.
// The site icons go into the store beside it, committed after the portal.
bool WritePortalFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices);
// The portal file alone, staged beside the target for a later Commit (the save command turns the
// backup over in between and stages the icon store with StagePortalIcons).
bool StagePortalFile(const PortalDocument& doc, const std::filesystem::path& path, StagedFile& file, Notices& notices);

// The portal's icon store, staged beside it: the icons of the sites its entries lead to.
bool StagePortalIcons(const PortalDocument& doc, const std::filesystem::path& path, StagedIconStore& store,
                      Notices& notices);

// The file's text as WritePortalFile writes it (UTF-8, before encoding).
std::string PortalFileText(const PortalDocument& doc);

// Stores the description of a fault of content in ErrorDetail and fails the read.
[[noreturn]] void FailContent(PortalDocument& doc, std::string detail);

// Section readers shared with the version 1.01 reader. They throw ReadFailure; a content fault
// sets doc.ErrorDetail first.
void ReadButtonSection(PortalDocument& doc, TextReader& reader);
void ReadLinksSection(PortalDocument& doc, TextReader& reader);
void ReadLayoutSection(PortalDocument& doc, TextReader& reader);
void ReadColorsSection(PortalDocument& doc, TextReader& reader, int version);

// One "KEY=value" line of the [SETTINGS] section. Throws ReadFailure for a LINKSTYLE that is
// not a number.
void ApplySetting(PortalDocument& doc, const std::string& setting);

}  // namespace kiv
