/*
 * Maps between the face codes kept in the file, the positions in the face list, the names shown,
 * and CSS font-family lists, and maps a font size to one of eight size entries. The built-in faces
 * take positions 0 up to CustomFacePosition - 1, and the custom face sits at CustomFacePosition,
 * just after them. An unknown code or position falls back to position 0.
 */
#include "portal/FontTables.h"

#include <algorithm>

namespace kiv {
namespace {

// Each entry holds the shown name, the code kept in the file, and a CSS family list ending in a
// generic family. The array size is CustomFacePosition, so there is no entry for the custom face.
constexpr std::array<BuiltInFace, CustomFacePosition> BuiltInFaces{{
    {"Times New Roman", "TIMES", "times new roman, times, serif"},
    {"Arial", "ARIAL", "arial, helvetica, sans-serif"},
    {"Courier New", "COURIER", "courier new, courier, monospace "},
    {"Tahoma", "TAHOMA", "tahoma, arial, sans-serif"},
    {"Verdana", "VERDANA", "verdana, arial, helvetica, sans-serif"},
}};

bool IsFacePosition(int position) { return position >= 0 && position < FaceEntryCount; }

}  // namespace

// Gives null for the custom code as well as for unknown codes, so the caller must check before
// using the result.
const BuiltInFace* FindBuiltInFace(const std::string& faceCode) {
    for (const BuiltInFace& face : BuiltInFaces)
        if (faceCode == face.Code) return &face;
    return nullptr;
}

int FacePositionOf(const std::string& faceCode) {
    if (faceCode == CustomFaceCode) return CustomFacePosition;
    for (int position = 0; position < CustomFacePosition; ++position)
        if (faceCode == BuiltInFaces[position].Code) return position;
    // An unknown code gives position 0 (Times New Roman), the same fallback as FaceCodeAt and
    // FaceNameAt.
    return 0;
}

std::string FaceCodeAt(int position) {
    if (position == CustomFacePosition) return CustomFaceCode;
    return BuiltInFaces[IsFacePosition(position) ? position : 0].Code;
}

std::string FaceNameAt(int position, const std::string& customFont) {
    // The custom face has no fixed name: it is whatever the user typed.
    if (position == CustomFacePosition) return customFont;
    return BuiltInFaces[IsFacePosition(position) ? position : 0].Name;
}

std::string FaceEntryText(int position, const std::string& customFont) {
    // A customFont of "Georgia" is shown as "Georgia (custom)".
    if (position == CustomFacePosition) return customFont + " (custom)";
    return FaceNameAt(position, customFont);
}

// Names are compared exactly, so "arial" is not a built-in name.
bool IsBuiltInFaceName(const std::string& name) {
    return std::any_of(BuiltInFaces.begin(), BuiltInFaces.end(),
                       [&](const BuiltInFace& face) { return name == face.Name; });
}

const std::array<SizeEntry, SizeEntryCount>& SizeEntries() {
    static const std::array<SizeEntry, SizeEntryCount> entries{{
        {"1 - Smallest", 10, 1, 10},
        {"2 - Smaller", 12, 11, 12},
        {"3 - Small", 14, 13, 14},
        {"4 - Normal", 16, 15, 16},
        {"5 - Big", 20, 17, 20},
        {"6 - Bigger", 24, 21, 24},
        {"7 - Very Big", 36, 25, 36},
        {"8 - Biggest", 48, 37, 999},
    }};
    return entries;
}

// Gives the first entry whose Lowest..Highest range holds the size. A size that falls in no range
// gives position 0.
int SizePositionOf(int16_t size) {
    const auto& entries = SizeEntries();
    for (int position = 0; position < SizeEntryCount; ++position)
        if (size >= entries[position].Lowest && size <= entries[position].Highest) return position;
    return 0;
}

}  // namespace kiv
