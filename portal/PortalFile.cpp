#include "portal/PortalFile.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/AtomicFile.h"
#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "portal/FileSafeText.h"
#include "portal/IconStore.h"
#include "portal/ModernSettings.h"
#include "portal/NewPortal.h"
#include "portal/Version101Reader.h"

namespace kiv {
namespace {

constexpr int PortalVersion = 725;
// A label code is stored as this number line followed by the label's text.
constexpr int32_t LabelLineCode = LabelCode(0);

void ReadFontsSection(PortalDocument& doc, TextReader& reader) {
    for (Font& font : doc.Fonts) {
        font.Face = reader.ReadFieldText();
        font.Size = reader.ReadFieldInt16();
        font.Bold = reader.ReadFieldBool();
        font.Italic = reader.ReadFieldBool();
    }
    // Older files name the custom face here; ours leave the line empty and name it in [SETTINGS].
    doc.CustomFont = reader.ReadFieldText();
}

void ReadSettingsSection(PortalDocument& doc, TextReader& reader) {
    while (!reader.AtEnd()) {
        const std::string setting(TrimBlanks(reader.ReadFieldText()));
        if (setting.empty()) return;
        ApplySetting(doc, setting);
    }
}

void ReadSections(PortalDocument& doc, TextReader& reader) {
    if (VersionOfLine(reader.ReadLine()) != PortalVersion) FailContent(doc, "Wrong file type");
    while (!reader.AtEnd()) {
        const std::string line = reader.ReadLine();
        if (line == "[TITLE]") {
            doc.Title = reader.ReadLine();
        } else if (line == "[FOOTER]") {
            doc.FooterLinkText = reader.ReadLine();
            doc.FooterLinkUrl = reader.ReadLine();
            doc.FooterText = reader.ReadTextBlock();
        } else if (line == "[BUTTON]") {
            ReadButtonSection(doc, reader);
        } else if (line == "[LINKS]") {
            ReadLinksSection(doc, reader);
        } else if (line == "[LAYOUT]") {
            ReadLayoutSection(doc, reader);
        } else if (line == "[COLORS]") {
            ReadColorsSection(doc, reader, PortalVersion);
        } else if (line == "[FONTS]") {
            ReadFontsSection(doc, reader);
        } else if (line == "[SETTINGS]") {
            ReadSettingsSection(doc, reader);
        } else if (!line.empty()) {
            FailContent(doc, "Unknown section: " + line);
        }
    }
}

// What the writer cannot carry it mends, so that the file reads back whole and writing it
// again gives the same bytes: a line break in a one-line text becomes a blank, empty lines
// leave a block of lines (an empty line ends it), and an empty text where an empty line would
// end a section goes out as one blank.
// Nearly every text is already fit to be written: it goes out without a mended copy.
void WriteOneLine(TextWriter& w, const std::string& text) {
    if (IsSingleLine(text)) w.Line(text);
    else w.Line(SingleLine(text));
}

void WriteBlock(TextWriter& w, const std::string& text) {
    if (IsBlockWithoutEmptyLines(text)) w.Line(text);
    else w.Line(WithoutEmptyLines(text));
}

void WriteLineOrBlank(TextWriter& w, const std::string& text) {
    if (text.empty()) w.Line(" ");
    else WriteOneLine(w, text);
}

// A face is read as a quoted field, which cannot hold a double quote: those are left out.
std::string FaceText(std::string_view face) {
    std::string text = SingleLine(face);
    std::erase(text, '"');
    return text;
}

// The CUSTOM1 setting is read as one field and trimmed: blanks at its end cannot be carried,
// and a face list with a comma ("Georgia, serif") goes out in double quotes.
std::string CustomFontSetting(std::string_view face) {
    const std::string setting = "CUSTOM1=" + std::string(TrimBlanks(FaceText(face)));
    return setting.find(',') == std::string::npos ? setting : QuotedField(setting);
}

void WriteLayout(const PortalDocument& doc, TextWriter& writer) {
    int labels = 0;
    for (const int32_t code : doc.Layout) {
        const std::string* label =
            KindOfCode(code) == CodeKind::Label ? doc.TextLines.Find(IndexOfCode(code)) : nullptr;
        if (label) {
            // Every label line reads back as a text line of its own, and the table holds 100.
            if (++labels > MaxTextLines) continue;
            writer.NumberLine(LabelLineCode);
            WriteOneLine(writer, *label);  // read whole, even when empty
        } else if (code != LabelLineCode) {
            // A label code without its text (a hand-made file) keeps its number, so it reads
            // back as the same code instead of turning into a label of some other text. The
            // bare label marker itself (left by a read that failed after it) would take the
            // next line for its text: it is left out.
            writer.NumberLine(code);
        }
    }
}

TextWriter PortalFileWriter(const PortalDocument& doc) {
    TextWriter w;
    w.Line(std::to_string(PortalVersion));

    w.Line("[TITLE]");
    WriteOneLine(w, doc.Title);
    w.Line();

    w.Line("[FOOTER]");
    WriteOneLine(w, doc.FooterLinkText);
    WriteOneLine(w, doc.FooterLinkUrl);
    WriteBlock(w, doc.FooterText);
    w.Line();

    for (const Button& button : doc.Buttons) {
        w.Line("[BUTTON]");
        WriteOneLine(w, button.Description);
        WriteOneLine(w, button.DefaultInput);
        WriteBlock(w, button.FormHtml);
        w.Line();
    }

    w.Line("[LINKS]");
    for (const Link& link : doc.Links) {
        WriteLineOrBlank(w, link.Description);  // an empty line ends the links
        WriteOneLine(w, link.Url);
    }
    w.Line();

    w.Line("[LAYOUT]");
    WriteOneLine(w, doc.LayoutHeader);
    WriteLayout(doc, w);
    w.Line();

    w.Line("[COLORS]");
    for (const Color& color : doc.Colors)
        w.Line(std::to_string(color.Red) + "," + std::to_string(color.Green) + "," + std::to_string(color.Blue));
    w.Line();

    w.Line("[FONTS]");
    for (const Font& font : doc.Fonts)
        w.Line(QuotedField(FaceText(font.Face)) + "," + std::to_string(font.Size) + "," + BoolField(font.Bold) + "," +
               BoolField(font.Italic));
    w.Line();  // where older files named the custom face

    w.Line("[SETTINGS]");
    w.Line(CustomFontSetting(doc.CustomFont));
    w.Line("LINKSTYLE=" + std::to_string(doc.LinkStyle));
    w.Line(doc.EqualColumns ? "EQUALCOLUMNS=TRUE" : "EQUALCOLUMNS=FALSE");
    WriteModernSettings(doc, w);
    w.Line();
    return w;
}

}  // namespace

void FailContent(PortalDocument& doc, std::string detail) {
    doc.ErrorDetail = std::move(detail);
    throw ReadFailure{};
}

void ReadButtonSection(PortalDocument& doc, TextReader& reader) {
    if (doc.Buttons.IsFull()) FailContent(doc, "Too many buttons");
    // Counted before its lines are read: a file that ends inside it leaves a partial entry.
    Button& button = doc.Buttons.Append();
    button.Description = reader.ReadLine();
    button.DefaultInput = reader.ReadLine();
    button.FormHtml = reader.ReadTextBlock();
}

void ReadLinksSection(PortalDocument& doc, TextReader& reader) {
    while (!reader.AtEnd()) {
        std::string description = reader.ReadLine();
        if (description.empty()) return;
        if (doc.Links.IsFull()) FailContent(doc, "Too many links");
        Link& link = doc.Links.Append({std::move(description), {}});
        link.Url = reader.ReadLine();
    }
}

void ReadLayoutSection(PortalDocument& doc, TextReader& reader) {
    if (reader.AtEnd()) return;
    doc.LayoutHeader = reader.ReadLine();
    while (!reader.AtEnd()) {
        const std::string line = reader.ReadLine();
        if (line.empty()) return;
        const int32_t number = ParseInt32(line);
        if (doc.Layout.IsFull()) FailContent(doc, "Too many codes");
        int32_t& code = doc.Layout.Append(number);
        if (number == LabelLineCode) {
            const int16_t index = doc.AddTextLine(reader.ReadLine());
            if (index < 0) throw ReadFailure{};  // AddTextLine has set ErrorDetail
            code = LabelCode(index);
        }
    }
}

void ReadColorsSection(PortalDocument& doc, TextReader& reader, int version) {
    // Version 1.01 had no hover colour.
    const int slots = version == Version101 ? HoverBackground : ColorSlotCount;
    for (int slot = 0; slot < slots; ++slot) {
        Color& color = doc.Colors[slot];
        color.Red = reader.ReadFieldInt16();
        color.Green = reader.ReadFieldInt16();
        color.Blue = reader.ReadFieldInt16();
    }
}

void ApplySetting(PortalDocument& doc, const std::string& setting) {
    const size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) return;
    const std::string key = ToUpperAscii(setting.substr(0, equals));
    const std::string value = setting.substr(equals + 1);
    if (key == "CUSTOM1") doc.CustomFont = value;
    else if (key == "LINKSTYLE") doc.LinkStyle = ParseInt16(value);
    else if (key == "EQUALCOLUMNS") doc.EqualColumns = value == "TRUE";
    else ApplyModernSetting(doc, key, value);
}

