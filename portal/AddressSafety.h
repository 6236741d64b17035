#pragma once

#include <string>
#include <string_view>

namespace kiv {

// Whether following the address runs a script or shows content the address itself carries
// (javascript:, data:) instead of leading to a page. Read as a browser reads it: blanks and
// controls before it and tabs or line breaks inside it do not count, nor does letter case, so
// " Java\tScript:" is one too.
bool IsScriptOrDataAddress(std::string_view url);

// "2 links were left out of links.zel: ..." for those a file of another program brought.
std::string ScriptAddressesLeftOut(int count, std::string_view fileName);

// The warning for one the user typed: it is kept, since the user may mean it.
inline constexpr const char* ScriptAddressTyped =
    "This address runs a script or shows what it carries itself (javascript: or data:) when the link is "
    "clicked, instead of opening a page. Keep it only if you wrote it yourself.";

// The address as it may stand between the double quotes of an attribute: a double quote in it
// would end the attribute, so it is written percent-encoded, as browsers send it anyway. Nothing
// else changes.
std::string AddressInAttribute(std::string_view url);

}  // namespace kiv
