#pragma once

#include <string>

namespace kiv::net {

// One thing to fetch. HEAD asks only whether an address answers, without its body.
struct Request {
    enum class Method { Get, Head };

    std::string url;
    Method method = Method::Get;
    // false: the answer ends with the headers of the last address, and its body is never read,
    // so no size limit applies.
    bool wantBody = true;
};

}  // namespace kiv::net
