/*
 * Gives tests a scratch folder that lasts as long as a TempFolder object, along with whole-file
 * byte readers and writers and the path of a fixture file.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace kiv::testing {

// A fresh folder under the system's temporary folder, removed again with the object.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        // A random number goes into the name, so separate objects get different folders unless two
        // draws collide.
        path_ = std::filesystem::temp_directory_path() / ("kiv-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The folder as the program keeps folders: a text ending in "/".
    std::string Folder() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode writes the bytes unchanged and truncates any file already there.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::filesystem::path Fixture(const std::string& relative) {
    // Relative fixture paths are joined onto the folder named by KIV_FIXTURES_DIR.
    return std::filesystem::path(KIV_FIXTURES_DIR) / relative;
}

}  // namespace kiv::testing
