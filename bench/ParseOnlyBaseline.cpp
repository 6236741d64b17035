// The yardsticks of bench/import_bench.sh: a file read and parsed by the parser alone, with
// nothing made of it. "gumbo FILE" parses HTML as the bookmark reader does; "yaml FILE" runs
// libfyaml's parser over every event of the file, as the start page reader does; "yaml-document
// FILE" builds libfyaml's own document tree of it.
#include <gumbo.h>
#include <libfyaml.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int ParseHtml(const std::string& text) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
    if (!output) return 1;
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return 0;
}

int ParseYamlEvents(const std::string& text) {
    fy_parse_cfg config{};
    config.flags = FYPCF_QUIET;
    fy_parser* parser = fy_parser_create(&config);
    if (!parser || fy_parser_set_string(parser, text.data(), text.size()) != 0) return 1;
    while (fy_event* event = fy_parser_parse(parser)) fy_parser_event_free(parser, event);
    const bool failed = fy_parser_get_stream_error(parser);
    fy_parser_destroy(parser);
    return failed ? 1 : 0;
}

int ParseYamlDocument(const std::string& text) {
    fy_parse_cfg config{};
    config.flags = FYPCF_QUIET;
    fy_document* document = fy_document_build_from_string(&config, text.data(), text.size());
    if (!document) return 1;
    fy_document_destroy(document);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: bench_parse_only gumbo|yaml|yaml-document FILE\n", stderr);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return 1;
    if (std::strcmp(argv[1], "gumbo") == 0) return ParseHtml(text);
    if (std::strcmp(argv[1], "yaml") == 0) return ParseYamlEvents(text);
    if (std::strcmp(argv[1], "yaml-document") == 0) return ParseYamlDocument(text);
    return 2;
}
