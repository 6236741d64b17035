#include "library/ConfigTree.h"

#include <libfyaml.h>

#include <map>
#include <memory>
#include <optional>

namespace kiv {
namespace {

constexpr std::string_view MergeKey = "<<";

struct ParserDeleter {
    void operator()(fy_parser* parser) const { fy_parser_destroy(parser); }
};
struct DiagDeleter {
    void operator()(fy_diag* diag) const { fy_diag_destroy(diag); }
};

std::string_view TextOf(fy_token* token) {
    size_t length = 0;
    const char* text = token ? fy_token_get_text(token, &length) : nullptr;
    return text ? std::string_view(text, length) : std::string_view();
}

// The collected errors count lines and columns from 1 already.
std::string Position(int line, int column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The deepest nesting of flow brackets outside quotes and comments, counted before the parser
// runs: libfyaml looks far ahead inside flow collections and holds what it saw, a few hundred
// bytes for each bracket. Brackets inside plain text count too, which can only overstate.
int FlowDepth(std::string_view text, int limit) {
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == '\\' && quote == '"') ++i;
            else if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            if (i == 0 || std::string_view(" \t\n[{,:").find(text[i - 1]) != std::string_view::npos) quote = c;
        } else if (c == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n')) {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return depth;
}

// How many bytes the wide line break (NEL, LS or PS) at `at` takes, or 0. libfyaml starts a line
// after one, but does not end a directive's line there.
size_t WideLineBreakAt(std::string_view text, size_t at) {
    for (const std::string_view wide : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"})
        if (text.substr(at, wide.size()) == wide) return wide.size();
    return 0;
}

// The line of a directive (a line that starts with "%") that is not all ASCII, or 0: libfyaml
// 0.7 never returns from such a line. Configurations use no directives but %YAML. A directive's
// line ends at LF or CR only; any byte beyond ASCII before that refuses it.
size_t ForeignDirectiveLine(std::string_view text) {
    size_t line = 1;
    bool inDirective = !text.empty() && text.front() == '%';
    for (size_t i = 0; i < text.size();) {
        size_t lineBreak = text[i] == '\n' || text[i] == '\r' ? (text.substr(i, 2) == "\r\n" ? 2 : 1) : 0;
        if (lineBreak == 0 && inDirective && static_cast<unsigned char>(text[i]) >= 0x80) return line;
        if (lineBreak == 0) lineBreak = WideLineBreakAt(text, i);
        if (lineBreak == 0) {
            ++i;
            continue;
        }
        ++line;
        i += lineBreak;
        inDirective = i < text.size() && text[i] == '%';
    }
    return 0;
}

size_t NodesIn(const ConfigNode& node) {
    size_t count = 1;
    for (const ConfigNode& item : node.Items) count += NodesIn(item);
    return count;
}

// Builds ConfigNodes from the parser's events, without the library's own document: that costs
// several hundred bytes a node, and its alias resolution has no bound. Every node made, each
// copy of an anchored one too, is paid from the budget before it is made: a few lines of nested
// aliases can stand for billions of nodes.
class TreeBuilder {
public:
    explicit TreeBuilder(const ConfigLimits& limits) : limits_(limits) {}

    // Takes one event; false once the budget is spent or an alias names no anchor.
    bool Take(fy_event* event) {
        switch (event->type) {
        case FYET_SCALAR: {
            ConfigNode node;
            node.Text = TextOf(event->scalar.value);
            isPlainKey_ = fy_token_scalar_style(event->scalar.value) == FYSS_PLAIN;
            return Pay(1, node.Text.size()) && Complete(std::move(node), TextOf(event->scalar.anchor));
        }
        case FYET_ALIAS: {
            const auto found = anchors_.find(std::string(TextOf(event->alias.anchor)));
            if (found == anchors_.end()) return Fail("An alias names no anchor");
            if (!Pay(found->second.nodes, 0)) return false;
            isPlainKey_ = false;
            return Complete(ConfigNode(found->second.node), {});
        }
        case FYET_SEQUENCE_START:
        case FYET_MAPPING_START: {
            if (open_.size() >= static_cast<size_t>(limits_.MaxDepth)) {
                const fy_mark* mark = fy_event_start_mark(event);
                // Marks count from 0, unlike the collected errors.
                return Fail("The file is nested too deeply" +
                            (mark ? " (" + Position(mark->line + 1, mark->column + 1) + ")" : std::string()));
            }
            if (!Pay(1, 0)) return false;
            Frame frame;
            frame.node.Type =
                event->type == FYET_SEQUENCE_START ? ConfigNode::Kind::Sequence : ConfigNode::Kind::Mapping;
            frame.anchor =
                TextOf(event->type == FYET_SEQUENCE_START ? event->sequence_start.anchor : event->mapping_start.anchor);
            open_.push_back(std::move(frame));
            return true;
        }
        case FYET_SEQUENCE_END:
        case FYET_MAPPING_END: {
            Frame frame = std::move(open_.back());
            open_.pop_back();
            ApplyMerges(frame);
            isPlainKey_ = false;
            return Complete(std::move(frame.node), frame.anchor);
        }
        default: return true;
        }
    }

    bool HasRoot() const { return root_.has_value(); }
    ConfigNode TakeRoot() { return std::move(*root_); }
    const std::string& Error() const { return error_; }

private:
    struct Frame {
        ConfigNode node;
        std::string anchor;
        bool expectKey = true;
        std::optional<std::string> key;  // the key whose value comes next; none for a key that is no scalar
        bool keyIsMerge = false;         // a plain "<<": "<<" in quotes is an ordinary key
        std::vector<ConfigNode> merged;  // what "<<" brings, applied at the mapping's end
    };
    struct Anchored {
        ConfigNode node;
        size_t nodes = 0;
    };

    bool Complete(ConfigNode node, std::string_view anchor) {
        if (!anchor.empty()) {
            const size_t nodes = NodesIn(node);
            if (!Pay(nodes, 0)) return false;
            anchors_[std::string(anchor)] = Anchored{node, nodes};
        }
        if (open_.empty()) {
            if (!root_) root_ = std::move(node);  // the first document is the file
            return true;
        }
        Frame& parent = open_.back();
        if (parent.node.IsSequence()) {
            parent.node.Items.push_back(std::move(node));
            return true;
        }
        if (parent.expectKey) {
            parent.expectKey = false;
            parent.keyIsMerge = node.IsScalar() && node.Text == MergeKey && isPlainKey_;
            parent.key = node.IsScalar() ? std::optional<std::string>(std::move(node.Text)) : std::nullopt;
            return true;
        }
        parent.expectKey = true;
        if (!parent.key) return true;  // a mapping or sequence as a key: no reader asks for one
        if (parent.keyIsMerge) return AddMergeSources(std::move(node), parent);
        if (parent.node.Find(*parent.key)) return true;  // the first of repeated keys counts
        parent.node.Keys.push_back(std::move(*parent.key));
        parent.node.Items.push_back(std::move(node));
        return true;
    }

    // "<<" takes a mapping or a list of mappings; of several, the first wins.
    bool AddMergeSources(ConfigNode value, Frame& parent) {
        if (value.IsMapping()) {
            parent.merged.push_back(std::move(value));
            return true;
        }
        if (!value.IsSequence()) return Fail("A merge key \"<<\" takes a mapping");
        for (ConfigNode& item : value.Items) {
            if (!item.IsMapping()) return Fail("A merge key \"<<\" takes mappings");
            parent.merged.push_back(std::move(item));
        }
        return true;
    }

    // Explicit keys first, then merged keys not yet there.
    static void ApplyMerges(Frame& frame) {
        for (ConfigNode& from : frame.merged)
            for (size_t i = 0; i < from.Keys.size(); ++i) {
                if (frame.node.Find(from.Keys[i])) continue;
                frame.node.Keys.push_back(std::move(from.Keys[i]));
                frame.node.Items.push_back(std::move(from.Items[i]));
            }
    }

    bool Pay(size_t nodes, size_t textBytes) {
        nodes_ += nodes;
        textBytes_ += textBytes;
        if (nodes_ > limits_.MaxNodes)
            return Fail("The file holds more than " + std::to_string(limits_.MaxNodes) +
                        " values, counting each value an alias repeats");
        if (textBytes_ > limits_.MaxTextBytes)
            return Fail("The file holds more than " + std::to_string(limits_.MaxTextBytes / (1024 * 1024)) +
                        " MB of text, counting the text aliases repeat");
        return true;
    }

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    const ConfigLimits& limits_;
    std::vector<Frame> open_;
    std::map<std::string, Anchored> anchors_;
    std::optional<ConfigNode> root_;
    bool isPlainKey_ = false;  // whether the scalar just completed was written plain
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
    if (FlowDepth(text, limits.MaxDepth) > limits.MaxDepth) {
        errorDetail = "The file is nested too deeply";
        return false;
    }
    if (const size_t line = ForeignDirectiveLine(text)) {
        errorDetail = "Not a valid directive (line " + std::to_string(line) + ", column 1)";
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
    fy_parse_cfg config{};
    config.flags = static_cast<fy_parse_cfg_flags>(FYPCF_QUIET | (LooksLikeJson(text) ? FYPCF_JSON_FORCE : 0));
    config.diag = diag.get();
    const std::unique_ptr<fy_parser, ParserDeleter> parser(fy_parser_create(&config));
    if (!parser || fy_parser_set_string(parser.get(), text.data(), text.size()) != 0) {
        errorDetail = "Out of memory";
        return false;
    }
    TreeBuilder builder(limits);
    while (fy_event* event = fy_parser_parse(parser.get())) {
        const bool taken = builder.Take(event);
        fy_parser_event_free(parser.get(), event);
        if (!taken) {
            errorDetail = builder.Error();
            return false;
        }
    }
    if (fy_parser_get_stream_error(parser.get())) {
        errorDetail = FirstError(diag.get());
        return false;
    }
    if (!builder.HasRoot()) {
        errorDetail = "The file is empty";
        return false;
    }
    root = builder.TakeRoot();
    return true;
}

}  // namespace kiv
