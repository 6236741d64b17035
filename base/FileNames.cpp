#include "base/FileNames.h"

#include <filesystem>
#include <system_error>

#include "base/Notices.h"
#include "base/TextFile.h"

namespace kiv {
namespace {

// Byte offset where the last `count` characters of a UTF-8 text begin.
size_t StartOfLastCharacters(const std::string& text, int count) {
    size_t pos = text.size();
    while (pos > 0 && count > 0) {
        --pos;
        const auto byte = static_cast<unsigned char>(text[pos]);
        if ((byte & 0xC0) != 0x80) --count;  // not a continuation byte: a character starts here
    }
    return pos;
}

}  // namespace

std::string FileNamePart(const std::string& text) {
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(slash + 1);
}

std::string ChangeExtension(const std::string& path, const std::string& extension) {
    // Only the last four characters are looked at, so a dot in a folder name or in a longer
    // extension is not taken for the start of the extension.
    size_t tail = StartOfLastCharacters(path, 4);
    const size_t slash = path.find('/', tail);
    if (slash != std::string::npos) tail = slash + 1;
    const size_t dot = path.find('.', tail);
    if (dot != std::string::npos) return path.substr(0, dot + 1) + extension;
    return path + "." + extension;
}

std::string HtmlPathFor(const std::string& path) { return ChangeExtension(path, "htm"); }

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ignored;
    return a == b || std::filesystem::equivalent(a, b, ignored);
}

std::string SamePageReport(const std::string& path) {
    const std::string page = HtmlPathFor(path);
    if (!SameFile(path, page)) return {};
    return "Cannot keep a portal in this file:" + std::string(CRLF) + path + CRLF + "Its page (" + page +
           ") would be written over it. Choose a name ending in \".kiv\".";
}

bool RefusesPortalPath(const std::string& path, Notices& notices) {
    const std::string report = SamePageReport(path);
    if (report.empty()) return false;
    notices.ShowWarning(report);
    return true;
}

std::string WindowCaptionFor(const std::string& theTitle) {
    std::string name = FileNamePart(theTitle);
    if (name.empty()) name = theTitle;
    return name + " - " + NoticeTitle;
}

}  // namespace kiv
