// Publishing against real servers on 127.0.0.1, each started here on a free port with its whole
// configuration in a temporary folder (tests/publish/test-server.sh): OpenSSH's sshd, Apache with
// mod_dav, pure-ftpd and s3rver. And a folder, through the atomic writer.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/Publisher.h"
#include "support/LocalPorts.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;
using net::Publisher;
using net::PublishError;
using net::PublishOptions;
using testing::FreeLocalPort;
using testing::ListeningLocally;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// s3rver comes from tests/publish/node_modules, which scripts/test.sh installs.
constexpr const char* ServerScript = KIV_PUBLISH_DIR "/test-server.sh";

std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

std::string UserName() {
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_name : "root";
}

// A page of the given size that differs from every other page made here.
std::string PageOf(std::size_t bytes, char mark) {
    std::string page = "<!DOCTYPE html><title>" + std::string(1, mark) + "</title>\n";
    page.resize(bytes, mark);
    return page;
}

// A small tmpfs over a folder, to fill or to make read-only; unmounted with the object.
class SmallDisk {
public:
    SmallDisk(const fs::path& folder, const std::string& options) : folder_(folder) {
        mounted_ = std::system(("mount -t tmpfs -o size=256k,uid=65534,gid=65534,mode=0755" + options + " tmpfs '" +
                                folder.string() + "' 2>/dev/null")
                                   .c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) std::system(("umount '" + folder_.string() + "'").c_str());
    }
    bool Mounted() const { return mounted_; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

// sshd's processes for a connection leave the process group and are grandchildren of the
// listener, so they are found by their parents.
void KillDescendants(pid_t ancestor) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        pid_t parent = 0;
        if (!(stat >> pid >> name >> state >> parent) || parent != ancestor) continue;
        KillDescendants(std::stoi(pid));
        kill(std::stoi(pid), SIGKILL);
    }
}

// Whether a file holds the page, said briefly: the pages here are megabytes of one letter.
::testing::AssertionResult Holds(const fs::path& file, const std::string& page) {
    const std::string bytes = ReadBytes(file);
    if (bytes == page) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file << " holds " << bytes.size() << " bytes starting \""
                                         << bytes.substr(0, 40) << "\", not the " << page.size() << " bytes starting \""
                                         << page.substr(0, 40) << "\"";
}

// One server in the foreground of a child process, stopped with the object.
class TestServer {
public:
    explicit TestServer(std::string kind) : kind_(std::move(kind)), port_(FreeLocalPort()) { Start(); }
    ~TestServer() { Kill(); }

    void Start() {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            execl("/bin/bash", "bash", ServerScript, kind_.c_str(), dir_.Path().c_str(), std::to_string(port_).c_str(),
                  nullptr);
            _exit(127);
        }
        for (int k = 0; k < 300 && !ListeningLocally(port_); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    bool Up() const { return ListeningLocally(port_); }
    std::string Log() const { return ReadBytes(dir_ / "server.log"); }

    // Ends the server at once, as a crash or a pulled cable would, with every process it started.
    void Kill() {
        if (pid_ <= 0) return;
        KillDescendants(pid_);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    fs::path PageFolder() const { return kind_ == "s3" ? dir_ / "s3" / "site" : dir_ / "www"; }
    fs::path PageFile(const std::string& name = DefaultPageName) const {
        return PageFolder() / (kind_ == "s3" ? name + "._S3rver_object" : name);
    }
    const TempFolder& Dir() const { return dir_; }
    int Port() const { return port_; }

    PublishDestination Destination() const {
        PublishDestination dest;
        const std::string at = "127.0.0.1:" + std::to_string(port_);
        if (kind_ == "sftp")
            dest = {.kind = PublishKind::Sftp,
                    .address = "sftp://" + UserName() + "@" + at + (dir_ / "www").string() + "/"};
        if (kind_ == "webdav") dest = {.kind = PublishKind::WebDav, .address = "http://kiv@" + at + "/"};
        if (kind_ == "ftp") dest = {.kind = PublishKind::Ftp, .address = "ftp://kiv@" + at + "/"};
        if (kind_ == "s3")
            dest = {.kind = PublishKind::S3,
                    .address = "s3+http://S3RVER@" + at + "/",
                    .bucket = "site",
                    .region = "us-east-1"};
        return dest;
    }
    PublishOptions Options() const {
        PublishOptions options;
        options.password = kind_ == "s3" ? "S3RVER" : "kiv-secret";
        options.knownHostsFile = (dir_ / "home/.ssh/known_hosts").string();
        options.sshKeyFile = (dir_ / "home/.ssh/id_ed25519").string();
        options.stallTimeout = std::chrono::seconds(10);
        options.retryPause = std::chrono::milliseconds(100);
        return options;
    }

private:
    std::string kind_;
    TempFolder dir_;
    int port_;
    pid_t pid_ = 0;
};

bool LeftOnlyThePage(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".kiv-") != std::string::npos) return false;
    return true;
}

