#include "portal/IconStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Base64.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "session/PortalSession.h"
#include "support/FakePlatform.h"
#include "support/FileFaults.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;
using Kind = RecordingNotices::Kind;

// The store checks only the PNG signature; what follows it is the icon's business.
std::string Png(const std::string& body) { return std::string("\x89PNG\r\n\x1a\n", 8) + body; }

const IconMap TwoIcons = {{"example.org", Png("one")}, {"news.example", Png("two")}};

TEST(IconStoreTest, IsNamedAfterThePortalAndRoundTrips) {
    EXPECT_EQ(IconStorePathFor("/home/me/start.kiv"), fs::path("/home/me/start.icons"));
    EXPECT_EQ(IconStorePathFor("/home/me/start"), fs::path("/home/me/start.icons"));

    const std::string text = IconStoreText(TwoIcons);
    EXPECT_EQ(text, "KIVICONS 1\r\nexample.org\t" + EncodeBase64(Png("one")) + "\r\nnews.example\t" +
                        EncodeBase64(Png("two")) + "\r\n");
    IconMap read;
    RecordingNotices notices;
    EXPECT_TRUE(ReadIconStoreText(read, text, notices, "start.icons"));
    EXPECT_EQ(read, TwoIcons);
    EXPECT_TRUE(notices.messages.empty());
}

TEST(IconStoreTest, DamagedLinesCostOnlyTheirIconsWithOneWarning) {
    const std::string good = "example.org\t" + EncodeBase64(Png("one")) + "\n";  // LF alone is taken too
    const std::string text = "KIVICONS 1\r\n" + good +
                             "no-tab-here\r\n"
                             "bad.base64\t!!!\r\n"
                             "not.png\t" +
                             EncodeBase64("GIF89a") + "\r\n" + "\t" + EncodeBase64(Png("no site")) +
                             "\r\n"
                             "\r\n"
                             "news.example\t" +
                             EncodeBase64(Png("two"));  // the last line may lack its CR LF
    IconMap read;
    RecordingNotices notices;
    EXPECT_FALSE(ReadIconStoreText(read, text, notices, "start.icons"));
    EXPECT_EQ(read, TwoIcons);
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].kind, Kind::Warning);
    EXPECT_NE(notices.Last().find("start.icons"), std::string::npos) << notices.Last();
    EXPECT_NE(notices.Last().find("4 left out"), std::string::npos) << notices.Last();

    notices.Clear();
    read.clear();
    EXPECT_FALSE(ReadIconStoreText(read, "GIF89a\0\0", notices, "start.icons"));  // no store at all
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(notices.Texts(Kind::Warning).size(), 1u);
}

// The portal file keeps its bytes; its icons come and go with the store beside it.
TEST(IconStoreTest, PortalFileCarriesItsStore) {
    TempFolder folder;
    const fs::path portal = folder / "start.kiv";
    const fs::path store = folder / "start.icons";
    RecordingNotices notices;
    PortalDocument doc;
    ResetToDefaults(doc);
    doc.Icons = TwoIcons;
    ASSERT_TRUE(WritePortalFile(doc, portal, notices));
    EXPECT_EQ(ReadBytes(store), IconStoreText(TwoIcons));
    PortalDocument plain = doc;
    plain.Icons.clear();
    EXPECT_EQ(ReadBytes(portal), PortalFileText(plain));  // the icons leave no trace in the portal

    PortalDocument read;
    ASSERT_TRUE(ReadPortalFile(read, portal, notices));
    EXPECT_EQ(read.Icons, TwoIcons);

    ASSERT_TRUE(WritePortalFile(plain, portal, notices));  // no icons: the old store goes
    EXPECT_FALSE(fs::exists(store));
    ASSERT_TRUE(ReadPortalFile(read, portal, notices));
    EXPECT_TRUE(read.Icons.empty());
    EXPECT_TRUE(notices.messages.empty());

    WriteBytes(store, "KIVICONS 1\r\nexample.org\tdamaged\r\n");
    ASSERT_TRUE(ReadPortalFile(read, portal, notices));  // a damaged store never costs the portal
    EXPECT_TRUE(read.Icons.empty());
    EXPECT_EQ(notices.Texts(Kind::Warning).size(), 1u);
}

TEST(IconStoreTest, SaveAsAndOpenCarryTheStore) {
    TempFolder home, data;
    AppState state;
    RecordingNotices notices;
    FakePlatform platform;
    PortalSession session{state, notices, platform};
    state.DataFolder = data.Folder();
    ResetToDefaults(state.Document);
    state.Document.Icons = TwoIcons;
    session.CurrentFile = (home / "first.kiv").string();
    ASSERT_TRUE(session.SavePortalFiles(session.CurrentFile).Succeeded());
    EXPECT_EQ(ReadBytes(home / "first.icons"), IconStoreText(TwoIcons));

    notices.QueueFile((home / "second.kiv").string());
    ASSERT_TRUE(session.SaveAs());
    EXPECT_EQ(ReadBytes(home / "second.icons"), IconStoreText(TwoIcons));

    state.Document.Icons.clear();
    ASSERT_TRUE(session.OpenPortal((home / "first.kiv").string()));
    EXPECT_EQ(state.Document.Icons, TwoIcons);
}

}  // namespace
}  // namespace kiv
