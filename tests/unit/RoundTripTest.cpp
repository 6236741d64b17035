// What the writers write, the readers read back whole, and writing that again gives the same
// bytes. Values a file cannot carry are mended in a stated way.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "library/ExportFile.h"
#include "library/LibraryFile.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "session/AppState.h"
#include "session/SettingsFile.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;

// name labels the case through SCOPED_TRACE, edit changes a document reset to its defaults, and
// check looks at the document ThroughPortalFile read back.
struct PortalCase {
    const char* name;
    std::function<void(PortalDocument&)> edit;
    std::function<void(const PortalDocument&)> check;  // on the document read back
};

const PortalCase PortalCases[] = {
    {"an empty link description, as a library line \"[NEWS],\" gives",
     [](PortalDocument& d) {
         // The empty description reads back as one blank, and the link keeps its place before the
         // second one. Links counts from 1.
         d.Links.Append({"", ""});
         d.Links.Append({"After", "https://after.example/"});
     },
     [](const PortalDocument& d) {
         ASSERT_EQ(d.Links.Count(), 2);
         EXPECT_EQ(d.Links[1].Description, " ");
         EXPECT_EQ(d.Links[2].Description, "After");
     }},
    {"line breaks in one-line texts and empty lines in blocks",
     [](PortalDocument& d) {
         // In one-line texts each line break, CRLF included, becomes one blank: "Two\r\nlines"
         // reads back as "Two lines".
         d.Title = "Two\r\nlines";
         // A block loses its empty lines and its trailing break: "Kept\n\nby us\r\n" reads back as
         // "Kept\r\nby us", with CRLF between lines.
         d.FooterText = "Kept\n\nby us\r\n";
         d.Buttons.Append({"Find\rit", "in\nput", "<FORM>\r\n\r\n</FORM>"});
         d.Links.Append({"a\nb", "https://x.example/\r\n"});
         // A layout entry of 500 plus a text line index places that text line. The empty text line
         // reads back as it was.
         d.Layout.Append(500 + d.AddTextLine(""));
     },
     [](const PortalDocument& d) {
         EXPECT_EQ(d.Title, "Two lines");
         EXPECT_EQ(d.FooterText, "Kept\r\nby us");
         EXPECT_EQ(d.Buttons[1], (Button{"Find it", "in put", "<FORM>\r\n</FORM>"}));
         EXPECT_EQ(d.Links[1], (Link{"a b", "https://x.example/ "}));
         EXPECT_EQ(d.TextLines[1], "");
     }},
    {"Windows-1252 text whose bytes read as UTF-8",
     [](PortalDocument& d) { d.Title = "Caf\xC3\x83\xC2\xA9 \xC3\xA2\xE2\x82\xAC\xE2\x80\x9C news"; },
     [](const PortalDocument& d) { EXPECT_EQ(d.Title, "Caf\xC3\x83\xC2\xA9 \xC3\xA2\xE2\x82\xAC\xE2\x80\x9C news"); }},
    {"font faces with a quote, blanks and commas",
     [](PortalDocument& d) {
         // Double quotes are dropped from a face. The face keeps its trailing blank, while the
         // custom font also loses its outer blank.
         d.Fonts[TitleFont].Face = "Ari\"al ";
         d.CustomFont = "Georgia, \"serif\" ";
     },
     [](const PortalDocument& d) {
         EXPECT_EQ(d.Fonts[TitleFont].Face, "Arial ");
         EXPECT_EQ(d.CustomFont, "Georgia, serif");
     }},
    {"more label entries than the text lines can hold",
     [](PortalDocument& d) {
         const int16_t label = d.AddTextLine("Again");
         // One label is placed more often than MaxTextLines allows. The text lines and the layout
         // both read back capped at MaxTextLines.
         for (int i = 0; i < MaxTextLines + 5; ++i) d.Layout.Append(500 + label);
     },
     [](const PortalDocument& d) {
         EXPECT_EQ(d.TextLines.Count(), MaxTextLines);
         EXPECT_EQ(d.Layout.Count(), MaxTextLines);
     }},
};

class RoundTrip : public ::testing::Test {
protected:
    // Writes the document, reads it back without a word, and checks that writing it again
    // gives the same bytes.
    PortalDocument ThroughPortalFile(const PortalDocument& doc) {
        EXPECT_TRUE(WritePortalFile(doc, folder / "a.kiv", notices));
        PortalDocument read;
        EXPECT_TRUE(ReadPortalFile(read, folder / "a.kiv", notices));
        EXPECT_TRUE(WritePortalFile(read, folder / "b.kiv", notices));
        // Equal bytes show that after one pass through the reader there is nothing left to mend.
        EXPECT_EQ(ReadBytes(folder / "b.kiv"), ReadBytes(folder / "a.kiv"));
        // Mending is silent: no case may raise a notice, and the last notice is printed if one
        // does.
        EXPECT_TRUE(notices.messages.empty()) << notices.Last();
        return read;
    }

