#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kiv {

// The face list of the Fonts dialog: five built-in faces and the custom face, by position.
inline constexpr int FaceEntryCount = 6;
inline constexpr int CustomFacePosition = 5;
inline constexpr const char* CustomFaceCode = "CUSTOM1";

// A face every portal can use: its name, its stored code, and the fonts a page asks for.
struct BuiltInFace {
    const char* Name;
    const char* Code;
    const char* FamilyList;  // CSS font-family
};
// The built-in face of a stored code, compared exactly; null for the custom face and any other code.
const BuiltInFace* FindBuiltInFace(const std::string& faceCode);

// Position of a stored face code, compared exactly; a code that is none of the six gives 0.
int FacePositionOf(const std::string& faceCode);
std::string FaceCodeAt(int position);
// The face a position stands for, as the sample and the miniature show it.
std::string FaceNameAt(int position, const std::string& customFont);
// The list entry: the face name, or for the custom face its name followed by " (custom)".
std::string FaceEntryText(int position, const std::string& customFont);
// One of "Times New Roman", "Arial", "Courier New", "Tahoma", "Verdana".
bool IsBuiltInFaceName(const std::string& name);

// The size list: eight steps, each standing for a range of stored sizes.
struct SizeEntry {
    const char* Text;
    int16_t Size;    // stored when the entry is chosen
    int16_t Lowest;  // stored sizes Lowest..Highest are shown at this entry
    int16_t Highest;
};
inline constexpr int SizeEntryCount = 8;
const std::array<SizeEntry, SizeEntryCount>& SizeEntries();

// Position of a stored size; sizes outside 1..999 give 0.
int SizePositionOf(int16_t size);

}  // namespace kiv
