// Building the main form from its description TFRMMAIN: window, controls, tab order, menu,
// timer, handlers.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/description/artwork_set.h"
#include "app/description/main_form_description.h"
#include "app/description/main_form_scale.h"
#include "app/main_form.h"
#include "platform/desktop.h"
#include "platform/exceptions.h"
#include "platform/resources.h"

using namespace main_form;

namespace {

// Control numbers follow the description; 0 and the dialog numbers IDOK..IDCONTINUE are not used.
constexpr int kFirstControlId = 100;
// The form icon is the 16 x 16 image of the icon the description names, at 100 %.
constexpr int kFormIconSize = 16;

// The position of a control in the form's tab sequence: its parent's tab order, then its own.
// Controls that are no tab stops come last.
std::pair<int, int> TabPosition(const TMainFormDescription& description, const TControlDescription& control) {
  // Pairs compare by their first number, then by their second, so 65536 in both places sorts after
  // each control whose own and parent's tab orders are smaller.
  constexpr int kLast = 1 << 16;
  if (control.TabOrder == kNoTabStop) return {kLast, kLast};
  if (const TControlDescription* parent = description.FindControl(control.Parent)) return {parent->TabOrder, control.TabOrder};
  // The -1 puts a group box ahead of what it holds: with tab order 1 it gets {1, -1}, its children
  // get {1, 0}, {1, 1} and so on, and a top-level control of order 2 follows with {2, -1}.
  return {control.TabOrder, -1};
}

}  // namespace

// The description is read before the TForm base is constructed, so an exception from the reading
// leaves no window behind.
TfrmMain::TfrmMain(TComponent* owner)
    : TfrmMain(owner, ReadMainFormDescription(LoadRawResource(kDescriptionResource))) {}

// The base is initialised before the members, so ClassName is read before the move empties
// `description`. The body must use FDescription, not the parameter.
TfrmMain::TfrmMain(TComponent* owner, TMainFormDescription description)
    : TForm(owner, description.Window.ClassName), FDescription(std::move(description)) {
  // Laid out for the primary screen until the window is made; then for the monitor it is on.
  const TMainFormDescription scaled = ScaleMainFormDescription(FDescription, ScreenPixelsPerInch());
  const TWindowDescription& window = scaled.Window;
  SetName(window.Name);
  SetCaption(window.Caption);
  SetBorderStyle(bsSingle);
  // Only the place is set here, with the present size passed back. It comes before the window is
  // made, so that CurrentPPI below can answer for the monitor at that place.
  SetBounds(window.Left, window.Top, Width(), Height());
  HandleNeeded();  // the window exists from now on, hidden
  SetClientSize(window.ClientWidth, window.ClientHeight);

  FApplicationIcon = std::make_unique<TIcon>(window.Icon, 0);
  // The order matters from here on: the tray icon takes the finished PopupMenu, ArrangeTabOrder
  // and LayOut find controls by name, and BindHandlers dereferences the fields that the Create
  // methods and the TrayIcon line fill in.
  CreatePopupMenu(FDescription);
  CreateControls(scaled);
  ArrangeTabOrder(FDescription);
  CreateTimers(FDescription);
  TrayIcon = new TTrayIcon(*this);
  TrayIcon->SetName("TrayIcon");
  TrayIcon->SetPopupMenu(PopupMenu);
  BindHandlers();
  // FFormIcon is null until this call, and FormIcon() dereferences it, so nothing may ask for the
  // form icon earlier.
  LayOut(CurrentPPI());
}

void TfrmMain::LayOut(int pixelsPerInch) {
  // Scaling starts from the 96-pixel design each time, never from the present sizes, so rounding
  // does not add up. A length of 2 is 3 at 144; taken by way of 120 it would become 3 (2.5
  // rounded) and then 4 (3.6 rounded).
  const TMainFormDescription scaled = ScaleMainFormDescription(FDescription, pixelsPerInch);
  SetClientSize(scaled.Window.ClientWidth, scaled.Window.ClientHeight);
  // The new fonts are in place before the old ones go.
  std::unique_ptr<TFont> formFont = std::make_unique<TFont>(scaled.Window.Font);
  // The vector may move its pointers as it grows, but the fonts themselves stay where they are, so
  // a reference already handed to SetFont remains valid.
  std::vector<std::unique_ptr<TFont>> ownFonts;
  for (const TControlDescription& control : scaled.Controls) {
    const TClientBounds place = scaled.PlaceInClientArea(control);
    const TBounds bounds{place.Left, place.Top, place.Width, place.Height};
    TComponent* component = FindComponent(control.Name);
    if (auto* windowed = dynamic_cast<TWinControl*>(component)) {
      windowed->SetBounds(bounds);
      if (control.HasOwnFont) ownFonts.push_back(std::make_unique<TFont>(control.Font));
      windowed->SetFont(control.HasOwnFont ? *ownFonts.back() : *formFont);
      // The fitting follows SetFont because the text's size depends on the font. AutoSize is for
      // labels only: on another windowed control the cast throws std::bad_cast.
      if (control.AutoSize) dynamic_cast<TLabel&>(*windowed).FitToText();
    } else if (auto* graphic = dynamic_cast<TGraphicControl*>(component)) {
      graphic->SetBounds(bounds);
      // Place and tag must be reset together. With the top back at 56 and a tag left at -1, the
      // next tick would move the button down to 57 instead of up to 55.
      graphic->SetTag(control.Tag);  // a bob starts again from the place described
      ShowArtwork(control, pixelsPerInch);
    }
  }
  // The old fonts are destroyed by these two assignments, so they must stay after the loop that
  // gives the controls their new ones.
  FFormFont = std::move(formFont);
  FOwnFonts = std::move(ownFonts);
  // One pixel stays 1 at 120 (1.25) and becomes 2 at 144 (1.5, rounded away from zero).
  FBobPixels = ScaleToPixelsPerInch(kBobPixels, pixelsPerInch);
  // The caption's icon is 16 x 16 at 100 %: the icon's image drawn for the scaled size.
  FFormIcon = std::make_unique<TIcon>(scaled.Window.Icon, ScaleToPixelsPerInch(kFormIconSize, pixelsPerInch));
  SetIcon(*FFormIcon);
}

