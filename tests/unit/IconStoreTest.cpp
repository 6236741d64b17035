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

// A portal whose links lead to the sites of TwoIcons, so its store keeps them.
PortalDocument PortalOfTwoSites() {
    PortalDocument doc;
    ResetToDefaults(doc);
    doc.Links.Append({"Example", "https://www.example.org/"});
    doc.Links.Append({"News", "https://news.example/today"});
    doc.Icons = TwoIcons;
    return doc;
}

TEST(IconStoreTest, IsNamedAfterItsFileAndRoundTrips) {
    EXPECT_EQ(IconStorePathFor("/home/me/start.kiv"), fs::path("/home/me/start.icons"));
    EXPECT_EQ(IconStorePathFor("/home/me/start"), fs::path("/home/me/start.icons"));
    EXPECT_EQ(IconStorePathFor("/home/me/links.zel"), fs::path("/home/me/links.icons"));
    EXPECT_EQ(IconStorePathFor("/data/portal.bak"), fs::path("/data/portal.bak.icons"));  // not portal.kiv's

    const std::string text = IconStoreText(TwoIcons);
    EXPECT_EQ(text, "KIVICONS 1\r\nexample.org\t" + EncodeBase64(Png("one")) + "\r\nnews.example\t" +
                        EncodeBase64(Png("two")) + "\r\n");
    IconMap read;
    IconAddressMap addresses;
    RecordingNotices notices;
    EXPECT_TRUE(ReadIconStoreText(read, addresses, text, notices, "start.icons"));
    EXPECT_EQ(read, TwoIcons);
    EXPECT_TRUE(addresses.empty());
    EXPECT_TRUE(notices.messages.empty());
}

// Addresses make a store of version 2; a store without them stays version 1, which every reader
// of stores reads. An address is kept only while its site has no icon.
TEST(IconStoreTest, KeepsIconAddressesInVersionTwo) {
    const IconAddressMap addresses = {{"example.org", "https://example.org/unused.ico"},
                                      {"later.example", "https://cdn.example/later.png"}};
    const std::string text = IconStoreText(TwoIcons, addresses);
    EXPECT_EQ(text, "KIVICONS 2\r\nexample.org\t" + EncodeBase64(Png("one")) + "\r\nnews.example\t" +
                        EncodeBase64(Png("two")) + "\r\nlater.example\taddress\thttps://cdn.example/later.png\r\n");
    EXPECT_EQ(IconStoreText(TwoIcons, {{"news.example", "https://news.example/i.png"}}), IconStoreText(TwoIcons));

    IconMap read;
    IconAddressMap readAddresses;
    RecordingNotices notices;
    EXPECT_TRUE(ReadIconStoreText(read, readAddresses, text + "odd.example\tlater-kind\twhatever\r\n", notices,
                                  "start.icons"));  // a kind of a later version is passed over in silence
    EXPECT_EQ(read, TwoIcons);
    EXPECT_EQ(readAddresses, (IconAddressMap{{"later.example", "https://cdn.example/later.png"}}));
    EXPECT_TRUE(notices.messages.empty());

    EXPECT_FALSE(ReadIconStoreText(read, readAddresses,
                                   "KIVICONS 2\r\nftp.example\taddress\tftp://ftp.example/i.ico\r\n", notices,
                                   "start.icons"));
    EXPECT_EQ(notices.Texts(Kind::Warning).size(), 1u);
    EXPECT_FALSE(readAddresses.contains("ftp.example"));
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
    IconAddressMap addresses;
    RecordingNotices notices;
    EXPECT_FALSE(ReadIconStoreText(read, addresses, text, notices, "start.icons"));
    EXPECT_EQ(read, TwoIcons);
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].kind, Kind::Warning);
    EXPECT_NE(notices.Last().find("start.icons"), std::string::npos) << notices.Last();
    EXPECT_NE(notices.Last().find("4 left out"), std::string::npos) << notices.Last();

    notices.Clear();
    read.clear();
    EXPECT_FALSE(ReadIconStoreText(read, addresses, "GIF89a\0\0", notices, "start.icons"));  // no store at all
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(notices.Texts(Kind::Warning).size(), 1u);
}

// The portal file keeps its bytes; its icons come and go with the store beside it.
TEST(IconStoreTest, PortalFileCarriesItsStore) {
    TempFolder folder;
    const fs::path portal = folder / "start.kiv";
    const fs::path store = folder / "start.icons";
    RecordingNotices notices;
    const PortalDocument doc = PortalOfTwoSites();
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

// The editor without its windows, on a portal of TwoIcons' sites, saving into a folder of its own.
class IconStoreSession : public ::testing::Test {
protected:
    IconStoreSession() {
        state.DataFolder = data.Folder();
        state.Document = PortalOfTwoSites();
    }

    TempFolder home, data;
    AppState state;
    RecordingNotices notices;
    FakePlatform platform;
    PortalSession session{state, notices, platform};
};

TEST_F(IconStoreSession, SaveAsAndOpenCarryTheStore) {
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

// A save keeps the icons of the sites the portal's entries lead to, no others; its backup takes
// the store the portal had, so a backup put back has its own icons.
TEST_F(IconStoreSession, SaveDropsUnusedIconsAndBacksUpTheStore) {
    state.Document.IconAddresses = {{"gone.example", "https://gone.example/i.ico"}};
    state.Document.Icons["left-out.example"] = Png("never linked");
    const fs::path portal = home / "start.kiv";
    ASSERT_TRUE(session.SavePortalFiles(portal.string()).Succeeded());
    const std::string firstStore = ReadBytes(home / "start.icons");
    EXPECT_EQ(firstStore, IconStoreText(TwoIcons));

    MarkDeleted(state.Document.Links[2]);  // news.example
    ASSERT_TRUE(session.SavePortalFiles(portal.string()).Succeeded());
    EXPECT_EQ(ReadBytes(home / "start.icons"), IconStoreText({{"example.org", Png("one")}}));
    EXPECT_EQ(ReadBytes(data / "portal.bak.icons"), firstStore);
    EXPECT_FALSE(fs::exists(data / "portal.icons"));

    MarkDeleted(state.Document.Links[1]);  // no icons left: no store, and the backup has the last one
    ASSERT_TRUE(session.SavePortalFiles(portal.string()).Succeeded());
    EXPECT_FALSE(fs::exists(home / "start.icons"));
    EXPECT_EQ(ReadBytes(data / "portal.bak.icons"), IconStoreText({{"example.org", Png("one")}}));

    ASSERT_TRUE(session.SavePortalFiles(portal.string()).Succeeded());  // a backup of a portal without icons has none
    EXPECT_FALSE(fs::exists(data / "portal.bak.icons"));
    EXPECT_TRUE(notices.Texts(Kind::Warning).empty());

    // Put back, the backup reads with the icons it had.
    state.Document = PortalOfTwoSites();
    ASSERT_TRUE(session.SavePortalFiles(portal.string()).Succeeded());
    ASSERT_TRUE(session.SavePortalFiles(portal.string()).Succeeded());
    PortalDocument restored;
    ASSERT_TRUE(ReadPortalFile(restored, data / "portal.bak", notices));
    EXPECT_EQ(restored.Icons, TwoIcons);
}

}  // namespace
}  // namespace kiv
