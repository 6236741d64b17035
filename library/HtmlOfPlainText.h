#pragma once

#include <string>
#include <string_view>

namespace kiv {

// A portal's texts are HTML that the page shows as written, and the editor shows them as they
// are stored. Plain text (a bookmark's title) becomes such text with only what a browser would
// read as markup escaped: "<" where it opens a tag and "&" where it starts a character
// reference. "Domain & IP" stays as it is; "a <b>" becomes "a &lt;b>" and "&copy;" "&amp;copy;".
std::string HtmlOfPlainText(std::string_view plain);

}  // namespace kiv
