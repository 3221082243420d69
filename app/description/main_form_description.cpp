/*
 * Turns the parsed object tree into flat, checked lists that describe the main window. The form's
 * own properties come first, because its font is the base for the fonts of the controls; then each
 * child of the form goes to the menu items, the timers or the controls. Nesting survives as a
 * parent name in the entries, and a parent is listed ahead of what it holds. Each object ends with
 * RejectUnread, so a new property has to be read before that call or descriptions using it will
 * fail.
 */
#include "app/description/main_form_description.h"

#include <map>

#include "app/description/form_text.h"
#include "base/utf8_decode.h"

namespace main_form {

namespace {

// Also decides what a group box may hold, so a class added here is accepted at both levels. It
// then needs its case in ReadControl.
const std::map<std::string, TControlKind, std::less<>> kControlClasses = {
    {"TLabel", TControlKind::Label},       {"TImage", TControlKind::Image},
    {"TSpeedButton", TControlKind::SpeedButton}, {"TButton", TControlKind::Button},
    {"TGroupBox", TControlKind::GroupBox}, {"TCheckBox", TControlKind::CheckBox},
    {"TSpinEdit", TControlKind::SpinEdit},
};

const std::map<std::string, uint8_t, std::less<>> kCharsets = {
    {"ANSI_CHARSET", kAnsiCharset}, {"DEFAULT_CHARSET", kDefaultCharset}, {"GB2312_CHARSET", kGB2312Charset}};

// UTF-8 (checked by the parser) as the platform's wide text: UTF-16 where wchar_t has 16 bits.
std::wstring Widen(const std::string& text) {
  std::wstring wide;
  for (size_t at = 0; at < text.size();) {
    const TUtf8Sequence sequence = DecodeUtf8Sequence(text, at);
    // The parser has refused malformed sequences, whose length of zero would stop this loop from
    // advancing.
    at += sequence.Length;
    if (sizeof(wchar_t) == 2 && sequence.CodePoint >= 0x10000) {
      // Splits a code point beyond 16 bits into a surrogate pair. For U+1F600 the rest is 0xF600;
      // its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
      const uint32_t beyond = sequence.CodePoint - 0x10000;
      wide += static_cast<wchar_t>(0xD800 + (beyond >> 10));
      wide += static_cast<wchar_t>(0xDC00 + (beyond & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(sequence.CodePoint);
    }
  }
  return wide;
}

// For sizes and tab orders, where zero is allowed. Left and Top are read without it, as a place
// may be negative.
int NonNegative(TFormObject& object, std::string_view property) {
  const int value = object.Integer(property);
  if (value < 0) object.Fail(std::string(property) + " of " + object.Name + " is negative: " + std::to_string(value), property);
  return value;
}

// The Font.* properties over `font` (the form's, for a control); whether any of them is there.
bool ReadFont(TFormObject& object, TFontDescription& font) {
  bool any = false;
  // Only what the object states is replaced; the other fields keep what the caller put in `font`.
  if (auto name = object.OptionalString("Font.Name")) font.Name = *name, any = true;
  if (auto height = object.OptionalInteger("Font.Height")) font.Height = *height, any = true;
  if (auto charset = object.OptionalIdentifier("Font.Charset")) {
    const auto found = kCharsets.find(*charset);
    if (found == kCharsets.end()) object.Fail("unknown Font.Charset " + *charset + " of " + object.Name, "Font.Charset");
    font.Charset = found->second;
    any = true;
  }
  if (const auto styles = object.OptionalSet("Font.Style")) {
    // A style set replaces the inherited style as a whole. Under a bold form, "[]" gives a regular
    // font and "[fsUnderline]" one that is underlined but not bold; with no Font.Style the bold
    // stays.
    font.Bold = font.Underline = false;
    for (const std::string& style : *styles) {
      if (style == "fsBold") font.Bold = true;
      else if (style == "fsUnderline") font.Underline = true;
      else object.Fail("unknown Font.Style " + style + " of " + object.Name, "Font.Style");
    }
    any = true;
  }
  return any;
}

bool ReadHandCursor(TFormObject& object) {
  const std::optional<std::string> cursor = object.OptionalIdentifier("Cursor");
  if (!cursor || *cursor == "crDefault") return false;
  if (*cursor == "crHandPoint") return true;
  object.Fail("unknown Cursor " + *cursor + " of " + object.Name, "Cursor");
}

// Read apart from ReadFont, so a link colour alone does not count as a font of its own.
bool ReadLinkColour(TFormObject& object) {
  const std::optional<std::string> colour = object.OptionalIdentifier("Font.Color");
  if (!colour || *colour == "clWindowText") return false;
  if (*colour == "clHotLight") return true;
  object.Fail("unknown Font.Color " + *colour + " of " + object.Name, "Font.Color");
}

// Carries what must be known across controls: the form's font and whether a default button has
// turned up. One reader therefore has to serve all children of the form.
class TReader {
 public:
  // Holds a reference, so the font must be complete before the first control is read and must
  // outlive the reader.
  explicit TReader(const TFontDescription& formFont) : FFormFont(formFont) {}

  void ReadChild(TFormObject& child, TMainFormDescription& description) {
    if (child.ClassName == "TPopupMenu") {
      // The name doubles as the sign that a menu was read; the parser admits no empty object
      // names.
      if (!description.PopupMenuName.empty()) child.Fail("a second popup menu, " + child.Name);
      description.PopupMenuName = child.Name;
      for (TFormObject& item : child.Children) ReadMenuItem(item, "", description.MenuItems);
    } else if (child.ClassName == "TTimer") {
      ExpectNoChildren(child);
      const int interval = child.Integer("Interval");
      // Refusing zero and below also lets the cast to unsigned keep the value.
      if (interval <= 0) child.Fail("Interval of " + child.Name + " must be positive, not " + std::to_string(interval), "Interval");
      description.Timers.push_back({child.Name, uint32_t(interval), child.Boolean("Enabled", true)});
    } else {
      ReadControl(child, "", description.Controls);
    }
    // For popup menus and timers this is the check on unread properties; ReadControl has already
    // made its own.
    child.RejectUnread();
  }

 private:
  void ReadMenuItem(TFormObject& item, const std::string& parent, std::vector<TMenuItemDescription>& items) {
    if (item.ClassName != "TMenuItem") item.Fail("a menu holds menu items, not " + item.Name + " (" + item.ClassName + ")");
    // Added before its submenu is read, which yields the order item, its children, next item. An
    // item A holding B, followed by C, gives A, B, C, where B has the parent A.
    items.push_back({item.Name, parent, Widen(item.String("Caption")), item.Boolean("Visible", true),
                     item.Boolean("Default", false)});
    for (TFormObject& child : item.Children) ReadMenuItem(child, item.Name, items);
    item.RejectUnread();
  }

  void ReadControl(TFormObject& object, const std::string& parent, std::vector<TControlDescription>& controls) {
    const auto kind = kControlClasses.find(object.ClassName);
    if (kind == kControlClasses.end()) object.Fail("unknown class " + object.ClassName + " of " + object.Name);
    TControlDescription control;
    control.Name = object.Name;
    control.ClassName = object.ClassName;
    control.Kind = kind->second;
    control.Parent = parent;
    control.Left = object.Integer("Left");
    control.Top = object.Integer("Top");
    control.Width = NonNegative(object, "Width");
    control.Height = NonNegative(object, "Height");
    // Graphic controls are drawn by the form; the others are windows with a text and a font.
    const bool graphic = control.Kind == TControlKind::Image || control.Kind == TControlKind::SpeedButton;
    const bool windowed = !graphic;
    // A label has a text and a font but takes no focus, so it keeps kNoTabStop. A TabOrder on it
    // is never read and fails as unknown.
    const bool tabStop = windowed && control.Kind != TControlKind::Label;
    if (graphic) control.Tag = object.OptionalInteger("Tag").value_or(0);
    if (graphic || control.Kind == TControlKind::Label) control.HandCursor = ReadHandCursor(object);
    if (windowed) {
      // A spin edit shows its value, not a caption.
      if (control.Kind != TControlKind::SpinEdit) control.Text = Widen(object.String("Caption"));
      // The form's font goes in first and ReadFont writes over it. A control that states only
      // Font.Style keeps the form's name, height and charset.
      control.Font = FFormFont;
      control.HasOwnFont = ReadFont(object, control.Font);
      control.LinkColour = ReadLinkColour(object);
    }
    if (tabStop) control.TabOrder = NonNegative(object, "TabOrder");
    switch (control.Kind) {
      case TControlKind::Label:
        control.AutoSize = object.Boolean("AutoSize", false);
        break;
      case TControlKind::Image:
        control.Picture = object.Identifier("Picture");
        break;
      case TControlKind::SpeedButton:
        // A missing Flat counts as False and fails too, then with the object's line instead of the
        // property's.
        if (!object.Boolean("Flat", false)) object.Fail("the speed button " + object.Name + " must be Flat = True", "Flat");
        control.Glyph = object.Identifier("Glyph");
        break;
      case TControlKind::Button:
        control.Default = object.Boolean("Default", false);
        // The flag outlives the single control, so a second default button is found even if the
        // two sit in different group boxes.
        if (control.Default && FHasDefault) object.Fail("a second default button, " + object.Name, "Default");
        FHasDefault = FHasDefault || control.Default;
        break;
      case TControlKind::CheckBox:
        control.Checked = object.Boolean("Checked", false);
        break;
      case TControlKind::SpinEdit:
        control.MinValue = object.Integer("MinValue");
        control.MaxValue = object.Integer("MaxValue");
        control.Value = object.Integer("Value");
        // Equal ends pass and leave a range of one value.
        if (control.MinValue > control.MaxValue) object.Fail("MinValue of " + object.Name + " is above its MaxValue", "MinValue");
        break;
      case TControlKind::GroupBox:
        break;
    }
    if (control.Kind != TControlKind::GroupBox) ExpectNoChildren(object);
    object.RejectUnread();
    // Added ahead of its children, so that a group box precedes its contents. `control` is emptied
    // by the move, hence the children get their parent's name from `object`.
    controls.push_back(std::move(control));
    for (TFormObject& child : object.Children) {
      // The recursive call would refuse the class as well, but a timer or menu is known elsewhere,
      // and this message says that its place is wrong.
      if (!kControlClasses.count(child.ClassName)) child.Fail("a group box holds controls, not " + child.Name + " (" + child.ClassName + ")");
      ReadControl(child, object.Name, controls);
    }
  }

  // Raised on the first child, so the message names the child's line and not its holder's.
  static void ExpectNoChildren(const TFormObject& object) {
    if (!object.Children.empty())
      object.Children.front().Fail(object.Name + " (" + object.ClassName + ") holds no objects, yet holds " + object.Children.front().Name);
  }

  const TFontDescription& FFormFont;
  bool FHasDefault = false;
};

}  // namespace

// An empty name finds nothing, because no control has one; PlaceInClientArea relies on this to
// stop at the top level.
const TControlDescription* TMainFormDescription::FindControl(std::string_view name) const {
  for (const TControlDescription& control : Controls)
    if (control.Name == name) return &control;
  return nullptr;
}

TClientBounds TMainFormDescription::PlaceInClientArea(const TControlDescription& control) const {
  TClientBounds bounds{control.Left, control.Top, control.Width, control.Height};
  // Climbs through the enclosing group boxes and adds their offsets. A control at 5, 8 in a box at
  // 10, 20 lies at 15, 28; its size is unchanged.
  for (const TControlDescription* parent = FindControl(control.Parent); parent != nullptr; parent = FindControl(parent->Parent)) {
    bounds.Left += parent->Left;
    bounds.Top += parent->Top;
  }
  return bounds;
}

TMainFormDescription ReadMainFormDescription(std::string_view text, const std::string& source) {
  TFormObject root = ParseFormText(text, source);
  // Checked before any property, so the description of another form is named as such and does not
  // fail on some missing property.
  if (root.ClassName != "TfrmMain") root.Fail("the description is of " + root.ClassName + ", not of TfrmMain");
  TMainFormDescription description;
  TWindowDescription& window = description.Window;
  window.ClassName = root.ClassName;
  window.Name = root.Name;
  window.Caption = root.String("Caption");
  window.Left = root.Integer("Left");
  window.Top = root.Integer("Top");
  window.ClientWidth = NonNegative(root, "ClientWidth");
  window.ClientHeight = NonNegative(root, "ClientHeight");
  if (const auto border = root.OptionalIdentifier("BorderStyle"); border && *border != "bsSingle")
    root.Fail("BorderStyle " + *border + " of " + root.Name + ": the window is bsSingle", "BorderStyle");
  // Name and height are mandatory here, as the form has no font to inherit from. ReadFont then
  // adds the charset and style where they are given.
  window.Font = {root.String("Font.Name"), root.Integer("Font.Height"), false, false, kDefaultCharset};
  ReadFont(root, window.Font);
  window.Icon = root.Identifier("Icon");
  window.PopupMenu = root.OptionalIdentifier("PopupMenu").value_or("");
  root.RejectUnread();

  TReader reader(window.Font);
  for (TFormObject& child : root.Children) reader.ReadChild(child, description);
  // Can be compared only after all children are read, since the menu may stand anywhere among
  // them. Two empty names agree: no menu is named and none exists.
  if (window.PopupMenu != description.PopupMenuName)
    root.Fail("PopupMenu of " + root.Name + " names " + (window.PopupMenu.empty() ? "nothing" : window.PopupMenu) +
              ", the popup menu is " + (description.PopupMenuName.empty() ? "missing" : description.PopupMenuName),
              "PopupMenu");
  return description;
}

}  // namespace main_form
