// Where a page is published: the addresses the user types, the file the portal keeps them in,
// and the links a published page would show to everyone.

#include <gtest/gtest.h>

#include "html/PrivateLinks.h"
#include "portal/PublishDestination.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::TempFolder;

TEST(PublishDestination, AddressesAreReadByTheirSchemeAndPasswordsAreRefused) {
    struct Case {
        std::string text;
        bool usable;
        PublishKind kind;
        std::string address;
    };
    const std::vector<Case> cases = {
        {"/home/me/Sync/start", true, PublishKind::Folder, "/home/me/Sync/start"},
        {"sftp://me@example.org:2222/www", true, PublishKind::Sftp, "sftp://me@example.org:2222/www/"},
        {"https://dav.example.org/site/", true, PublishKind::WebDav, "https://dav.example.org/site/"},
        {"ftps://me@example.org/", true, PublishKind::Ftp, "ftps://me@example.org/"},
        {"s3+http://KEY@192.168.1.5:9000/", true, PublishKind::S3, "s3+http://KEY@192.168.1.5:9000/"},
        {"sftp://me:secret@example.org/www/", false, {}, ""},
        {"https://me:secret@dav.example.org/", false, {}, ""},
        {"gopher://example.org/", false, {}, ""},
        {"sftp:///www/", false, {}, ""},
        {"", false, {}, ""},
        {"/tmp/a\nb", false, {}, ""},
    };
    for (const Case& c : cases) {
        PublishDestination dest;
        std::string error;
        EXPECT_EQ(ParseDestinationAddress(c.text, dest, error), c.usable) << c.text;
        if (!c.usable) {
            EXPECT_FALSE(error.empty()) << c.text;
            EXPECT_EQ(error.find("secret"), std::string::npos) << "a refused password is never repeated: " << error;
            continue;
        }
        EXPECT_EQ(dest.kind, c.kind) << c.text;
        EXPECT_EQ(dest.address, c.address) << c.text;
    }
}

TEST(PublishDestination, APageNameIsOnePlainFileName) {
    for (const char* name : {"index.html", "start page.htm", "p"}) EXPECT_TRUE(IsUsablePageName(name)) << name;
    for (const char* name : {"", ".hidden", "www/index.html", "a\\b", "a\"b", "a\nb", "100%.html"})
        EXPECT_FALSE(IsUsablePageName(name)) << name;
    PublishDestination s3{.kind = PublishKind::S3, .address = "s3://KEY@s3.example.org/"};
    EXPECT_NE(DestinationProblem(s3).find("bucket"), std::string::npos);
    s3.bucket = "site";
    EXPECT_NE(DestinationProblem(s3).find("region"), std::string::npos);
    s3.region = "eu-west-1";
    EXPECT_EQ(DestinationProblem(s3), "");
}

TEST(PublishDestination, EachPortalKeepsItsOwnDestinationBesideItWithoutASecret) {
    TempFolder folder;
    const std::string portal = (folder / "start.kiv").string();
    PublishDestination dest;
    std::string error;
    EXPECT_FALSE(ReadPublishSettings(portal, dest, error));
    EXPECT_EQ(error, "") << "no destination yet is no fault";

    const PublishDestination kept{.kind = PublishKind::S3,
                                  .address = "s3://KEY@s3.example.org/",
                                  .pageName = "home.html",
                                  .bucket = "site",
                                  .region = "eu-west-1",
                                  .publishAfterSave = true,
                                  .noticeGivenFor = "s3://KEY@s3.example.org/"};
    ASSERT_TRUE(WritePublishSettings(portal, kept, error)) << error;
    EXPECT_EQ(PublishSettingsPath(portal), folder / "start.publish");
    PublishDestination read;
    ASSERT_TRUE(ReadPublishSettings(portal, read, error)) << error;
    EXPECT_EQ(read.kind, PublishKind::S3);
    EXPECT_EQ(read.address, kept.address);
    EXPECT_EQ(read.pageName, "home.html");
    EXPECT_EQ(read.bucket, "site");
    EXPECT_EQ(read.region, "eu-west-1");
    EXPECT_TRUE(read.publishAfterSave);
    EXPECT_EQ(read.noticeGivenFor, kept.address);
    EXPECT_FALSE(ReadPublishSettings((folder / "other.kiv").string(), read, error));

    testing::WriteBytes(folder / "start.publish", "address=sftp://me:pw@host/\n");
    EXPECT_FALSE(ReadPublishSettings(portal, read, error));
    EXPECT_NE(error.find("start.publish"), std::string::npos) << error;
}

TEST(PrivateLinks, OnlyAddressesOfThisMachineAndItsNetworkAreListedOnceInPageOrder) {
    struct Case {
        const char* address;
        bool isPrivate;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/", true},
        {"http://10.1.2.3/", true},
        {"https://172.16.0.1/", true},
        {"https://172.31.255.255/", true},
        {"https://172.32.0.1/", false},
        {"http://192.168.1.1/router", true},
        {"http://192.169.1.1/", false},
        {"http://nas.local/", true},
        {"http://user@printer.LOCAL:631/", true},
        {"file:///home/me/notes.html", true},
        {"FILE:///C:/x", true},
        {"http://localhost/", true},
        {"http://[::1]:3000/", true},
        {"http://[fe80::1]/", true},
        {"https://example.org/", false},
        {"https://10.example.org/", false},
        {"https://local.example.org/", false},
        {"http://1.2.3.4.5/", false},
        {"mailto:me@10.0.0.1", false},
        {"https://fdroid.org/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPrivateAddress(c.address), c.isPrivate) << c.address;

    const std::string page =
        "<a href=\"https://example.org/\">x</a><FORM ACTION='http://192.168.1.1/find'>"
        "<img src=http://nas.local/i.png alt=''><a href=\"http://10.0.0.2/\">"
        "<a href=\"http://192.168.1.1/find\"></a><a href=\"file:///tmp/a\">";
    EXPECT_EQ(PrivateLinks(page), (std::vector<std::string>{"http://192.168.1.1/find", "http://nas.local/i.png",
                                                            "http://10.0.0.2/", "file:///tmp/a"}));
}

TEST(PrivateLinks, TheNoticeNamesWhereAndListsThePrivateLinks) {
    const std::string none = FirstPublishNotice("sftp://me@host/www/index.html", {});
    EXPECT_NE(none.find("sftp://me@host/www/index.html"), std::string::npos);
    EXPECT_EQ(none.find("own network"), std::string::npos);
    std::vector<std::string> many;
    for (int k = 0; k < 25; ++k) many.push_back("http://10.0.0." + std::to_string(k) + "/");
    const std::string listed = FirstPublishNotice("x", many);
    EXPECT_NE(listed.find("http://10.0.0.19/"), std::string::npos);
    EXPECT_EQ(listed.find("http://10.0.0.20/"), std::string::npos);
    EXPECT_NE(listed.find("and 5 more"), std::string::npos);
}

}  // namespace
}  // namespace kiv
