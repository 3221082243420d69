// Building the main form from its description: window, controls, tab order, menu, handlers.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "app/main_form_description.h"
#include "platform/exceptions.h"
#include "png/png_resource.h"

using namespace main_form;

namespace {

// Control numbers follow the table; 0 and the dialog numbers IDOK..IDCONTINUE are not used.
constexpr int kFirstControlId = 100;

const TControlDescription* FindControl(std::string_view name) {
  for (const TControlDescription& control : kControls)
    if (name == control.Name) return &control;
  return nullptr;
}

// The place within the client area: controls inside a group box are placed within it.
TBounds PlaceInClientArea(const TControlDescription& control) {
  TBounds bounds{control.Left, control.Top, control.Width, control.Height};
  if (const TControlDescription* parent = FindControl(control.Parent)) {
    bounds.Left += parent->Left;
    bounds.Top += parent->Top;
  }
  return bounds;
}

// The position of a control in the form's tab sequence: its parent's tab order, then its own.
// Controls that are no tab stops come last.
std::pair<int, int> TabPosition(const TControlDescription& control) {
  constexpr int kLast = 1 << 16;
  if (control.TabOrder == kNoTabStop) return {kLast, kLast};
  if (const TControlDescription* parent = FindControl(control.Parent)) return {parent->TabOrder, control.TabOrder};
  return {control.TabOrder, -1};
}

}  // namespace

TfrmMain::TfrmMain(TComponent* owner)
    : TForm(owner, kWindow.ClassName), FTaskbarCreatedMessage(RegisterWindowMessageA("TaskbarCreated")) {
  SetName(kWindow.Name);
  SetCaption(kWindow.Caption);
  SetBorderStyle(bsSingle);
  SetBounds(kWindow.Left, kWindow.Top, Width(), Height());
  Handle();  // the window exists from now on, hidden
  SetClientSize(kWindow.ClientWidth, kWindow.ClientHeight);

  FFormFont = std::make_unique<TFont>(kFormFont);
  FHomePageFont = std::make_unique<TFont>(kHomePageFont);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  FFormIcon = static_cast<HICON>(LoadImageW(instance, kIconResource, IMAGE_ICON, 16, 16, LR_SHARED));
  FApplicationIcon = static_cast<HICON>(LoadImageW(instance, kIconResource, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FFormIcon));

  CreatePopupMenu();
  CreateControls();
  ArrangeTabOrder();
  TimerLike = new TTimer(this);
  TimerLike->SetName("TimerLike");
  TimerLike->SetInterval(kLikeTimerInterval);
  BindHandlers();
}

void TfrmMain::SetClientSize(int width, int height) {
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  SetBounds(Left(), Top(), outer.right - outer.left, outer.bottom - outer.top);
}

template <class T>
T* TfrmMain::Component(const char* name) const {
  auto* component = dynamic_cast<T*>(FindComponent(name));
  if (component == nullptr) throw EComponentError(std::string("The form description has no fitting ") + name);
  return component;
}

