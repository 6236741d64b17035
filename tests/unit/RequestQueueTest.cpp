#include "net/RequestQueue.h"

#include <gtest/gtest.h>

#include "net/Limits.h"

namespace kiv::net {
namespace {

using Origin = RequestQueue::Origin;

// Every request StartNext hands out until it gives nothing.
std::vector<std::size_t> StartAll(RequestQueue& queue) {
    std::vector<std::size_t> started;
    while (const auto index = queue.StartNext()) started.push_back(*index);
    return started;
}

// Requests 0-3 at host a, 4-7 at b, ... up to `hosts` hosts.
RequestQueue FourEachAt(int hosts, int atOnce) {
    RequestQueue queue(atOnce);
    for (int h = 0; h < hosts; ++h)
        for (int r = 0; r < 4; ++r) queue.Wait(std::size_t(h * 4 + r), std::string(1, char('a' + h)), Origin::Given);
    return queue;
}

TEST(RequestQueue, NeverMoreThanTwoAtAHostNorTheLimitInAll) {
    static_assert(MaxRequestsPerHost == 2);
    struct Case {
        int hosts;
        int atOnce;
        std::vector<std::size_t> started;
    };
    const Case cases[] = {
        {6, 8, {0, 1, 4, 5, 8, 9, 12, 13}},  // the limit in all, two at each host
        {1, 8, {0, 1}},                      // one host: two, however wide the run
        {3, 3, {0, 1, 4}},                   // the run is full before the second host is
        {2, 16, {0, 1, 4, 5}},
    };
    for (const Case& c : cases) {
        RequestQueue queue = FourEachAt(c.hosts, c.atOnce);
        EXPECT_EQ(StartAll(queue), c.started) << c.hosts << " hosts, " << c.atOnce << " at once";
    }
}

// A full host does not hold up the requests behind it, and a free place goes to the first
// request whose host has room.
TEST(RequestQueue, AFreedPlaceGoesToTheFirstWaitingWhoseHostHasRoom) {
    RequestQueue queue(3);
    for (std::size_t index = 0; index < 3; ++index) queue.Wait(index, "a", Origin::Given);
    queue.Wait(3, "b", Origin::Given);
    queue.Wait(4, "c", Origin::Given);
    EXPECT_EQ(StartAll(queue), (std::vector<std::size_t>{0, 1, 3}));

    queue.Finish(3);  // b's place: request 2 still cannot go to a, c's request goes
    EXPECT_EQ(StartAll(queue), (std::vector<std::size_t>{4}));
    queue.Finish(0);
    EXPECT_EQ(StartAll(queue), (std::vector<std::size_t>{2}));
    queue.Finish(1);
    queue.Finish(2);
    queue.Finish(4);
    queue.Finish(4);  // once more: nothing to free
    EXPECT_FALSE(queue.AnyRunning());
    EXPECT_TRUE(StartAll(queue).empty());
}

// Added and given requests take turns at each free place, the added first.
TEST(RequestQueue, AddedAndGivenRequestsTakeTurns) {
    RequestQueue queue(8);
    for (std::size_t index = 0; index < 4; ++index) queue.Wait(index, "host" + std::to_string(index), Origin::Given);
    for (std::size_t index = 4; index < 6; ++index) queue.Wait(index, "host" + std::to_string(index), Origin::Added);
    EXPECT_EQ(StartAll(queue), (std::vector<std::size_t>{4, 0, 5, 1, 2, 3}));
}

// When the run ends early (cancelled), the waiting requests are handed back, the added first,
// and none of them starts any more.
TEST(RequestQueue, TakeWaitingHandsBackTheAddedFirst) {
    RequestQueue queue(1);
    queue.Wait(0, "a", Origin::Given);
    queue.Wait(1, "a", Origin::Given);
    queue.Wait(2, "b", Origin::Added);
    EXPECT_EQ(queue.StartNext(), 2u);
    queue.Wait(3, "c", Origin::Added);
    EXPECT_EQ(queue.TakeWaiting(), (std::vector<std::size_t>{3, 0, 1}));
    queue.Finish(2);
    EXPECT_EQ(queue.StartNext(), std::nullopt);
}

}  // namespace
}  // namespace kiv::net
