// Publishes one file through the network layer's Publisher, as the editor and kivtool do, a
// number of times, and prints the median in milliseconds (bench/publish_bench.sh sets it beside
// curl -T of the same file to the same server).
// Usage: PublishBench FILE DESTINATION RUNS [BUCKET REGION]; the password in KIV_PUBLISH_PASSWORD.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "net/Publisher.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::cerr << "usage: PublishBench FILE DESTINATION RUNS [BUCKET REGION]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    kiv::PublishDestination dest;
    std::string error;
    if (!kiv::ParseDestinationAddress(argv[2], dest, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    if (argc == 6) {
        dest.bucket = argv[4];
        dest.region = argv[5];
    }
    kiv::net::PublishOptions options;
    if (const char* password = std::getenv("KIV_PUBLISH_PASSWORD")) options.password = password;
    std::vector<double> times;
    for (int run = 0; run < std::atoi(argv[3]); ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto outcome = kiv::net::Publisher(options).Publish(dest, page);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!outcome.Done()) {
            std::cerr << outcome.message << '\n';
            return 1;
        }
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    std::cout << times[times.size() / 2] << '\n';
}
