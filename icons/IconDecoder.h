#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "net/Fetcher.h"

namespace kiv {

// Decodes the icons a fetch brings, one after another on a thread of its own, so that the thread
// driving the network never waits for a picture and no site's requests run out of time while
// another site's icon is drawn. Each result comes back onto the fetcher's thread (Deliver), where
// the site may ask its next address. Made and used inside the fetcher's Run.
class IconDecoder {
public:
    // The icon as IconPng gives it, or nothing and why.
    using OnDecoded = std::function<void(std::optional<std::string> png, const std::string& why)>;

    IconDecoder(net::Fetcher& fetcher, int size);
    // Finishes the icon in hand and drops those still waiting (a cancelled fetch).
    ~IconDecoder();
    IconDecoder(const IconDecoder&) = delete;
    IconDecoder& operator=(const IconDecoder&) = delete;

    // From the fetcher's thread, inside its Run.
    void Decode(std::string bytes, OnDecoded onDecoded);

private:
    struct Job {
        std::string bytes;
        OnDecoded onDecoded;
    };
    void Work();

    net::Fetcher& fetcher_;
    int size_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace kiv
