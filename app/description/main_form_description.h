#pragma once
// The settings window as its description TFRMMAIN gives it: the window, its controls with
// their places, sizes, texts and tab order, its fonts, its popup menu and timer, and the
// resources it shows. TfrmMain builds itself from this; reading it checks every class, property
// and value, so a damaged description fails here, naming its line, before any window is made.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/font_description.h"

namespace main_form {

// The resource that carries the description.
inline constexpr const char* kDescriptionResource = "TFRMMAIN";

struct TWindowDescription {
  std::string ClassName;
  std::string Name;
  std::string Caption;  // UTF-8
  int Left;             // the outer window's place on the screen, not centred
  int Top;
  int ClientWidth;
  int ClientHeight;
  TFontDescription Font;  // of every control without a font of its own
  std::string Icon;       // icon resource; the form icon is its 16 x 16 image
  std::string PopupMenu;  // the context menu, by component name
};

enum class TControlKind { Label, Image, SpeedButton, Button, GroupBox, CheckBox, SpinEdit };

inline constexpr int kNoTabStop = -1;

struct TControlDescription {
  std::string Name;
  std::string ClassName;
  TControlKind Kind;
  std::string Parent;  // "" for the client area, else the group box that the place is within
  int Left;
  int Top;
  int Width;
  int Height;
  std::wstring Text;         // the caption; empty for controls without one
  int TabOrder = kNoTabStop;  // within the parent
  bool HasOwnFont = false;
  TFontDescription Font{};    // its own when HasOwnFont, else the form's; empty for graphic controls
  bool LinkColour = false;    // text in the desktop's link colour (Font.Color = clHotLight)
  bool HandCursor = false;    // Cursor = crHandPoint (labels and graphic controls)
  bool AutoSize = false;      // a label fitted to its text
  bool Default = false;       // the button that Enter presses
  bool Checked = false;
  int MinValue = 0;           // a spin edit's range and value
  int MaxValue = 0;
  int Value = 0;
  std::string Picture;        // PNG resource of an image
  std::string Glyph;          // bitmap resource of a speed button
  int Tag = 0;                // of a graphic control (image, speed button)
};

struct TMenuItemDescription {
  std::string Name;
  std::string Parent;  // "" for the top level, else the item whose submenu holds it
  std::wstring Caption;  // "-" for a separator
  bool Visible = true;
  bool Default = false;
};

struct TTimerDescription {
  std::string Name;
  uint32_t Interval;  // milliseconds
  bool Enabled = true;
};

// A place and size in the form's client area.
struct TClientBounds {
  int Left;
  int Top;
  int Width;
  int Height;
};

struct TMainFormDescription {
  TWindowDescription Window;
  std::string PopupMenuName;
  std::vector<TMenuItemDescription> MenuItems;  // top to bottom, each submenu after its item
  std::vector<TControlDescription> Controls;    // in the order the form makes them
  std::vector<TTimerDescription> Timers;

  const TControlDescription* FindControl(std::string_view name) const;
  // Where the control lies in the client area: one within a group box is placed within it.
  TClientBounds PlaceInClientArea(const TControlDescription& control) const;
};

// Reads the description text; `source` names it in messages. Raises EFormDescriptionError
// (app/description/form_text.h) naming the line and what is wrong: an unknown class or
// property, a value of the wrong kind or out of range, a missing property.
TMainFormDescription ReadMainFormDescription(std::string_view text, const std::string& source = kDescriptionResource);

}  // namespace main_form
