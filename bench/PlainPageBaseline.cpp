// The yardstick of `kivtool page` (bench/kivtool_callgrind.sh): a plain C++ program that reads
// the same portal file, every line into a string of its own as a reader must at least do, and
// writes the same page bytes with plain streams. It cannot make the page, so it takes its bytes
// from a model page written before; reading that file is work kivtool does not do.
// Usage: bench_plain_page PORTAL.kiv MODEL.htm PAGE.htm

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bench_plain_page PORTAL.kiv MODEL.htm PAGE.htm\n";
        return 2;
    }
    std::ifstream portal(argv[1], std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(portal, line);) lines.push_back(std::move(line));

    std::ifstream model(argv[2], std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(model), std::istreambuf_iterator<char>()};
    std::ofstream out(argv[3], std::ios::binary);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    return lines.empty() || page.empty() || !out.flush() ? 1 : 0;
}
