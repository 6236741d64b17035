#pragma once

#include <string>

namespace kiv::net {

// One thing to fetch. HEAD asks only whether an address answers, without its body.
struct Request {
    enum class Method { Get, Head };

    std::string url;
    Method method = Method::Get;
};

}  // namespace kiv::net
