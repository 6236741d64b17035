/*
 * Tests the known-hosts helpers against each other. KnownHostName gives the name a line is filed
 * under for a host and port, and KnownHostLine writes a line for a name and a wire-form key.
 * MatchKnownHost rates a key against file text as Known, Changed or Unknown, and AddKnownHost
 * appends a line to a file on disk. The keys are built here in SSH wire form, so a line from
 * KnownHostLine can be given other host patterns and fed back to MatchKnownHost.
 */
#include "net/KnownHosts.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Base64.h"
#include "support/TempFolder.h"

namespace kiv::net {
namespace {

// A key in SSH's wire form: its type's name, then the key's bytes, each after its length.
std::string Key(const std::string& type, char fill) {
    // Puts the size in front of the bytes as four big-endian bytes; for the 11-byte "ssh-ed25519"
    // that prefix is 0, 0, 0, 11.
    const auto withLength = [](const std::string& bytes) {
        const auto size = bytes.size();
        return std::string{char(size >> 24), char(size >> 16), char(size >> 8), char(size)} + bytes;
    };
    // The key bytes are 32 copies of fill, so keys of one type differ only in that byte and each
    // gets its own base64 text.
    return withLength(type) + withLength(std::string(32, fill));
}

// Ed is the key every match case asks about. OtherEd has the same type with other bytes, so under
// a matching name it gives Changed. Ecdsa has another type.
const std::string Ed = Key("ssh-ed25519", 'a');
const std::string OtherEd = Key("ssh-ed25519", 'b');
const std::string Ecdsa = Key("ecdsa-sha2-nistp256", 'c');

std::string Line(const std::string& patterns, const std::string& key) {
    // Writes a line for the name "x" and drops its first two characters, "x" and the blank, so any
    // patterns can be put before the key type, base64 and line break.
    return patterns + " " + KnownHostLine("x", key).substr(2);
}

TEST(KnownHosts, EachPortOtherThan22IsAHostOfItsOwn) {
    EXPECT_EQ(KnownHostName("home.example", ""), "home.example");
    EXPECT_EQ(KnownHostName("home.example", "22"), "home.example");
    // Only a port that is neither empty nor "22" is bracketed into "[host]:port", and an IPv6
    // address is bracketed the same way.
    EXPECT_EQ(KnownHostName("home.example", "2222"), "[home.example]:2222");
    EXPECT_EQ(KnownHostName("::1", "2222"), "[::1]:2222");
    EXPECT_EQ(KnownHostName("::1", ""), "::1");
    EXPECT_EQ(KnownHostLine("[home.example]:2222", Ed), "[home.example]:2222 ssh-ed25519 " + EncodeBase64(Ed) + "\n");
}

TEST(KnownHosts, HowAKeyStandsInTheFile) {
    struct Case {
        std::string file;
        const char* name;
        HostKeyMatch match;
    };
    using enum HostKeyMatch;
    // Each case is whole file text, the name asked about and the verdict for Ed. A negated pattern
    // outweighs a wildcard, "@revoked" gives Changed even beside a plain matching line, and a
    // "@cert-authority" line matches nothing. Comments, blank lines, bad base64, a line without a
    // key, a damaged hashed line and a cut-off line are all skipped.
    const Case cases[] = {
        {"", "home.example", Unknown},
        {Line("home.example", Ed), "home.example", Known},
        {Line("HOME.example,192.0.2.7", Ed), "home.example", Known},
        {Line("home.example", OtherEd), "home.example", Changed},
        {Line("home.example", Ecdsa), "home.example", Unknown},  // another type: a key of this one is new
        {Line("home.example", OtherEd) + Line("home.example", Ed), "home.example", Known},
        // Port 22's key and another port's say nothing about this port.
        {Line("home.example", OtherEd) + Line("[home.example]:2200", OtherEd), "[home.example]:2222", Unknown},
        {Line("[home.example]:2222", Ed), "[home.example]:2222", Known},
        {Line("[home.example]:2222", OtherEd), "[home.example]:2222", Changed},
        {Line("[home.example]:2222", Ed), "home.example", Unknown},
        {Line("*.example", Ed), "home.example", Known},
        {Line("h?me.example", Ed), "home.example", Known},
        {Line("*.example,!home.example", OtherEd), "home.example", Unknown},
        {Line("|1|AAECAwQFBgcICQoLDA0ODxAREhM=|zKYaAqmSav3Qxr2sffNqWFIcbe4=", Ed), "[127.0.0.1]:2222", Known},
        {Line("|1|AAECAwQFBgcICQoLDA0ODxAREhM=|zKYaAqmSav3Qxr2sffNqWFIcbe4=", OtherEd), "[127.0.0.1]:2222", Changed},
        {Line("|1|AAECAwQFBgcICQoLDA0ODxAREhM=|XFag2fhsZUkZWimryqSemK57SLA=", Ed), "[127.0.0.1]:2222", Unknown},
        {"@revoked " + Line("home.example", Ed) + Line("home.example", Ed), "home.example", Changed},
        {"@cert-authority " + Line("*.example", OtherEd), "home.example", Unknown},
        {"# home.example ssh-ed25519 " + EncodeBase64(OtherEd) + "\n\n  \t\n" + Line("home.example", Ed),
         "home.example", Known},
        {"home.example ssh-ed25519 not-base64!\nhome.example\n|1|x|y " + KnownHostLine("", OtherEd).substr(1),
         "home.example", Unknown},
        {Line("home.example", Ed).substr(0, 40) + "\r\n", "home.example", Unknown},
    };
    // The name and file text are printed with a failure, since all cases share one expectation.
    for (const Case& c : cases) EXPECT_EQ(MatchKnownHost(c.file, c.name, Ed), c.match) << c.name << " in\n" << c.file;
}

TEST(KnownHosts, AnAddedLineStartsALineOfItsOwn) {
    testing::TempFolder folder;
    const std::string path = (folder / "ssh/known_hosts").string();
    std::string error;
    // The "ssh" folder does not exist yet in the fresh temporary folder, so the add has to create
    // it.
    ASSERT_TRUE(AddKnownHost(path, "[home.example]:2222", Ed, error)) << error;
    // Leaves the file ending without a line break, so the next add must put a "\n" of its own
    // before its line, as the expected text shows.
    testing::WriteBytes(path, testing::ReadBytes(path) + "# no line break at the end");
    ASSERT_TRUE(AddKnownHost(path, "other.example", OtherEd, error)) << error;
    EXPECT_EQ(testing::ReadBytes(path), KnownHostLine("[home.example]:2222", Ed) + "# no line break at the end\n" +
                                            KnownHostLine("other.example", OtherEd));
    EXPECT_EQ(MatchKnownHost(testing::ReadBytes(path), "[home.example]:2222", Ed), HostKeyMatch::Known);
    // Treating the existing file as a folder must fail, and the error text has to mention
    // known_hosts.
    EXPECT_FALSE(AddKnownHost((folder / "ssh/known_hosts/inside").string(), "home.example", Ed, error));
    EXPECT_NE(error.find("known_hosts"), std::string::npos) << error;
}

}  // namespace
}  // namespace kiv::net
