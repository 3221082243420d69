#pragma once
// The program's icon at one size, loaded from the program's own resources.

#include <string>

#if defined(_WIN32)
struct HICON__;
#else
#include <memory>
class QIcon;
#endif

class TIcon {
 public:
  // The icon resource `name` at `size` x `size` pixels, or at the system's size for large icons
  // when `size` is 0. Raises EOSError when the program has no such icon.
  TIcon(const std::string& name, int size);
  ~TIcon();
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;

#if defined(_WIN32)
  // Shared with the system: not destroyed with the object.
  HICON__* Handle() const { return FHandle; }

 private:
  HICON__* FHandle;
#else
  const QIcon& Native() const { return *FIcon; }

 private:
  std::unique_ptr<QIcon> FIcon;
#endif
};
