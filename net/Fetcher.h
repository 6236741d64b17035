#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "net/Limits.h"
#include "net/Request.h"
#include "net/Response.h"

namespace kiv::net {

// Runs a batch of requests side by side within the limits (Limits.h): only http and https,
// certificates always verified, each redirect checked again. Every request is answered exactly
// once through the callback, on the thread that called Run, with its whole answer or an error.
class Fetcher {
public:
    struct Progress {
        std::size_t finished = 0;
        std::size_t total = 0;
    };
    using OnFinished = std::function<void(std::size_t index, Response response)>;
    using OnProgress = std::function<void(const Progress&)>;

    explicit Fetcher(std::string userAgent, Limits limits = {});
    ~Fetcher();
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

    // Returns when every request has been answered, those added while it runs included; `index`
    // is the request's place in `requests`. onProgress follows each answer. Not to be called again
    // from inside a callback.
    void Run(const std::vector<Request>& requests, const OnFinished& onFinished, const OnProgress& onProgress = {});

    // Only from inside Run's onFinished: asks one more request in the same run, so a chain of
    // requests moves on as soon as its last answer is in, without waiting for the others. Added
    // requests take turns with the given ones not yet started, and are answered through the same
    // callback; the index returned follows those given before.
    std::size_t Add(Request request);

    // Only from inside a callback (onFinished or a delivered task): says that work on another
    // thread will hand Run a task through Deliver, so Run waits for it though no request is left.
    void Expect();

    // Safe from any thread, once for each Expect: runs `task` on the thread of Run, where it may
    // Add as onFinished does, so slow work on the answers (decoding) need not hold up the
    // transfers. A task delivered once Run has ended (cancelled) is dropped, never run.
    void Deliver(std::function<void()> task);

    // Safe from any thread and from a callback. Every request not yet answered is answered as
    // cancelled, without any of its body; a cancelled fetcher stays cancelled.
    void Cancel();

private:
    struct Batch;

    std::string userAgent_;
    Limits limits_;
    std::atomic<bool> cancelled_{false};
    void* multi_;               // the libcurl multi handle, kept out of this header so callers need no libcurl
    Batch* batch_ = nullptr;    // the requests of the Run under way
    std::size_t expected_ = 0;  // tasks still to be delivered to the Run under way
    std::mutex deliveredMutex_;
    std::vector<std::function<void()>> delivered_;
};

}  // namespace kiv::net