void TfrmMain::CreateControls() {
  const HWND window = Handle();
  int controlId = kFirstControlId;
  for (const TControlDescription& control : kControls) {
    const TBounds bounds = PlaceInClientArea(control);
    TComponent* made = nullptr;
    switch (control.Kind) {
      case TControlKind::LinkLabel:
      case TControlKind::Label:
        made = new TLabel(this, window, controlId, bounds, control.Text);
        break;
      case TControlKind::Image:
        made = new TImage(this, window, bounds);
        break;
      case TControlKind::SpeedButton:
        made = new TSpeedButton(this, window, bounds);
        break;
      case TControlKind::Button:
        made = new TButton(this, window, controlId, bounds, control.Text,
                           std::string_view(control.Name) == kDefaultButton);
        break;
      case TControlKind::GroupBox:
        made = new TGroupBox(this, window, controlId, bounds, control.Text);
        break;
      case TControlKind::CheckBox:
        made = new TCheckBox(this, window, controlId, bounds, control.Text);
        break;
      case TControlKind::SpinEdit:
        made = new TSpinEdit(this, window, controlId, bounds, kFlyMinValue, kFlyMaxValue);
        break;
    }
    made->SetName(control.Name);
    if (auto* windowed = dynamic_cast<TWinControl*>(made))
      windowed->SetFont(control.Kind == TControlKind::LinkLabel ? FHomePageFont->Handle() : FFormFont->Handle());
    ++controlId;
  }

  lbHomePage = Component<TLabel>("lbHomePage");
  lbHomePage->SetTextColor(GetSysColor(COLOR_HOTLIGHT));
  lbHomePage->SetCursor(LoadCursorA(nullptr, IDC_HAND));
  lbHomePage->FitToText();
  Image1 = Component<TImage>("Image1");
  TPNGObject picture;
  LoadPngFromResource(picture, GetModuleHandleW(nullptr), kPictureResource);
  Image1->SetPicture(picture);
  bLike = Component<TSpeedButton>("bLike");
  bLike->LoadGlyph(kGlyphResource);
  bLike->SetCursor(LoadCursorA(nullptr, IDC_HAND));
  bLike->SetTag(kLikeTag);
  Button1 = Component<TButton>("Button1");
  GroupBox1 = Component<TGroupBox>("GroupBox1");
  Label1 = Component<TLabel>("Label1");
  chbOnTop = Component<TCheckBox>("chbOnTop");
  chbOnTop->SetChecked(kOnTopChecked);
  chbStartup = Component<TCheckBox>("chbStartup");
  chbStartup->SetChecked(kStartupChecked);
  sedFly = Component<TSpinEdit>("sedFly");
  sedFly->SetValue(kFlyValue);
  bOK = Component<TButton>("bOK");
}

void TfrmMain::ArrangeTabOrder() {
  // The dialog manager walks the tab stops in the z-order of the windows; a spin edit's arrows
  // follow its field.
  std::vector<const TControlDescription*> sequence;
  for (const TControlDescription& control : kControls)
    if (dynamic_cast<TWinControl*>(FindComponent(control.Name)) != nullptr) sequence.push_back(&control);
  std::stable_sort(sequence.begin(), sequence.end(),
                   [](const auto* a, const auto* b) { return TabPosition(*a) < TabPosition(*b); });
  HWND previous = HWND_TOP;
  const auto place = [&previous](HWND window) {
    SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  };
  for (const TControlDescription* control : sequence) {
    auto* windowed = dynamic_cast<TWinControl*>(FindComponent(control->Name));
    place(windowed->Handle());
    if (auto* spinEdit = dynamic_cast<TSpinEdit*>(windowed)) place(spinEdit->ArrowsHandle());
  }
  // The group box is no tab stop, so its place in the z-order does not change the tab order;
  // at the bottom, the controls within its frame clip its painting.
  SetWindowPos(GroupBox1->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The first tab stop starts a group, so that the arrow keys move among the controls.
  const HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE);
  if (first != nullptr) SetWindowLongPtrW(first, GWL_STYLE, GetWindowLongPtrW(first, GWL_STYLE) | WS_GROUP);
}

void TfrmMain::CreatePopupMenu() {
  PopupMenu = new TPopupMenu(this);
  PopupMenu->SetName("PopupMenu");
  for (const TMenuItemDescription& description : kMenuItems) {
    auto* item = new TMenuItem(this);
    item->SetName(description.Name);
    item->SetCaption(description.Caption);
    item->SetVisible(description.Visible);
    item->SetDefault(description.Default);
    TMenuItem* parent = *description.Parent != '\0' ? Component<TMenuItem>(description.Parent) : &PopupMenu->Items();
    parent->Add(item);
  }
  Settings1 = Component<TMenuItem>("Settings1");
  pmiDownload = Component<TMenuItem>("pmiDownload");
  N1 = Component<TMenuItem>("N1");
  pmiOnTop = Component<TMenuItem>("pmiOnTop");
  pmiStartUp = Component<TMenuItem>("pmiStartUp");
  N2 = Component<TMenuItem>("N2");
  pmiAdd = Component<TMenuItem>("pmiAdd");
  Add5flies1 = Component<TMenuItem>("Add5flies1");
  Closeallflies1 = Component<TMenuItem>("Closeallflies1");
  N4 = Component<TMenuItem>("N4");
  pmiAbout = Component<TMenuItem>("pmiAbout");
  pmiExit = Component<TMenuItem>("pmiExit");
}

void TfrmMain::BindHandlers() {
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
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
  pmiExit->OnClick = [this](TObject* sender) { pmiExitClick(sender); };
}
