#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// The address a reference in a page stands for, resolved against the page's address as RFC 3986
// (section 5) says: relative paths, "//host", "/path", "?query", "#fragment" and dot segments.
// As browsers do, blanks around the reference are dropped, tabs and line breaks inside it too,
// and blanks, controls and non-ASCII bytes that remain are percent-encoded. Only http and https
// addresses with a host are given back; any other (data:, javascript:, file:) gives nothing.
std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference);

}  // namespace kiv
