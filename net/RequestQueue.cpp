/*
 * Decides which waiting request starts next, using two first-in-first-out lists (added and given),
 * a map of running requests to their hosts, and a count of running requests per host. Wait puts an
 * index into one list. StartNext moves an entry from a list into running_ and raises its host's
 * count. Finish lowers the count again. Each index StartNext returns needs its Finish, or its
 * place and its host's place stay taken.
 */
#include "net/RequestQueue.h"

#include <algorithm>

#include "net/Limits.h"

namespace kiv::net {

void RequestQueue::Wait(std::size_t index, std::string host, Origin origin) {
    (origin == Origin::Added ? added_ : given_).push_back({index, std::move(host)});
}

// addedsTurn_ flips only when the list whose turn it is gives the request. If that list has
// nothing with room, the other list is tried and the turn stays. Starting from true with one added
// and one given request, the added one starts first and the given one is next.
std::optional<std::size_t> RequestQueue::StartNext() {
    if (running_.size() >= std::size_t(atOnce_)) return std::nullopt;
    std::list<Waiting>& first = addedsTurn_ ? added_ : given_;
    std::list<Waiting>& second = addedsTurn_ ? given_ : added_;
    if (const auto index = StartFirstWithRoom(first)) {
        addedsTurn_ = !addedsTurn_;
        return index;
    }
    return StartFirstWithRoom(second);
}

// Picks the oldest entry whose host is under MaxRequestsPerHost. operator[] adds a zero count for
// a host not seen yet.
std::optional<std::size_t> RequestQueue::StartFirstWithRoom(std::list<Waiting>& waiting) {
    const auto next = std::ranges::find_if(
        waiting, [&](const Waiting& request) { return runningPerHost_[request.host] < MaxRequestsPerHost; });
    if (next == waiting.end()) return std::nullopt;
    const std::size_t index = next->index;
    ++runningPerHost_[next->host];
    running_.emplace(index, std::move(next->host));
    waiting.erase(next);
    return index;
}

void RequestQueue::Finish(std::size_t index) {
    const auto done = running_.find(index);
    // An unknown or already finished index changes nothing, so a second Finish cannot lower a
    // host's count twice.
    if (done == running_.end()) return;
    --runningPerHost_[done->second];
    running_.erase(done);
}

std::vector<std::size_t> RequestQueue::TakeWaiting() {
    std::vector<std::size_t> waiting;
    for (std::list<Waiting>* list : {&added_, &given_}) {
        for (const Waiting& request : *list) waiting.push_back(request.index);
        list->clear();
    }
    return waiting;
}

}  // namespace kiv::net
