/*
 * Reads a whole form description into a string, in binary mode so that its bytes, line ends
 * included, arrive exactly as stored.
 */
#include "form_documents.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace formtest {

std::string FormDocument(const std::string& language) {
  const std::string path = std::string(SKIT_FORMS_DIR) + "/main_form." + language + ".form";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace formtest
