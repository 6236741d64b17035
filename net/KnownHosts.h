#pragma once

#include <string>
#include <string_view>

namespace kiv::net {

// The name a host goes by in known_hosts, as OpenSSH writes it: the host alone on port 22 (or
// when no port is written), "[host]:port" on any other, so each port of a host is a host of its
// own. `host` is without the brackets of an IPv6 address.
std::string KnownHostName(const std::string& host, const std::string& port);

enum class HostKeyMatch {
    Known,    // a line for the name holds this key
    Unknown,  // no line for the name holds a key of this key's type
    Changed,  // a line for the name holds another key of this type, or revokes this one
};

// How a host's key (in SSH's wire form, as the server shows it) stands in the text of a
// known_hosts file: lines of patterns (plain, with * and ?, negated with !, or hashed as
// "|1|salt|hash"), a key type and the key in base64. Lines of a certificate authority are left
// to OpenSSH; a damaged line is skipped.
HostKeyMatch MatchKnownHost(std::string_view knownHosts, const std::string& name, std::string_view key);

// The line that makes the key known for the name: "name type base64", with its line break.
std::string KnownHostLine(const std::string& name, std::string_view key);

// Adds that line at the end of the file, creating the file and its folder when missing.
bool AddKnownHost(const std::string& path, const std::string& name, std::string_view key, std::string& error);

}  // namespace kiv::net