class PublishServer : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "sftp" && getuid() != 0) GTEST_SKIP() << "sshd starts only as root";
        server = std::make_unique<TestServer>(GetParam());
        ASSERT_TRUE(server->Up()) << GetParam() << " did not start:\n" << server->Log();
    }

    net::PublishOutcome Publish(const std::string& page, PublishOptions options) {
        return Publisher(std::move(options)).Publish(server->Destination(), page);
    }
    net::PublishOutcome Publish(const std::string& page) { return Publish(page, server->Options()); }

    std::unique_ptr<TestServer> server;
};

TEST_P(PublishServer, PublishesThePageAndReplacesItWholeLeavingNothingElse) {
    const std::string first = PageOf(1000, 'a');
    const std::string second = PageOf(300000, 'b');
    const auto published = Publish(first);
    ASSERT_TRUE(published.Done()) << published.message << "\n" << server->Log();
    EXPECT_TRUE(Holds(server->PageFile(), first));
    // What an SFTP session broken off between its renames leaves is no obstacle.
    if (std::string(GetParam()) == "sftp") WriteBytes(server->PageFolder() / ".index.html.kiv-old", "left aside");
    const auto again = Publish(second);
    ASSERT_TRUE(again.Done()) << again.message;
    EXPECT_TRUE(Holds(server->PageFile(), second));
    EXPECT_EQ(again.attempts, 1);
    EXPECT_TRUE(LeftOnlyThePage(server->PageFolder()));
}

TEST_P(PublishServer, AServerStoppedInTheMiddleLeavesTheOldPage) {
    const std::string old = PageOf(1000, 'a');
    ASSERT_TRUE(Publish(old).Done());
    std::size_t lastSent = 0;
    Publisher publisher(server->Options());
    const auto outcome =
        publisher.Publish(server->Destination(), PageOf(16u << 20, 'b'), [&](std::size_t sent, std::size_t) {
            if (sent > (1u << 20) && lastSent == 0) {
                lastSent = sent;
                server->Kill();
            }
        });
    ASSERT_NE(lastSent, 0u) << "the upload ended before the server could be stopped";
    EXPECT_FALSE(outcome.Done());
    // The dropped upload is tried again, and the second attempt finds nobody there: a refused
    // connection is no passing fault and ends the publish.
    EXPECT_EQ(outcome.error, PublishError::Refused) << outcome.message;
    EXPECT_EQ(outcome.attempts, 2) << outcome.message;
    EXPECT_NE(outcome.message.find("as it was"), std::string::npos) << outcome.message;
    // An S3 PUT is whole or nothing in the store itself; s3rver, unlike it, writes an object in
    // place as it arrives, so what it holds after being killed says nothing about the publisher.
    if (std::string(GetParam()) != "s3") {
        EXPECT_TRUE(Holds(server->PageFile(), old));
    }
}