// LayOut calls this for each graphic control it finds. The screen's resolution and the one the
// artwork was drawn for are passed on together, since the nearest set need not match the screen.
void TfrmMain::ShowArtwork(const TControlDescription& control, int pixelsPerInch) {
  if (control.Kind == TControlKind::Image) {
    const TArtwork artwork = ArtworkFor(control.Picture, pixelsPerInch);
    TPNGObject picture;
    LoadPngResource(picture, artwork.Resource);
    Component<TImage>(control.Name.c_str())->SetPicture(picture, {pixelsPerInch, artwork.DrawnPixelsPerInch});
  } else if (control.Kind == TControlKind::SpeedButton) {
    const TArtwork artwork = ArtworkFor(control.Glyph, pixelsPerInch);
    Component<TSpeedButton>(control.Name.c_str())->LoadGlyph(artwork.Resource, {pixelsPerInch, artwork.DrawnPixelsPerInch});
  }
}

template <class T>
T* TfrmMain::Component(const char* name) const {
  // A missing component and one of another type both give null here and end in the exception, so
  // callers use the result without a check. The template is defined in this source file, so other
  // source files cannot instantiate it.
  auto* component = dynamic_cast<T*>(FindComponent(name));
  if (component == nullptr)
    throw EComponentError(std::string("The form description ") + kDescriptionResource + " has no fitting " + name);
  return component;
}

void TfrmMain::CreateControls(const TMainFormDescription& description) {
  TForm& window = *this;
  int controlId = kFirstControlId;
  for (const TControlDescription& control : description.Controls) {
    // Every control is created directly on the form's window, even one described inside a group
    // box, so its place must be in client-area coordinates: 16, 32 within a box at 152, 12 becomes
    // 168, 44.
    const TClientBounds place = description.PlaceInClientArea(control);
    const TBounds bounds{place.Left, place.Top, place.Width, place.Height};
    // Each case sets exactly one of these two. A new kind needs a case that does the same, because
    // the code after the switch uses `graphic` whenever `windowed` is null.
    TWinControl* windowed = nullptr;
    TGraphicControl* graphic = nullptr;
    switch (control.Kind) {
      case TControlKind::Label: {
        auto* label = new TLabel(this, window, controlId, bounds, control.Text);
        if (control.LinkColour) label->SetTextColor(clHotLight);
        if (control.HandCursor) label->SetCursor(crHandPoint);
        windowed = label;
        break;
      }
      case TControlKind::Image:
        graphic = new TImage(this, window, bounds);
        break;
      case TControlKind::SpeedButton:
        graphic = new TSpeedButton(this, window, bounds);
        break;
      case TControlKind::Button:
        windowed = new TButton(this, window, controlId, bounds, control.Text, control.Default);
        break;
      case TControlKind::GroupBox:
        windowed = new TGroupBox(this, window, controlId, bounds, control.Text);
        break;
      case TControlKind::CheckBox: {
        auto* box = new TCheckBox(this, window, controlId, bounds, control.Text);
        // This and the spin edit's value below are the defaults: LoadSettings replaces them only
        // with values that the store holds.
        box->SetChecked(control.Checked);
        windowed = box;
        break;
      }
      case TControlKind::SpinEdit: {
        auto* edit = new TSpinEdit(this, window, controlId, bounds, control.MinValue, control.MaxValue);
        edit->SetValue(control.Value);
        windowed = edit;
        break;
      }
    }
    // Fonts, fitted sizes and artwork come with the layout (LayOut).
    if (windowed != nullptr) {
      windowed->SetName(control.Name);
    } else {
      graphic->SetName(control.Name);
      if (control.HandCursor) graphic->SetCursor(crHandPoint);
    }
    // Graphic controls use up a number too, though they are not given it: the third control
    // described has 102 whatever the kinds of the first two.
    ++controlId;
  }

  lbHomePage = Component<TLabel>("lbHomePage");
  Image1 = Component<TImage>("Image1");
  bLike = Component<TSpeedButton>("bLike");
  Button1 = Component<TButton>("Button1");
  chbOnTop = Component<TCheckBox>("chbOnTop");
  chbStartup = Component<TCheckBox>("chbStartup");
  sedFly = Component<TSpinEdit>("sedFly");
  bOK = Component<TButton>("bOK");
}

