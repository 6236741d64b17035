// Compiled into kivtool and into its module, which both read what the command line gave.
#include <algorithm>

#include "tools/kivtool/Command.h"

namespace kiv {

bool Invocation::Has(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

std::optional<std::string> Invocation::Value(std::string_view option) const {
    const std::string prefix = std::string(option) + "=";
    for (auto given = options.rbegin(); given != options.rend(); ++given)
        if (given->starts_with(prefix)) return given->substr(prefix.size());
    return std::nullopt;
}

}  // namespace kiv