TEST_P(PublishServer, AWrongPasswordIsAFailedLoginThatLeavesThePage) {
    const std::string old = PageOf(1000, 'a');
    ASSERT_TRUE(Publish(old).Done());
    PublishOptions options = server->Options();
    options.password = "wrong";
    options.sshKeyFile = (server->Dir() / "no-such-key").string();
    PublishDestination dest = server->Destination();
    // s3rver checks the key id but not the secret, so a wrong key id stands in for it.
    if (dest.kind == PublishKind::S3) dest.address.replace(dest.address.find("S3RVER"), 6, "WRONG");
    const auto outcome = Publisher(options).Publish(dest, PageOf(1000, 'b'));
    EXPECT_EQ(outcome.error, PublishError::AuthenticationFailed) << outcome.message;
    EXPECT_EQ(outcome.attempts, 1);
    EXPECT_EQ(outcome.message.find("wrong"), std::string::npos) << "the password is never shown";
    EXPECT_TRUE(Holds(server->PageFile(), old));
}

// The servers that write to a folder of this machine, which can be filled or made read-only (an S3
// store has neither).
class PublishServerFolder : public PublishServer {};

TEST_P(PublishServerFolder, AFullDestinationSaysSoAndKeepsTheOldPage) {
    SmallDisk disk(server->PageFolder(), "");
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    const std::string old = PageOf(1000, 'a');
    ASSERT_TRUE(Publish(old).Done());
    const auto outcome = Publish(PageOf(1u << 20, 'b'));
    // Only WebDAV has a word for a full disk. SFTP version 3, which OpenSSH speaks, says only
    // "failure"; pure-ftpd says it could not write, which the message passes on, unless it has
    // closed the data connection before that reply arrives.
    const std::string kind = GetParam();
    const auto says = [&](const char* words) { return outcome.message.find(words) != std::string::npos; };
    if (kind == "webdav") EXPECT_EQ(outcome.error, PublishError::NoSpace) << outcome.message;
    else if (kind == "sftp") EXPECT_TRUE(says("full or read-only")) << outcome.message;
    else EXPECT_TRUE(says("Error during write") || says("its disk may be full")) << outcome.message;
    EXPECT_TRUE(Holds(server->PageFile(), old));
}

