#pragma once
// The web pages that the program opens: settings of the build (CMake cache variables of the
// same names).

#if !defined(SKIT_LIKE_PAGE) || !defined(SKIT_CREDIT_PAGE) || !defined(SKIT_ABOUT_PAGE)
#error "SKIT_LIKE_PAGE, SKIT_CREDIT_PAGE and SKIT_ABOUT_PAGE come from the build (app/CMakeLists.txt)"
#endif

namespace pages {

inline constexpr const char* kLikePage = SKIT_LIKE_PAGE;      // the like button
inline constexpr const char* kCreditPage = SKIT_CREDIT_PAGE;  // the credit line lbHomePage
inline constexpr const char* kAboutPage = SKIT_ABOUT_PAGE;    // the menu's About

}  // namespace pages