std::string PortalFileText(const PortalDocument& doc) { return PortalFileWriter(doc).Text(); }

bool ReadPortalText(PortalDocument& doc, std::string_view text, Notices& notices, std::string_view fileName) {
    ResetToDefaults(doc);
    try {
        TextReader reader(text);
        ReadSections(doc, reader);
        return true;
    } catch (const ReadFailure& failure) {
        notices.ShowWarning(ReaderReport(heading::ReadingPortal, fileName, failure.pendingError, doc.ErrorDetail));
        return false;
    }
}

bool ReadPortalFile(PortalDocument& doc, const std::filesystem::path& path, Notices& notices) {
    std::string bytes;
    if (!ReadWithReport(path, bytes, heading::ReadingPortal, notices)) {
        ResetToDefaults(doc);
        return false;
    }
    if (!ReadPortalText(doc, bytes, notices, path.string())) return false;
    ReadIconStoreFile(doc.Icons, doc.IconAddresses, path, notices);
    return true;
}

bool StagePortalFile(const PortalDocument& doc, const std::filesystem::path& path, StagedFile& file, Notices& notices) {
    return StageWithReport(PortalFileWriter(doc), file, path, TextWriter::Encoding::CodePage, heading::WritingPortal,
                           notices);
}

bool StagePortalIcons(const PortalDocument& doc, const std::filesystem::path& path, StagedIconStore& store,
                      Notices& notices) {
    return store.Stage(doc.Icons, doc.IconAddresses, SitesOfPortal(doc), path, notices);
}

bool WritePortalFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices) {
    StagedFile portal;
    StagedIconStore icons;
    return StagePortalFile(doc, path, portal, notices) && StagePortalIcons(doc, path, icons, notices) &&
           CommitWithReport(portal, path, heading::WritingPortal, notices) && icons.Commit(notices);
}

}  // namespace kiv
