#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// A YAML or JSON document as the start page readers walk it: scalars, sequences and mappings.
// Aliases are expanded and "<<" merge keys applied, so a reader never meets either.
struct ConfigNode {
    enum class Kind { Scalar, Sequence, Mapping };
    Kind Type = Kind::Scalar;
    std::string Text;               // a scalar's value
    std::vector<std::string> Keys;  // a mapping's keys, in the file's order (merged keys last)
    std::vector<ConfigNode> Items;  // a sequence's items, or a mapping's values beside Keys

    bool IsScalar() const { return Type == Kind::Scalar; }
    bool IsSequence() const { return Type == Kind::Sequence; }
    bool IsMapping() const { return Type == Kind::Mapping; }
    // The value of a mapping's key, or nullptr (also for a node that is no mapping).
    const ConfigNode* Find(std::string_view key) const;
    // The scalar text of a mapping's key, empty when it is missing or no scalar.
    std::string_view TextOf(std::string_view key) const;
    // The value of a key when it is a sequence, else nullptr.
    const ConfigNode* SequenceOf(std::string_view key) const;
};

// What a configuration file may cost before it is refused: checked before the tree is built
// (size), while it is parsed (depth) and while aliases are expanded (nodes and bytes), so a
// hostile file cannot take unbounded time or memory.
struct ConfigLimits {
    size_t MaxBytes = 16 * 1024 * 1024;
    int MaxDepth = 64;
    size_t MaxNodes = 300'000;  // a node costs about 100 bytes
    size_t MaxTextBytes = 64 * 1024 * 1024;
};

// Parses YAML, or JSON when the text opens with "{" or "[" (JSON is read strictly then); of a
// stream of several documents, the first. On failure says why in errorDetail, with the line
// and column where the parser stopped.
bool ParseConfigTree(std::string_view text, ConfigNode& root, std::string& errorDetail,
                     const ConfigLimits& limits = {});

// Whether the text, after blanks, opens as JSON does.
bool LooksLikeJson(std::string_view text);

}  // namespace kiv
