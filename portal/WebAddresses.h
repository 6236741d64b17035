#pragma once

// The maker's and the product's addresses, kept in one place. They lie under the reserved
// ".example" domain until the product has a real home.
namespace kiv::web {

inline constexpr const char* MakerSite = "https://www.zel.example/";
inline constexpr const char* ProductSite = "https://www.zel.example/kiv/";
inline constexpr const char* ProductHomePage = "https://www.zel.example/kiv/";
inline constexpr const char* ProductFaqPage = "https://www.zel.example/kiv/faq.htm";

}  // namespace kiv::web