void TfrmMain::ArrangeTabOrder(const TMainFormDescription& description) {
  std::vector<const TControlDescription*> sequence;
  for (const TControlDescription& control : description.Controls)
    if (dynamic_cast<TWinControl*>(FindComponent(control.Name)) != nullptr) sequence.push_back(&control);
  // Controls that are no tab stops compare equal, and the stable sort keeps them in the
  // description's order.
  std::stable_sort(sequence.begin(), sequence.end(), [&](const auto* a, const auto* b) {
    return TabPosition(description, *a) < TabPosition(description, *b);
  });
  // No null can get in: the first loop admitted only names that lead to a windowed control.
  std::vector<TWinControl*> controls;
  for (const TControlDescription* control : sequence)
    controls.push_back(dynamic_cast<TWinControl*>(FindComponent(control->Name)));
  SetTabOrder(controls);
}

void TfrmMain::CreatePopupMenu(const TMainFormDescription& description) {
  PopupMenu = new TPopupMenu(this);
  PopupMenu->SetName(description.PopupMenuName);
  for (const TMenuItemDescription& itemDescription : description.MenuItems) {
    auto* item = new TMenuItem(this);
    item->SetName(itemDescription.Name);
    item->SetCaption(itemDescription.Caption);
    item->SetVisible(itemDescription.Visible);
    item->SetDefault(itemDescription.Default);
    // A parent is looked up among the items already made, so the description must list it before
    // the items of its submenu; otherwise Component throws.
    TMenuItem* parent = itemDescription.Parent.empty() ? &PopupMenu->Items() : Component<TMenuItem>(itemDescription.Parent.c_str());
    parent->Add(item);
  }
  Settings1 = Component<TMenuItem>("Settings1");
  pmiDownload = Component<TMenuItem>("pmiDownload");
  N1 = Component<TMenuItem>("N1");
  pmiOnTop = Component<TMenuItem>("pmiOnTop");
  pmiStartUp = Component<TMenuItem>("pmiStartUp");
  pmiAdd = Component<TMenuItem>("pmiAdd");
  Add5flies1 = Component<TMenuItem>("Add5flies1");
  Closeallflies1 = Component<TMenuItem>("Closeallflies1");
  pmiAbout = Component<TMenuItem>("pmiAbout");
  pmiExit = Component<TMenuItem>("pmiExit");
  SetPopupMenu(PopupMenu);
}

void TfrmMain::CreateTimers(const TMainFormDescription& description) {
  for (const TTimerDescription& timerDescription : description.Timers) {
    auto* timer = new TTimer(this);
    timer->SetName(timerDescription.Name);
    timer->SetInterval(timerDescription.Interval);
    // For TimerLike this state lasts until the window is first shown or hidden, as FormShow
    // switches it on and FormHide off.
    timer->SetEnabled(timerDescription.Enabled);
  }
  TimerLike = Component<TTimer>("TimerLike");
}

void TfrmMain::BindHandlers() {
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  // This is the counterpart of the close query, which removes the tray icon: when the session goes
  // on after all, SessionEnd puts it back.
  OnSessionEnd = [this](TObject*, bool ending) { SessionEnd(ending); };
  // Another program (the uninstaller) asks the program to close: the main form closes, which
  // saves the settings and ends the program.
  OnCloseRequest = [this](TObject*) { Close(); };
  // Only the new resolution is used. LayOut replaces the form icon, so the handler also hands the
  // new one to the tray if the icon is shown there.
  OnAfterMonitorDpiChanged = [this](TObject*, int, int newDpi) { MonitorDpiChanged(newDpi); };
  TrayIcon->OnDblClick = [this](TObject* sender) { Settings1Click(sender); };
  TrayIcon->OnAreaRecreated = [this](TObject*) { TaskbarCreated(); };
  TimerLike->OnTimer = [this](TObject* sender) { TimerLikeTimer(sender); };
  bOK->OnClick = [this](TObject* sender) { bOKClick(sender); };
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  bLike->OnClick = [this](TObject* sender) { bLikeClick(sender); };
  lbHomePage->OnClick = [this](TObject* sender) { lbHomePageClick(sender); };
  Settings1->OnClick = [this](TObject* sender) { Settings1Click(sender); };
  pmiAdd->OnClick = [this](TObject* sender) { pmiAddClick(sender); };
  Add5flies1->OnClick = [this](TObject* sender) { Add5flies1Click(sender); };
  Closeallflies1->OnClick = [this](TObject* sender) { Closeallflies1Click(sender); };
  pmiAbout->OnClick = [this](TObject* sender) { pmiAboutClick(sender); };
  // Unlike a close request, Exit does not go through Close: its handler removes the icon, saves
  // and halts by itself.
  pmiExit->OnClick = [this](TObject* sender) { pmiExitClick(sender); };
}
