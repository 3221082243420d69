#pragma once
// The main form: at once the settings window (hidden until asked for), the holder of the three
// settings in its controls chbOnTop, chbStartup and sedFly, the owner of the tray icon and its
// popup menu, and the owner of the close path. Its window exists from start to end; it is the
// window the tray icon speaks for and the one another program asks to close.

#include <memory>
#include <vector>

#include "app/description/main_form_description.h"

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/group_box.h"
#include "platform/icon.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/popup_menu.h"
#include "platform/speed_button.h"
#include "platform/spin_edit.h"
#include "platform/timer.h"
#include "platform/tray_icon.h"

// NotifyTray's actions.
enum TTrayAction { kTrayAdd = 1, kTrayDelete = 2, kTrayModify = 3 };

class TfrmMain : public TForm {
 public:
  // Builds the form from its description, with its window, hidden.
  explicit TfrmMain(TComponent* owner);

  // Start-up, once, before the message loop: the settings, the tray icon, the start-up swarm.
  void InitApp();

  // The settings store (main_settings.cpp). SaveSettings saves nothing unless LoadSettings has
  // read the settings whole.
  void LoadSettings();
  void SaveSettings();

  // The swarm: frees every cockroach window, hidden ones too; makes every cockroach window
  // topmost or not topmost.
  void CloseAllFlies();
  void SetFliesOnTop(bool onTop);

  // Adds, deletes or modifies the tray icon.
  void NotifyTray(TTrayAction action, const TIcon& icon);

  // The icon stored with the form (16 x 16 at 100 %, larger on a screen of higher resolution)
  // and the application's icon.
  const TIcon& FormIcon() const { return *FFormIcon; }
  const TIcon& ApplicationIcon() const { return *FApplicationIcon; }

  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* pmiAbout = nullptr;
  TMenuItem* pmiDownload = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* pmiOnTop = nullptr;
  TMenuItem* pmiStartUp = nullptr;
  TMenuItem* pmiAdd = nullptr;
  TMenuItem* pmiExit = nullptr;
  TMenuItem* Add5flies1 = nullptr;
  TButton* Button1 = nullptr;
  TMenuItem* Closeallflies1 = nullptr;
  TMenuItem* Settings1 = nullptr;
  TCheckBox* chbOnTop = nullptr;
  TCheckBox* chbStartup = nullptr;
  TSpinEdit* sedFly = nullptr;
  TButton* bOK = nullptr;
  TLabel* lbHomePage = nullptr;
  TSpeedButton* bLike = nullptr;
  TImage* Image1 = nullptr;
  TTimer* TimerLike = nullptr;
  TTrayIcon* TrayIcon = nullptr;

 private:
  // Building (main_form_build.cpp).
  TfrmMain(TComponent* owner, main_form::TMainFormDescription description);
  // Controls at their places, without fonts or artwork: those come with the layout.
  void CreateControls(const main_form::TMainFormDescription& description);
  // Lays the form out from its description for a screen of `pixelsPerInch`: client size,
  // places and sizes, fonts, artwork, the bob and the form icon. Not the window's place.
  void LayOut(int pixelsPerInch);
  // The picture or glyph of a graphic control, from the set drawn nearest the resolution.
  void ShowArtwork(const main_form::TControlDescription& control, int pixelsPerInch);
  void ArrangeTabOrder(const main_form::TMainFormDescription& description);
  void CreatePopupMenu(const main_form::TMainFormDescription& description);
  void CreateTimers(const main_form::TMainFormDescription& description);
  void BindHandlers();
  template <class T>
  T* Component(const char* name) const;

  // The settings window (main_form.cpp).
  void FormShow(TObject* sender);
  void FormHide(TObject* sender);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void TimerLikeTimer(TObject* sender);
  void bOKClick(TObject* sender);
  void Button1Click(TObject* sender);
  void bLikeClick(TObject* sender);
  void lbHomePageClick(TObject* sender);
  // Creates one cockroach, set on top.
  void AddFly();
  // The window is on a monitor of another resolution: laid out afresh, tray icon too.
  void MonitorDpiChanged(int pixelsPerInch);

  // The tray icon and its menu (main_tray.cpp).
  void Settings1Click(TObject* sender);
  void pmiAddClick(TObject* sender);
  void Add5flies1Click(TObject* sender);
  void Closeallflies1Click(TObject* sender);
  void pmiAboutClick(TObject* sender);
  void pmiExitClick(TObject* sender);
  // The shell has made the notification area afresh: the icon goes back in.
  void TaskbarCreated();
  // The end of the user's session, confirmed or cancelled after the query.
  void SessionEnd(bool ending);
  // SaveSettings on the way out; when it fails the icon goes back, as the program goes on.
  void SaveSettingsOrKeepIcon();

  // The like button's bob at 100 %, in pixels; FBobPixels at the form's resolution.
  static constexpr int kBobPixels = 1;

  const main_form::TMainFormDescription FDescription;  // as designed, for 96 pixels per inch
  int FBobPixels = kBobPixels;
  std::unique_ptr<TFont> FFormFont;
  std::vector<std::unique_ptr<TFont>> FOwnFonts;  // of controls with a font of their own
  std::unique_ptr<TIcon> FFormIcon;
  std::unique_ptr<TIcon> FApplicationIcon;
  bool FTrayIconShown = false;
  // Set once LoadSettings has read every value: until then the controls hold the designed
  // defaults, and saving them would overwrite what the user stored.
  bool FSettingsLoaded = false;
};
