#pragma once

#include <string>

namespace kiv {

class Notices;

// The part after the last "/"; empty when the text holds no "/".
std::string FileNamePart(const std::string& text);

// Replaces an extension of up to three characters, or appends one: "portal.kiv" gives
// "portal.htm", "page.html" gives "page.html.htm", "x.y/p" gives "x.y/p.htm".
std::string ChangeExtension(const std::string& path, const std::string& extension);

// The page written beside a portal file.
std::string HtmlPathFor(const std::string& path);

// Whether writing one would write over the other: the same name, or two names of one file.
bool SameFile(const std::string& a, const std::string& b);

// Empty when a portal may be kept at the path; otherwise the report that its page would be
// written over the portal file itself (a name ending in ".htm", or two names of one file).
std::string SamePageReport(const std::string& path);

// Shows SamePageReport's report, if any, before anything is written; true when it did.
bool RefusesPortalPath(const std::string& path, Notices& notices);

// The main window's caption for a file: its name, or the whole text when it has no folder.
std::string WindowCaptionFor(const std::string& theTitle);

}  // namespace kiv
