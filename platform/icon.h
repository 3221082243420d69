#pragma once
// The program's icon at one size, loaded from the program's own resources.

#include <memory>
#include <string>

// The backend's part: the icon as the system keeps it.
struct TIconNative;

class TIcon {
 public:
  // The icon resource `name` at `size` x `size` pixels, or at the system's size for large icons
  // when `size` is 0. Raises EOSError when the program has no such icon.
  TIcon(const std::string& name, int size);
  ~TIcon();
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;

  // The backend's part, for the backend and its tests (which include the backend's header).
  TIconNative& Native() const { return *FNative; }

 private:
  std::unique_ptr<TIconNative> FNative;
};