// pure-ftpd writes as nobody, so a folder without write permission stops it; Apache is told to
// forbid writing to a folder; sshd logs in as root here, which only a read-only disk stops, and
// SFTP does not say why it failed.
TEST_P(PublishServerFolder, AReadOnlyDestinationIsRefused) {
    const std::string kind = GetParam();
    PublishDestination dest = server->Destination();
    std::optional<SmallDisk> disk;
    if (kind == "sftp") {
        disk.emplace(server->PageFolder(), ",ro");
        if (!disk->Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    } else if (kind == "webdav") {
        dest.address += "readonly/";
    } else {
        fs::permissions(server->PageFolder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    const auto outcome = Publisher(server->Options()).Publish(dest, PageOf(1000, 'b'));
    if (kind == "sftp") {
        EXPECT_FALSE(outcome.Done());
        EXPECT_NE(outcome.message.find("full or read-only"), std::string::npos) << outcome.message;
    } else {
        EXPECT_EQ(outcome.error, PublishError::PermissionDenied) << outcome.message;
        EXPECT_EQ(outcome.attempts, 1);
    }
}

TEST_P(PublishServer, AMissingFolderIsNamed) {
    PublishDestination dest = server->Destination();
    if (dest.kind == PublishKind::S3) dest.bucket = "no-such-bucket";
    else dest.address += "no/such/folder/";
    const auto outcome = Publisher(server->Options()).Publish(dest, PageOf(1000, 'a'));
    EXPECT_EQ(outcome.error, PublishError::NoSuchFolder) << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(Local, PublishServer, ::testing::Values("sftp", "webdav", "ftp", "s3"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Local, PublishServerFolder, ::testing::Values("sftp", "webdav", "ftp"),
                         [](const auto& info) { return std::string(info.param); });

// The SFTP host key: known, seen for the first time, changed.
class SftpHostKey : public ::testing::Test {
protected:
    void SetUp() override {
        if (getuid() != 0) GTEST_SKIP() << "sshd starts only as root";
        ASSERT_TRUE(server.Up()) << server.Log();
        options = server.Options();
        options.knownHostsFile = (server.Dir() / "client_known_hosts").string();
    }
    std::string ServerFingerprint() const {
        const std::string line =
            CommandOutput("ssh-keygen -l -E sha256 -f '" + (server.Dir() / "host_key.pub").string() + "'");
        return line.substr(line.find(' ') + 1, line.find(' ', line.find(' ') + 1) - line.find(' ') - 1);
    }

    TestServer server{"sftp"};
    PublishOptions options;
};

TEST_F(SftpHostKey, AnUnknownHostShowsItsFingerprintAndIsTrustedOnlyWhenAccepted) {
    std::string asked;
    const auto refused = Publisher(options, [&](const std::string& host, const std::string& fingerprint) {
                             asked = host + " " + fingerprint;
                             return false;
                         }).Publish(server.Destination(), PageOf(100, 'a'));
    EXPECT_EQ(refused.error, PublishError::UnknownHostKey);
    EXPECT_EQ(asked, "127.0.0.1 " + ServerFingerprint());
    EXPECT_NE(refused.message.find(ServerFingerprint()), std::string::npos) << refused.message;
    EXPECT_FALSE(fs::exists(server.PageFile()));

    const auto accepted =
        Publisher(options, [](auto&, auto&) { return true; }).Publish(server.Destination(), PageOf(100, 'b'));
    ASSERT_TRUE(accepted.Done()) << accepted.message;
    // Once trusted, the key is known: no question, no answer needed.
    const auto known = Publisher(options).Publish(server.Destination(), PageOf(100, 'c'));
    EXPECT_TRUE(known.Done()) << known.message;
    EXPECT_TRUE(Holds(server.PageFile(), PageOf(100, 'c')));
}

TEST_F(SftpHostKey, AChangedKeyIsRefusedWithoutAsking) {
    const fs::path otherKey = server.Dir() / "other_key";
    ASSERT_EQ(std::system(("ssh-keygen -q -t ed25519 -N '' -f '" + otherKey.string() + "'").c_str()), 0);
    const std::string other = ReadBytes(otherKey.string() + ".pub");
    WriteBytes(options.knownHostsFile,
               "[127.0.0.1]:" + std::to_string(server.Port()) + " " + other.substr(0, other.rfind(' ')) + "\n");
    bool asked = false;
    const auto outcome =
        Publisher(options, [&](auto&, auto&) { return asked = true; }).Publish(server.Destination(), PageOf(100, 'a'));
    EXPECT_EQ(outcome.error, PublishError::ChangedHostKey);
    EXPECT_FALSE(asked);
    EXPECT_NE(outcome.message.find("has changed"), std::string::npos) << outcome.message;
    const std::string forget = "ssh-keygen -R '[127.0.0.1]:" + std::to_string(server.Port()) + "'";
    EXPECT_NE(outcome.message.find(forget), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find(ServerFingerprint()), std::string::npos) << outcome.message;
    EXPECT_FALSE(fs::exists(server.PageFile()));
}

// The server's key as known_hosts holds it: its type and base64.
std::string KeyText(const fs::path& publicKey) {
    const std::string line = ReadBytes(publicKey);
    return line.substr(0, line.find(' ', line.find(' ') + 1));
}

// A host on a port other than 22 is known as "[host]:port", as OpenSSH writes it, and the advice
// given when its key changes removes exactly that line.
TEST_F(SftpHostKey, AnAcceptedKeyIsWrittenAsOpenSshWritesItAndTheAdviceRemovesIt) {
    const std::string name = "[127.0.0.1]:" + std::to_string(server.Port());
    const auto accepted =
        Publisher(options, [](auto&, auto&) { return true; }).Publish(server.Destination(), PageOf(100, 'a'));
    ASSERT_TRUE(accepted.Done()) << accepted.message;
    EXPECT_EQ(ReadBytes(options.knownHostsFile), name + " " + KeyText(server.Dir() / "host_key.pub") + "\n");

    // The key changes: the advice printed removes the line written, and the host is new again.
    ASSERT_EQ(std::system(("rm -f '" + (server.Dir() / "other_key").string() +
                           "'*; ssh-keygen -q -t ed25519 -N '' -f '" + (server.Dir() / "other_key").string() + "'")
                              .c_str()),
              0);
    WriteBytes(options.knownHostsFile, name + " " + KeyText(server.Dir() / "other_key.pub") + "\n");
    const auto changed = Publisher(options).Publish(server.Destination(), PageOf(100, 'b'));
    ASSERT_EQ(changed.error, PublishError::ChangedHostKey) << changed.message;
    const size_t advice = changed.message.find("ssh-keygen -R ");
    ASSERT_NE(advice, std::string::npos) << changed.message;
    const std::string target = changed.message.substr(advice + 14, changed.message.find(')', advice) - advice - 14);
    ASSERT_EQ(std::system(("ssh-keygen -R " + target + " -f '" + options.knownHostsFile + "' >/dev/null 2>&1").c_str()),
              0);
    EXPECT_EQ(ReadBytes(options.knownHostsFile), "");
    const auto unknown =
        Publisher(options, [](auto&, auto&) { return false; }).Publish(server.Destination(), PageOf(100, 'c'));
    EXPECT_EQ(unknown.error, PublishError::UnknownHostKey) << unknown.message;
}

// Other keys for the same host on port 22 and on another port say nothing about this port: it
// is a new host, not a changed key. A hashed line (ssh-keygen -H) is read as OpenSSH reads it.
TEST_F(SftpHostKey, AnotherPortOfTheSameHostIsANewHostAndHashedLinesAreRead) {
    const fs::path otherKey = server.Dir() / "port22_key";
    ASSERT_EQ(std::system(("ssh-keygen -q -t ed25519 -N '' -f '" + otherKey.string() + "'").c_str()), 0);
    const std::string other = KeyText(otherKey.string() + ".pub");
    WriteBytes(options.knownHostsFile,
               "127.0.0.1 " + other + "\n[127.0.0.1]:" + std::to_string(server.Port() + 1) + " " + other + "\n");
    std::string asked;
    const auto refused = Publisher(options, [&](const std::string& host, auto&) {
                             asked = host;
                             return false;
                         }).Publish(server.Destination(), PageOf(100, 'a'));
    EXPECT_EQ(refused.error, PublishError::UnknownHostKey) << refused.message;
    EXPECT_EQ(asked, "127.0.0.1");

    WriteBytes(options.knownHostsFile,
               "[127.0.0.1]:" + std::to_string(server.Port()) + " " + KeyText(server.Dir() / "host_key.pub") + "\n");
    ASSERT_EQ(std::system(("ssh-keygen -H -f '" + options.knownHostsFile + "' >/dev/null 2>&1").c_str()), 0);
    ASSERT_TRUE(ReadBytes(options.knownHostsFile).starts_with("|1|")) << ReadBytes(options.knownHostsFile);
    const auto known = Publisher(options).Publish(server.Destination(), PageOf(100, 'b'));
    EXPECT_TRUE(known.Done()) << known.message;
    EXPECT_TRUE(Holds(server.PageFile(), PageOf(100, 'b')));
}

// A password over http:// or ftp:// to another machine is refused at once, before any connection.
TEST(PublishCleartext, APasswordForAnotherMachineIsRefusedBeforeItLeaves) {
    PublishOptions options;
    options.password = "secret";
    options.connectTimeout = std::chrono::milliseconds(200);
    options.retries = 0;
    for (const auto& [kind, address] : {std::pair{PublishKind::WebDav, "http://kiv@192.0.2.1/site/"},
                                        std::pair{PublishKind::Ftp, "FTP://kiv@192.0.2.1:2121/www/"},
                                        std::pair{PublishKind::WebDav, "http://kiv@[2001:db8::1]/site/"}}) {
        const auto start = std::chrono::steady_clock::now();
        const auto refused = Publisher(options).Publish({.kind = kind, .address = address}, "page");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << address;
        EXPECT_EQ(refused.error, PublishError::CleartextPassword) << address;
        EXPECT_EQ(refused.attempts, 0) << address;
        for (const char* safe : {"https://", "ftps://", "sftp://"})
            EXPECT_NE(refused.message.find(safe), std::string::npos) << refused.message;
        EXPECT_EQ(refused.message.find("secret"), std::string::npos) << refused.message;
    }
}

// 127.0.0.1 and localhost are this machine. 0.0.0.0 reaches this machine too, but is none of its
// loopback names, so here it stands for another one: refused, then published with the user's
// leave, with the password given or found in ~/.netrc.
TEST(PublishCleartext, ThisMachineOrTheUsersLeaveLetsThePasswordGo) {
    for (const char* kind : {"webdav", "ftp"}) {
        TestServer server(kind);
        ASSERT_TRUE(server.Up()) << server.Log();
        const auto publishTo = [&](const std::string& host, const PublishOptions& options) {
            PublishDestination dest = server.Destination();
            dest.address.replace(dest.address.find("127.0.0.1"), 9, host);
            return Publisher(options).Publish(dest, "page at " + host);
        };
        for (const char* host : {"127.0.0.1", "localhost"}) {
            const auto outcome = publishTo(host, server.Options());
            ASSERT_TRUE(outcome.Done()) << kind << " " << host << ": " << outcome.message;
            EXPECT_TRUE(Holds(server.PageFile(), std::string("page at ") + host));
        }
        PublishOptions options = server.Options();
        EXPECT_EQ(publishTo("0.0.0.0", options).error, PublishError::CleartextPassword) << kind;
        options.allowCleartextPassword = true;
        const auto allowed = publishTo("0.0.0.0", options);
        ASSERT_TRUE(allowed.Done()) << kind << ": " << allowed.message;
        EXPECT_TRUE(Holds(server.PageFile(), "page at 0.0.0.0"));

        TempFolder home;
        WriteBytes(home / ".netrc", "machine 0.0.0.0 login kiv password " + server.Options().password + "\n");
        const std::string realHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", home.Path().c_str(), 1);
        options.password.clear();
        options.allowCleartextPassword = false;
        const auto fromNetrc = publishTo("0.0.0.0", options);
        options.allowCleartextPassword = true;
        const auto allowedFromNetrc = publishTo("0.0.0.0", options);
        setenv("HOME", realHome.c_str(), 1);
        EXPECT_EQ(fromNetrc.error, PublishError::CleartextPassword) << kind << ": " << fromNetrc.message;
        EXPECT_TRUE(allowedFromNetrc.Done()) << kind << ": " << allowedFromNetrc.message;
    }
}

TEST(PublishToFolder, ReplacesThePageAndNamesEachFault) {
    TempFolder folder;
    PublishDestination dest{.address = folder.Path().string(), .pageName = "start.html"};
    ASSERT_TRUE(Publisher({}).Publish(dest, "one").Done());
    ASSERT_TRUE(Publisher({}).Publish(dest, "two").Done());
    EXPECT_TRUE(Holds(folder / "start.html", "two"));

    PublishDestination missing = dest;
    missing.address = (folder / "gone").string();
    EXPECT_EQ(Publisher({}).Publish(missing, "x").error, PublishError::NoSuchFolder);

    SmallDisk disk(folder.Path(), "");
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    ASSERT_TRUE(Publisher({}).Publish(dest, "small").Done());
    const auto full = Publisher({}).Publish(dest, PageOf(1u << 20, 'x'));
    EXPECT_EQ(full.error, PublishError::NoSpace) << full.message;
    EXPECT_TRUE(Holds(folder / "start.html", "small"));
}

TEST(PublishWebDav, ADigestLoginIsAnsweredAsWellAsABasicOne) {
    TestServer server("webdav");
    ASSERT_TRUE(server.Up()) << server.Log();
    PublishDestination dest = server.Destination();
    dest.address += "digest/";
    // Large enough that the first try, without a login, is refused while the page is on its way.
    const std::string page = PageOf(2u << 20, 'd');
    const auto outcome = Publisher(server.Options()).Publish(dest, page);
    ASSERT_TRUE(outcome.Done()) << outcome.message;
    EXPECT_TRUE(Holds(server.PageFolder() / "digest" / DefaultPageName, page));
}

TEST(PublishTls, ACertificateIsVerifiedAndOneNotTrustedStopsThePublish) {
    TestServer server("webdavs");
    ASSERT_TRUE(server.Up()) << server.Log();
    PublishDestination dest;
    dest.kind = PublishKind::WebDav;
    dest.address = "https://kiv@127.0.0.1:" + std::to_string(server.Port()) + "/";
    PublishOptions options = server.Options();
    const auto untrusted = Publisher(options).Publish(dest, "page");
    EXPECT_EQ(untrusted.error, PublishError::Tls) << untrusted.message;
    EXPECT_FALSE(fs::exists(server.PageFile()));
    options.caFile = (server.Dir() / "cert.pem").string();
    const auto trusted = Publisher(options).Publish(dest, "page");
    EXPECT_TRUE(trusted.Done()) << trusted.message;
    EXPECT_TRUE(Holds(server.PageFile(), "page"));
}

// A server that takes the connection and never says a word: the attempt times out, and a timeout
// is tried twice more after a pause before the publish gives up.
TEST(PublishTimeout, ASilentServerTimesOutAndIsTriedTwiceMore) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    PublishOptions options;
    options.connectTimeout = std::chrono::milliseconds(500);
    options.retryPause = std::chrono::milliseconds(100);
    PublishDestination dest;
    dest.kind = PublishKind::Ftp;
    dest.address = "ftp://kiv@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = Publisher(options).Publish(dest, "page");
    EXPECT_EQ(outcome.error, PublishError::Timeout) << outcome.message;
    EXPECT_EQ(outcome.attempts, 3);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3 * 500 + 2 * 100));
    EXPECT_NE(outcome.message.find("stopped answering"), std::string::npos) << outcome.message;
    close(listener);
}

TEST(PublishCancel, ACancelledPublishEndsAsCancelledAndLeavesThePage) {
    if (getuid() != 0) GTEST_SKIP() << "sshd starts only as root";
    TestServer server("sftp");
    ASSERT_TRUE(server.Up());
    ASSERT_TRUE(Publisher(server.Options()).Publish(server.Destination(), "old").Done());
    Publisher publisher(server.Options());
    const auto outcome =
        publisher.Publish(server.Destination(), PageOf(32u << 20, 'b'), [&](std::size_t sent, std::size_t) {
            if (sent > 0) publisher.Cancel();
        });
    EXPECT_EQ(outcome.error, PublishError::Cancelled) << outcome.message;
    EXPECT_EQ(outcome.attempts, 1);
    EXPECT_TRUE(Holds(server.PageFile(), "old"));
}

#ifdef KIV_KIVTOOL
// kivtool publish end to end: the binary, its report and exit status, the file the portal keeps.
struct ToolRun {
    int status = -1;
    std::string err;
};

ToolRun Kivtool(const TempFolder& folder, const std::string& arguments) {
    const std::string err = (folder / "stderr.txt").string();
    const int raw = std::system(
        ("HOME='" + folder.Path().string() + "' SSH_AUTH_SOCK= '" KIV_KIVTOOL "' " + arguments + " 2>'" + err + "'")
            .c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(err)};
}

TEST(KivtoolPublish, PublishesToAFolderAndThePortalKeepsTheDestination) {
    TempFolder folder;
    const std::string portal = (folder / "start.kiv").string();
    fs::create_directory(folder / "Sync");
    ASSERT_EQ(Kivtool(folder, "new '" + portal + "'").status, 0);
    const ToolRun first = Kivtool(
        folder, "publish --page=home.html --after-save=yes '" + portal + "' '" + (folder / "Sync").string() + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("published to"), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("readable"), std::string::npos) << "a folder of this machine needs no notice";
    const std::string page = ReadBytes(folder / "Sync/home.html");
    EXPECT_EQ(page.rfind("<!DOCTYPE", 0), 0u);
    const std::string kept = ReadBytes(folder / "start.publish");
    EXPECT_NE(kept.find("page=home.html"), std::string::npos) << kept;
    EXPECT_NE(kept.find("after-save=yes"), std::string::npos) << kept;

    fs::remove(folder / "Sync/home.html");
    const ToolRun again = Kivtool(folder, "publish '" + portal + "'");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadBytes(folder / "Sync/home.html"), page);

    const ToolRun missing = Kivtool(folder, "publish '" + portal + "' '" + (folder / "gone").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("There is no folder"), std::string::npos) << missing.err;
}

TEST(KivtoolPublish, AnSftpHostSeenFirstIsRefusedUntilItsKeyIsAccepted) {
    if (getuid() != 0) GTEST_SKIP() << "sshd starts only as root";
    TestServer server("sftp");
    ASSERT_TRUE(server.Up()) << server.Log();
    TempFolder home;
    fs::create_directory(home / ".ssh");
    fs::copy_file(server.Dir() / "home/.ssh/id_ed25519", home / ".ssh/id_ed25519");
    const std::string portal = (home / "start.kiv").string();
    ASSERT_EQ(Kivtool(home, "new '" + portal + "'").status, 0);
    const std::string address = server.Destination().address;

    const ToolRun refused = Kivtool(home, "publish '" + portal + "' '" + address + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("SHA256:"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--accept-new-host-key"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("readable"), std::string::npos) << "the notice before a first publish: " << refused.err;

    // The destination was kept although the publish failed: the portal alone names it now.
    const ToolRun accepted = Kivtool(home, "publish --accept-new-host-key '" + portal + "'");
    ASSERT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_EQ(ReadBytes(server.PageFile()).rfind("<!DOCTYPE", 0), 0u);
    const ToolRun known = Kivtool(home, "publish '" + portal + "'");
    EXPECT_EQ(known.status, 0) << known.err;
    EXPECT_EQ(known.err.find("readable"), std::string::npos) << "the notice is given once: " << known.err;
}

TEST(KivtoolPublish, APasswordInTheClearIsRefusedUnlessAllowed) {
    TempFolder home;
    const std::string portal = (home / "start.kiv").string();
    ASSERT_EQ(Kivtool(home, "new '" + portal + "'").status, 0);
    setenv("KIV_PUBLISH_PASSWORD", "secret", 1);
    const auto start = std::chrono::steady_clock::now();
    const ToolRun refused = Kivtool(home, "publish '" + portal + "' http://kiv@192.0.2.1/site/");
    unsetenv("KIV_PUBLISH_PASSWORD");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("unencrypted"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--allow-cleartext-password"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("secret"), std::string::npos) << refused.err;
}
#endif

}  // namespace
}  // namespace kiv
