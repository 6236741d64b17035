/*
 * Reads and writes OpenSSH known_hosts text. MatchKnownHost walks it line by line and lets
 * NamesHost test the host field against plain, wildcard, negated or hashed patterns. It compares
 * only keys of the same type, taking each type from the key's own wire form rather than from the
 * line's type field. AddKnownHost appends the line KnownHostLine builds, after a line break if the
 * file lacks one at its end.
 */
#include "net/KnownHosts.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "base/Ascii.h"
#include "base/Base64.h"

namespace kiv::net {
namespace {

// Empty pieces are kept: "|1|s|h" splits into "", "1", "s", "h", which is the shape MatchesHashed
// checks for.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    for (size_t at = 0; at < line.size();) {
        const size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// The key type named at the start of a key in SSH's wire form (a length of 4 bytes, then the name).
std::string TypeOfKey(std::string_view key) {
    if (key.size() < 4) return "";
    const auto byte = [&](size_t k) { return std::size_t(static_cast<unsigned char>(key[k])); };
    // A big-endian length: bytes 00 00 00 07 followed by seven name bytes give that seven-byte
    // name.
    const std::size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (length > key.size() - 4) return "";
    return std::string(key.substr(4, length));
}

// OpenSSH's patterns: "*" any run of characters, "?" any one.
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        // "*.lan" against "box.lan": the star tries each suffix in turn, and at a skip of 3 the
        // rest ".lan" matches.
        for (size_t skip = 0; skip <= name.size(); ++skip)
            if (MatchesWildcard(pattern.substr(1), name.substr(skip))) return true;
        return false;
    }
    if (name.empty() || (pattern[0] != '?' && pattern[0] != name[0])) return false;
    return MatchesWildcard(pattern.substr(1), name.substr(1));
}

// "|1|salt|hash": the name's HMAC-SHA1 keyed with the salt, both in base64.
bool MatchesHashed(std::string_view entry, const std::string& name) {
    const std::vector<std::string_view> parts = Split(entry, '|');
    if (parts.size() != 4 || !parts[0].empty() || parts[1] != "1") return false;
    const std::optional<std::string> salt = DecodeBase64(parts[2]);
    const std::optional<std::string> hash = DecodeBase64(parts[3]);
    if (!salt || !hash) return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The HMAC is taken over the lower-cased name that MatchKnownHost passes in.
    if (!HMAC(EVP_sha1(), salt->data(), int(salt->size()), reinterpret_cast<const unsigned char*>(name.data()),
              name.size(), digest, &length))
        return false;
    // The lengths are compared first, so memcmp never reads past the decoded hash.
    return hash->size() == length && std::memcmp(hash->data(), digest, length) == 0;
}

// A comma-separated list of patterns names the host when one of them does and none that is
// negated does.
bool NamesHost(std::string_view patterns, const std::string& name) {
    if (patterns.starts_with('|')) return MatchesHashed(patterns, name);
    bool named = false;
    for (std::string_view pattern : Split(patterns, ',')) {
        const bool negated = pattern.starts_with('!');
        if (negated) pattern.remove_prefix(1);
        if (!MatchesWildcard(ToLowerAscii(std::string(pattern)), name)) continue;
        // A negated match rejects the host wherever it stands in the list: "*.lan,!box.lan" does
        // not name box.lan.
        if (negated) return false;
        named = true;
    }
    return named;
}

}  // namespace

std::string KnownHostName(const std::string& host, const std::string& port) {
    // Port 22 and no port give the bare host; "host" with "2222" gives "[host]:2222".
    if (port.empty() || port == "22") return host;
    return "[" + host + "]:" + port;
}

HostKeyMatch MatchKnownHost(std::string_view knownHosts, const std::string& name, std::string_view key) {
    const std::string lowerName = ToLowerAscii(name);
    const std::string type = TypeOfKey(key);
    bool known = false, revoked = false, otherKey = false;
    std::istringstream lines{std::string(knownHosts)};
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].starts_with('#')) continue;
        const bool revocation = words[0] == "@revoked";
        if (words[0].starts_with('@') && !revocation) continue;  // @cert-authority
        if (revocation) words.erase(words.begin());
        if (words.size() < 3 || !NamesHost(words[0], lowerName)) continue;
        const std::optional<std::string> lineKey = DecodeBase64(words[2]);
        // Lines with a key of another type are ignored, so a host known only by an RSA key stays
        // Unknown for an Ed25519 one.
        if (!lineKey || TypeOfKey(*lineKey) != type) continue;
        // An equal key marks the host known, or revoked on an @revoked line; a different key
        // counts only on a normal line.
        if (*lineKey == key) (revocation ? revoked : known) = true;
        else if (!revocation) otherKey = true;
    }
    // Revocation wins over any known line, and a known line wins over lines with other keys of the
    // type.
    if (revoked) return HostKeyMatch::Changed;
    if (known) return HostKeyMatch::Known;
    return otherKey ? HostKeyMatch::Changed : HostKeyMatch::Unknown;
}

std::string KnownHostLine(const std::string& name, std::string_view key) {
    return name + " " + TypeOfKey(key) + " " + EncodeBase64(key) + "\n";
}

bool AddKnownHost(const std::string& path, const std::string& name, std::string_view key, std::string& error) {
    std::error_code ignored;
    // A failure here is ignored; it shows up as a failed write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string last;
    // Only the last byte is read; when it is not a line break, one is written first so the new
    // line does not join the last.
    if (std::ifstream old{path, std::ios::binary | std::ios::ate}; old && old.tellg() > 0) {
        old.seekg(-1, std::ios::end);
        last = std::string(1, char(old.get()));
    }
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << (last.empty() || last == "\n" ? "" : "\n") << KnownHostLine(name, key);
    file.close();
    if (file) return true;
    error = path + ": " + std::strerror(errno);
    return false;
}

}  // namespace kiv::net
