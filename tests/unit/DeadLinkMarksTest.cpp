// Dead links struck through on the page, with a note that screen readers say.

#include <gtest/gtest.h>

#include <string>

#include "base/SilentNotices.h"
#include "html/LayoutWalk.h"
#include "html/PageWriter.h"
#include "support/Portals.h"

namespace kiv {
namespace {

class DeadLinkMarksTest : public ::testing::Test {
protected:
    // The layout places only the first two links, so the third is in the list but never shown on
    // the page.
    DeadLinkMarksTest() {
        doc.Links.Append({"Alive", "https://alive.example/"});
        doc.Links.Append({"Dead", "https://dead.example/page"});
        doc.Links.Append({"Dead, off the page", "https://gone.example/"});
        doc.Layout.Append(LinkCode(1));
        doc.Layout.Append(LinkCode(2));
    }
    // The search resumes one past each match's start, so overlapping matches count too: "aa" in
    // "aaa" counts 2.
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    PortalDocument doc = testing::NewPortal();
    SilentNotices notices;
};

TEST_F(DeadLinkMarksTest, BothPagesStrikeADeadLinkThroughWithANoteAndOnlyThenCarryItsStyle) {
    // The same checks run for both page kinds; the modern one gets a German language tag, which is
    // why its note is in German.
    for (const bool modern : {false, true}) {
        doc.ModernPage = modern;
        doc.Language = modern ? "de-CH" : DefaultLanguage;
        const std::string plain = PageText(doc, notices);
        // Both dead addresses are passed, but only the one whose link the layout shows may be
        // marked.
        const std::string marked = PageText(doc, notices, {"https://dead.example/page", "https://gone.example/"});
        const std::string note = modern ? "Link vielleicht nicht mehr erreichbar" : "link may be dead";
        EXPECT_EQ(Count(marked, "<s>Dead</s><span class=\"pdead\"> (" + note + ")</span>"), 1u) << modern;
        // The style block appears exactly once and only when a dead link is shown, while the
        // unmarked page carries none of it.
        EXPECT_EQ(Count(marked, DeadNoteStyle), 1u) << modern;
        EXPECT_EQ(Count(marked, "<s>"), 1u) << modern;  // the alive link stays as it was
        EXPECT_EQ(plain.find("pdead"), std::string::npos) << modern;

        // Dead links that the layout does not show change nothing, not even the style.
        EXPECT_EQ(PageText(doc, notices, {"https://gone.example/"}), plain) << modern;
    }
}

TEST_F(DeadLinkMarksTest, OnlyAHistoryThatSaysSoMarksItsDeadLinks) {
    LinkHistory history;
    // Only the entry whose second value reaches DeadAfterSeconds counts as dead; the one at 60
    // never appears in the list below.
    history.Failures["https://dead.example/page"] = {0, DeadAfterSeconds};
    history.Failures["https://once.example/"] = {0, 60};
    // While MarkOnPage is false, even a link past the dead threshold gives an empty list.
    EXPECT_TRUE(DeadLinksToMark(history).empty());
    history.MarkOnPage = true;
    EXPECT_EQ(DeadLinksToMark(history), DeadLinks{"https://dead.example/page"});

    // The text form opens with a header line and a MARKDEAD flag line, both CRLF-ended, and
    // reading it back must give an equal history, flag and both failures included.
    const std::string text = LinkHistoryText(history);
    EXPECT_TRUE(text.starts_with("KIVLINKS 1\r\nMARKDEAD 1\r\n")) << text;
    LinkHistory back;
    EXPECT_TRUE(ReadLinkHistoryText(back, text, notices));
    EXPECT_EQ(back, history);
}

}  // namespace
}  // namespace kiv
