#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kiv::net {

// Which waiting request may start next: at most `atOnce` run together and at most
// MaxRequestsPerHost at one host, and requests added during a run take turns with the given
// ones, so a chain that has begun moves on at once while the chains still to begin start all the
// same. Knows nothing of the network: a host is any name the caller gives ("scheme://host:port").
class RequestQueue {
public:
    enum class Origin { Given, Added };

    explicit RequestQueue(int atOnce) : atOnce_(atOnce) {}

    void Wait(std::size_t index, std::string host, Origin origin);

    // The request to start now, counted as running from here on; nothing when all places are
    // taken or every waiting request's host is full.
    std::optional<std::size_t> StartNext();

    // A running request has ended, so its place and its host's place are free again.
    void Finish(std::size_t index);

    bool AnyRunning() const { return !running_.empty(); }

    // The requests still waiting, the added ones first, and none of them waits any more.
    std::vector<std::size_t> TakeWaiting();

private:
    struct Waiting {
        std::size_t index;
        std::string host;
    };

    std::optional<std::size_t> StartFirstWithRoom(std::list<Waiting>& waiting);

    int atOnce_;
    std::list<Waiting> added_;
    std::list<Waiting> given_;
    std::map<std::size_t, std::string> running_;  // by index, with its host
    std::map<std::string, int> runningPerHost_;
    bool addedsTurn_ = true;
};

}  // namespace kiv::net
