#pragma once

#include <string>
#include <string_view>

#include "portal/PortalDocument.h"

namespace kiv {

class TextWriter;

// The [SETTINGS] lines of the modern page: "PAGESTYLE=MODERN", "LANGUAGE=" and a tag,
// "DARKCOLORS=" and eight colours. Each line is written only when its setting differs from the
// default, so older readers, which ignore unknown keys, open the file unchanged.
void WriteModernSettings(const PortalDocument& doc, TextWriter& writer);

// Applies one of those keys (already in upper case); false for any other key. A value that is
// not well formed is ignored, as an older reader ignores the whole line.
bool ApplyModernSetting(PortalDocument& doc, const std::string& key, const std::string& value);

// A language tag as the page's lang attribute takes it: a language of two or three letters (or
// "x" for a private one), then any number of "-" and one to eight letters or digits ("en",
// "de-CH", "zh-Hant-TW", "x-klingon").
bool IsLanguageTag(std::string_view text);

// "#RRGGBB", each channel clamped to 0..255.
std::string ColorHex(const Color& color);

}  // namespace kiv
