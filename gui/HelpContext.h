#pragma once

namespace kiv::help {

// Help context ids of the windows; each id has its topic in the help folder ("1043.html").
inline constexpr int Portal1 = 1000;
inline constexpr int EditFoot = 1001;
inline constexpr int OptFonts = 1002;
inline constexpr int EditItemLink = 1042;
inline constexpr int EditLay = 1043;
inline constexpr int SetColor = 1049;
inline constexpr int CustClr = 1050;
inline constexpr int EditItemLabel = 1053;
inline constexpr int QuickFonts = 1055;
inline constexpr int EditItemButton = 1059;
inline constexpr int About = 1062;
inline constexpr int Options = 1069;
inline constexpr int BookmarkFolders = 1070;
inline constexpr int Preview = 1071;
inline constexpr int CheckLinks = 1072;
inline constexpr int PublishDialog = 1073;
inline constexpr int StartPageGroups = 1074;
inline constexpr int Export = 14;
inline constexpr int Import = 15;

}  // namespace kiv::help
