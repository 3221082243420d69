// Building the main form from its description: window, controls, tab order, menu, handlers.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "app/main_form_description.h"
#include "platform/exceptions.h"
#include "platform/resources.h"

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

TfrmMain::TfrmMain(TComponent* owner) : TForm(owner, kWindow.ClassName) {
  SetName(kWindow.Name);
  SetCaption(kWindow.Caption);
  SetBorderStyle(bsSingle);
  SetBounds(kWindow.Left, kWindow.Top, Width(), Height());
  Handle();  // the window exists from now on, hidden
  SetClientSize(kWindow.ClientWidth, kWindow.ClientHeight);

  FFormFont = std::make_unique<TFont>(kFormFont);
  FHomePageFont = std::make_unique<TFont>(kHomePageFont);
  FFormIcon = std::make_unique<TIcon>(kIconResource, kFormIconSize);
  FApplicationIcon = std::make_unique<TIcon>(kIconResource, 0);
  SetIcon(*FFormIcon);

  CreatePopupMenu();
  CreateControls();
  ArrangeTabOrder();
  TimerLike = new TTimer(this);
  TimerLike->SetName("TimerLike");
  TimerLike->SetInterval(kLikeTimerInterval);
  TrayIcon = new TTrayIcon(*this);
  TrayIcon->SetName("TrayIcon");
  TrayIcon->SetPopupMenu(PopupMenu);
  BindHandlers();
}

template <class T>
T* TfrmMain::Component(const char* name) const {
  auto* component = dynamic_cast<T*>(FindComponent(name));
  if (component == nullptr) throw EComponentError(std::string("The form description has no fitting ") + name);
  return component;
}

void TfrmMain::CreateControls() {
  TForm& window = *this;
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
      windowed->SetFont(control.Kind == TControlKind::LinkLabel ? *FHomePageFont : *FFormFont);
    ++controlId;
  }

  lbHomePage = Component<TLabel>("lbHomePage");
  lbHomePage->SetTextColor(clHotLight);
  lbHomePage->SetCursor(crHandPoint);
  lbHomePage->FitToText();
  Image1 = Component<TImage>("Image1");
  TPNGObject picture;
  LoadPngResource(picture, kPictureResource);
  Image1->SetPicture(picture);
  bLike = Component<TSpeedButton>("bLike");
  bLike->LoadGlyph(kGlyphResource);
  bLike->SetCursor(crHandPoint);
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
  std::vector<const TControlDescription*> sequence;
  for (const TControlDescription& control : kControls)
    if (dynamic_cast<TWinControl*>(FindComponent(control.Name)) != nullptr) sequence.push_back(&control);
  std::stable_sort(sequence.begin(), sequence.end(),
                   [](const auto* a, const auto* b) { return TabPosition(*a) < TabPosition(*b); });
  std::vector<TWinControl*> controls;
  for (const TControlDescription* control : sequence)
    controls.push_back(dynamic_cast<TWinControl*>(FindComponent(control->Name)));
  SetTabOrder(controls);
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
  SetPopupMenu(PopupMenu);
}

void TfrmMain::BindHandlers() {
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  OnSessionEnd = [this](TObject*, bool ending) { SessionEnd(ending); };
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
  pmiExit->OnClick = [this](TObject* sender) { pmiExitClick(sender); };
}
