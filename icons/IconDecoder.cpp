/*
 * Keeps a queue of icon bytes that one worker thread decodes in order. Decode and the destructor
 * run on the fetcher's thread, the worker waits on wake_, and mutex_ guards jobs_ and stopping_.
 * Each result goes back through Deliver.
 */
#include "icons/IconDecoder.h"

#include <utility>

#include "icons/IconImage.h"

namespace kiv {

IconDecoder::IconDecoder(net::Fetcher& fetcher, int size)
    : fetcher_(fetcher), size_(size), worker_([this] { Work(); }) {}

IconDecoder::~IconDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void IconDecoder::Decode(std::string bytes, OnDecoded onDecoded) {
    // Expect is called before queuing; a job that is still waiting when the decoder is destroyed
    // is never delivered.
    fetcher_.Expect();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(bytes), std::move(onDecoded)});
    }
    wake_.notify_one();
}

void IconDecoder::Work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // stopping_ is checked before jobs_, so jobs left in the queue are dropped at destruction.
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The lock is released before decoding, so Decode can queue more jobs meanwhile.
        lock.unlock();
        std::string why;
        std::optional<std::string> png = IconPng(job.bytes, size_, why);
        // mutable lets the closure move png into the callback.
        fetcher_.Deliver([onDecoded = std::move(job.onDecoded), png = std::move(png), why = std::move(why)]() mutable {
            onDecoded(std::move(png), why);
        });
    }
}

}  // namespace kiv
