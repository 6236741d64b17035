#include "library/ConfigTree.h"

#include <libfyaml.h>

#include <memory>

namespace kiv {
namespace {

constexpr std::string_view MergeKey = "<<";

struct DocumentDeleter {
    void operator()(fy_document* document) const { fy_document_destroy(document); }
};
struct DiagDeleter {
    void operator()(fy_diag* diag) const { fy_diag_destroy(diag); }
};

std::string_view ScalarOf(fy_node* node) {
    size_t length = 0;
    const char* text = fy_node_get_scalar(node, &length);
    return text ? std::string_view(text, length) : std::string_view();
}

// The collected errors count lines and columns from 1 already.
std::string Position(int line, int column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Copies libfyaml's document into ConfigNodes, following aliases and applying merge keys.
// Every node made, also each copy of an aliased one, is paid from the budget: a few lines of
// nested aliases can stand for billions of nodes.
class TreeCopier {
public:
    explicit TreeCopier(const ConfigLimits& limits) : limits_(limits) {}

    bool Copy(fy_node* source, ConfigNode& target, int depth) {
        source = Resolved(source);
        if (!source) return Fail("An alias names no anchor");
        if (depth > limits_.MaxDepth) return Fail("The file is nested too deeply");
        if (++nodes_ > limits_.MaxNodes) return Fail("The file stands for too many values (aliases expand too far)");
        switch (fy_node_get_type(source)) {
        case FYNT_SCALAR: {
            const std::string_view text = ScalarOf(source);
            textBytes_ += text.size();
            if (textBytes_ > limits_.MaxTextBytes)
                return Fail("The file stands for too much text (aliases expand too far)");
            target.Type = ConfigNode::Kind::Scalar;
            target.Text = text;
            return true;
        }
        case FYNT_SEQUENCE: {
            target.Type = ConfigNode::Kind::Sequence;
            void* iterator = nullptr;
            while (fy_node* item = fy_node_sequence_iterate(source, &iterator)) {
                target.Items.emplace_back();
                if (!Copy(item, target.Items.back(), depth + 1)) return false;
            }
            return true;
        }
        case FYNT_MAPPING: return CopyMapping(source, target, depth);
        }
        return Fail("Unknown node");
    }

    const std::string& Error() const { return error_; }

private:
    static fy_node* Resolved(fy_node* node) {
        // An alias of an alias is resolved by the library in one step; a missing anchor gives null.
        return node && fy_node_is_alias(node) ? fy_node_resolve_alias(node) : node;
    }

    // Explicit keys first, then what "<<" brings for keys not yet there; of several merged
    // mappings the first wins, as the merge key's definition says.
    bool CopyMapping(fy_node* source, ConfigNode& target, int depth) {
        target.Type = ConfigNode::Kind::Mapping;
        std::vector<fy_node*> merged;
        void* iterator = nullptr;
        while (fy_node_pair* pair = fy_node_mapping_iterate(source, &iterator)) {
            fy_node* key = Resolved(fy_node_pair_key(pair));
            fy_node* value = fy_node_pair_value(pair);
            const bool plainKey = key && fy_node_get_type(key) == FYNT_SCALAR;
            const std::string_view name = plainKey ? ScalarOf(key) : std::string_view();
            if (plainKey && name == MergeKey && !fy_node_is_alias(key)) {
                if (!AddMergeSources(value, merged)) return false;
                continue;
            }
            if (!plainKey) continue;  // a mapping or sequence as a key: no reader asks for one
            if (target.Find(name)) continue;
            target.Keys.emplace_back(name);
            target.Items.emplace_back();
            if (!Copy(value, target.Items.back(), depth + 1)) return false;
        }
        for (fy_node* from : merged) {
            ConfigNode copy;
            if (!Copy(from, copy, depth + 1)) return false;
            for (size_t i = 0; i < copy.Keys.size(); ++i) {
                if (target.Find(copy.Keys[i])) continue;
                target.Keys.push_back(std::move(copy.Keys[i]));
                target.Items.push_back(std::move(copy.Items[i]));
            }
        }
        return true;
    }

    bool AddMergeSources(fy_node* value, std::vector<fy_node*>& merged) {
        value = Resolved(value);
        if (value && fy_node_get_type(value) == FYNT_MAPPING) {
            merged.push_back(value);
            return true;
        }
        if (!value || fy_node_get_type(value) != FYNT_SEQUENCE) return Fail("A merge key \"<<\" takes a mapping");
        void* iterator = nullptr;
        while (fy_node* item = fy_node_sequence_iterate(value, &iterator)) {
            item = Resolved(item);
            if (!item || fy_node_get_type(item) != FYNT_MAPPING) return Fail("A merge key \"<<\" takes mappings");
            merged.push_back(item);
        }
        return true;
    }

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    const ConfigLimits& limits_;
    size_t nodes_ = 0;
    size_t textBytes_ = 0;
    std::string error_;
};

std::string FirstError(fy_diag* diag) {
    void* iterator = nullptr;
    if (fy_diag_error* error = fy_diag_errors_iterate(diag, &iterator))
        return std::string(error->msg ? error->msg : "Not valid") + " (" + Position(error->line, error->column) + ")";
    return "Not valid YAML or JSON";
}

}  // namespace

const ConfigNode* ConfigNode::Find(std::string_view key) const {
    if (!IsMapping()) return nullptr;
    for (size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i] == key) return &Items[i];
    return nullptr;
}

std::string_view ConfigNode::TextOf(std::string_view key) const {
    const ConfigNode* value = Find(key);
    return value && value->IsScalar() ? std::string_view(value->Text) : std::string_view();
}

const ConfigNode* ConfigNode::SequenceOf(std::string_view key) const {
    const ConfigNode* value = Find(key);
    return value && value->IsSequence() ? value : nullptr;
}

bool LooksLikeJson(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && (text[start] == '{' || text[start] == '[');
}

bool ParseConfigTree(std::string_view text, ConfigNode& root, std::string& errorDetail, const ConfigLimits& limits) {
    if (text.size() > limits.MaxBytes) {
        errorDetail = "The file is larger than " + std::to_string(limits.MaxBytes / (1024 * 1024)) + " MB";
        return false;
    }
    fy_diag_cfg diagConfig;
    fy_diag_cfg_default(&diagConfig);
    diagConfig.fp = nullptr;
    diagConfig.output_fn = [](fy_diag*, void*, const char*, size_t) {};
    const std::unique_ptr<fy_diag, DiagDeleter> diag(fy_diag_create(&diagConfig));
    if (!diag) {
        errorDetail = "Out of memory";
        return false;
    }
    fy_diag_set_collect_errors(diag.get(), true);
    // The parser's own depth limit stays on; the document is not resolved by the library, whose
    // alias expansion has no bound.
    fy_parse_cfg config{};
    config.flags = static_cast<fy_parse_cfg_flags>(FYPCF_QUIET | (LooksLikeJson(text) ? FYPCF_JSON_FORCE : 0));
    config.diag = diag.get();
    const std::unique_ptr<fy_document, DocumentDeleter> document(
        fy_document_build_from_string(&config, text.data(), text.size()));
    if (!document) {
        errorDetail = FirstError(diag.get());
        return false;
    }
    fy_node* top = fy_document_root(document.get());
    if (!top) {
        errorDetail = "The file is empty";
        return false;
    }
    TreeCopier copier(limits);
    if (!copier.Copy(top, root, 0)) {
        errorDetail = copier.Error();
        root = {};
        return false;
    }
    return true;
}

}  // namespace kiv
