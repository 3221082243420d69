// libFuzzer entry for the reader of the settings window's description: any bytes must either
// read or be refused with EFormDescriptionError naming a line of the text. Any other exception
// aborts, and so does a description that reads yet breaks what the form relies on when it
// builds itself from it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/description/form_text.h"
#include "app/description/main_form_description.h"

namespace {

using namespace main_form;

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "form_fuzz: %s\n", what);
  std::abort();
}

// The lines of `text` as the parser counts them: an empty text is one empty line.
int LineCount(std::string_view text) {
  int lines = 1;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() == '\n') --lines;
  return lines;
}

bool IsEarlierControl(const TMainFormDescription& description, size_t index, const std::string& name, TControlKind kind) {
  for (size_t i = 0; i < index; ++i)
    if (description.Controls[i].Name == name) return description.Controls[i].Kind == kind;
  return false;
}

bool IsEarlierMenuItem(const TMainFormDescription& description, size_t index, const std::string& name) {
  for (size_t i = 0; i < index; ++i)
    if (description.MenuItems[i].Name == name) return true;
  return false;
}

// What the form takes for granted: parents come before what they hold, sizes are not negative,
// spin edit ranges are ordered, timers tick, the window names the popup menu there is.
void CheckDescription(const TMainFormDescription& description) {
  Check(description.Window.ClientWidth >= 0 && description.Window.ClientHeight >= 0, "a negative client size");
  Check(description.Window.PopupMenu == description.PopupMenuName, "the window names another popup menu");
  bool hasDefault = false;
  for (size_t i = 0; i < description.Controls.size(); ++i) {
    const TControlDescription& control = description.Controls[i];
    Check(control.Parent.empty() || IsEarlierControl(description, i, control.Parent, TControlKind::GroupBox),
          "a control's parent is no earlier group box");
    Check(control.Width >= 0 && control.Height >= 0, "a negative control size");
    Check(control.MinValue <= control.MaxValue, "a spin edit's range is reversed");
    Check(!(hasDefault && control.Default), "two default buttons");
    hasDefault = hasDefault || control.Default;
  }
  for (size_t i = 0; i < description.MenuItems.size(); ++i) {
    const std::string& parent = description.MenuItems[i].Parent;
    Check(parent.empty() || IsEarlierMenuItem(description, i, parent), "a menu item's parent is no earlier item");
  }
  for (const TTimerDescription& timer : description.Timers) Check(timer.Interval > 0, "a timer that never ticks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    CheckDescription(ReadMainFormDescription(text));
  } catch (const EFormDescriptionError& error) {
    Check(error.Line() >= 1 && error.Line() <= LineCount(text), "an error on a line the text does not have");
    const std::string prefix = "The form description TFRMMAIN is damaged: line " + std::to_string(error.Line()) + ": ";
    Check(std::string_view(error.what()).substr(0, prefix.size()) == prefix, "an error message without its line");
  } catch (...) {
    Check(false, "an exception other than EFormDescriptionError");
  }
  return 0;
}
