#pragma once
// The settings window's descriptions as the build wrote them from res/forms, with the version
// filled in.

#include <string>

namespace formtest {

// The text of main_form.<language>.form ("zh" or "en"); raises std::runtime_error when the
// build did not write it.
std::string FormDocument(const std::string& language);

}  // namespace formtest
