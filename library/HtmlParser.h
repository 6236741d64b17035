#pragma once

#include <gumbo.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kiv {

// Reading HTML from other programs and from the network with gumbo, the parser that follows the
// browsers' rules, within bounds a hostile text cannot push: the nesting is counted before the
// parser sees the text, and the parser keeps no record of the text's errors.

using ParsedHtml = std::unique_ptr<GumboOutput, void (*)(GumboOutput*)>;

// The parse tree of the text. The parse errors are of no use here and cost time, so none are kept.
ParsedHtml ParseHtml(std::string_view text);

// The parser spends time in proportion to how deeply elements are nested for every tag it reads,
// so a text of thousands of nested elements keeps it busy for hours and holds its memory. This
// counts, over the tags, the elements left open (those that the next of their kind closes, and
// empty ones, aside), popping one only at its own end tag so that stray end tags cannot hide
// depth; the count can only be higher than the parser's.
bool NestingWithinBounds(std::string_view text, std::size_t maxDepth);

// Where the markup that starts at `at` ("<!...", "<?...") ends, as the HTML tokenizer sees it.
std::size_t EndOfMarkup(std::string_view text, std::size_t at);

// Reads a tag's name (lower case, its first 16 characters) and attributes from `at` (just after
// "<" or "</") to its ">", and gives the place after it. Quotes count only where a value starts,
// as the HTML tokenizer takes them, so a ">" or "<" inside a quoted value does not end the tag.
std::size_t ReadTag(std::string_view text, std::size_t at, std::string& name);

}  // namespace kiv
