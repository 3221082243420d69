#pragma once
// The web pages that the program asks the shell to open. The shell opens an address with the
// command registered for its scheme under the classes root; for the time of a test that command
// is the page recorder (page_recorder.cpp), which notes each address it is given and the show
// command it is started with.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct TOpenedPage {
  std::wstring Address;
  int ShowCommand = -1;  // -1: started without one
};

class TOpenedPages {
 public:
  // Makes the recorder the opener of `scheme` addresses ("https").
  explicit TOpenedPages(const std::wstring& scheme);
  // Puts back the opener that was registered before.
  ~TOpenedPages();
  TOpenedPages(const TOpenedPages&) = delete;
  TOpenedPages& operator=(const TOpenedPages&) = delete;

  // The pages opened so far, in order.
  std::vector<TOpenedPage> Pages() const;

 private:
  std::wstring FSchemeKey;
  std::wstring FCommandKey;
  bool FSchemeExisted = false;
  std::optional<std::wstring> FPreviousCommand;
  std::wstring FRecordFile;
};

// The scheme of a web address: what comes before its colon.
std::wstring SchemeOf(const std::wstring& address);

}  // namespace e2e