    TempFolder folder;
    RecordingNotices notices;
};

TEST_F(RoundTrip, PortalFileCarriesOrMendsEveryValue) {
    for (const PortalCase& c : PortalCases) {
        SCOPED_TRACE(c.name);
        PortalDocument doc;
        // Each case starts from fresh defaults, so no edit carries over into the next case.
        ResetToDefaults(doc);
        c.edit(doc);
        c.check(ThroughPortalFile(doc));
    }
}

TEST_F(RoundTrip, ALabelMarkerLeftByAFailedReadIsLeftOut) {
    PortalDocument failed;
    // The fixture ends in a label marker. The read fails, yet it leaves what it had read in the
    // document.
    EXPECT_FALSE(ReadPortalFile(failed, Fixture("portal/label-marker-at-end.kiv"), notices));
    // Cleared so that the empty-notice check in ThroughPortalFile covers only the round trip.
    notices.Clear();
    ASSERT_EQ(failed.Layout[failed.Layout.Count()], 500);
    const PortalDocument read = ThroughPortalFile(failed);
    // The writer leaves out the bare trailing 500 entry, so exactly one layout entry is lost.
    EXPECT_EQ(read.Layout.Count(), failed.Layout.Count() - 1);
}

TEST_F(RoundTrip, ExportReadsBackAsALibrary) {
    PortalDocument doc;
    ResetToDefaults(doc);
    doc.Buttons.Append({"[B]old", "a, b", "<FORM>\r\n\r\n</FORM>"});
    doc.Links.Append({"", "https://empty.example/"});
    doc.Links.Append({"[NEWS]Daily", " https://news.example/"});
    doc.Links.Append({"\"Quoted\", with comma", "https://q.example/"});
    // The export is loaded back with the library reader, so what it writes must be valid library
    // text.
    ASSERT_TRUE(WriteExportFile(doc, folder / "e.zel", notices));
    LibraryTables library;
    std::string detail;
    ASSERT_TRUE(LoadLibraryFile(library, folder / "e.zel", true, detail, notices)) << notices.Last();
    ASSERT_EQ(library.LibraryButtons.Count(), 1);
    EXPECT_EQ(library.LibraryButtons[1].Description, "old");  // a prefix names the category
    EXPECT_EQ(library.LibraryButtons[1].Category, "B");
    EXPECT_EQ(library.LibraryButtons[1].DefaultInput, "a, b");
    // The empty line inside the form is dropped, as in a portal file.
    EXPECT_EQ(library.LibraryButtons[1].FormHtml, "<FORM>\r\n</FORM>");
    ASSERT_EQ(library.LibraryLinks.Count(), 3);
    // The empty description comes back as one blank. The leading blank of the news address is
    // kept.
    EXPECT_EQ(library.LibraryLinks[1].Description, " ");
    EXPECT_EQ(library.LibraryLinks[2].Description, "Daily");
    EXPECT_EQ(library.LibraryLinks[2].Url, " https://news.example/");
    // Double quotes come back as &quot;, and the comma stays inside the description.
    EXPECT_EQ(library.LibraryLinks[3].Description, "&quot;Quoted&quot;, with comma");
}

TEST_F(RoundTrip, SettingsFileLeavesOutARecentPathWithALineBreak) {
    AppState state;
    state.RecentFiles.Add("/home/a.kiv");
    // A path with a line break is not written. The entry after it moves up to Page(2), and Page(3)
    // is empty.
    state.RecentFiles.Add("/home/two\nlines.kiv");
    state.RecentFiles.Add("/home/Caf\xC3\x83\xC2\xA9.kiv");
    state.SoundOn = false;
    ASSERT_TRUE(WriteSettings(state, folder / "a.ini", notices));
    AppState read;
    EXPECT_EQ(ReadSettings(read, folder / "a.ini", notices), SettingsRead);
    EXPECT_EQ(read.RecentFiles.Page(1), "/home/a.kiv");
    EXPECT_EQ(read.RecentFiles.Page(2), "/home/Caf\xC3\x83\xC2\xA9.kiv");
    EXPECT_EQ(read.RecentFiles.Page(3), "");
    EXPECT_FALSE(read.SoundOn);
    ASSERT_TRUE(WriteSettings(read, folder / "b.ini", notices));
    // Writing what was read gives the same bytes, and neither pass reported anything.
    EXPECT_EQ(ReadBytes(folder / "b.ini"), ReadBytes(folder / "a.ini"));
    EXPECT_TRUE(notices.messages.empty()) << notices.Last();
}

}  // namespace
}  // namespace kiv
