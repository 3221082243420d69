#pragma once
// The main form: at once the settings window (hidden until asked for), the holder of the three
// settings in its controls chbOnTop, chbStartup and sedFly, the owner of the tray icon and its
// popup menu, and the owner of the close path. Its window exists from start to end; it is the
// target of the tray icon's messages and of WM_CLOSEAPP.

#include <windows.h>

#include <memory>

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/group_box.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/popup_menu.h"
#include "platform/speed_button.h"
#include "platform/spin_edit.h"
#include "platform/timer.h"

// The tray icon's callback message (WM_USER + 1) and the message that closes the program.
inline constexpr UINT WM_TRAYICON = 0x0401;
inline constexpr UINT WM_CLOSEAPP = 0x0469;

// NotifyTray's actions.
enum TTrayAction { kTrayAdd = 1, kTrayDelete = 2, kTrayModify = 3 };

class TfrmMain : public TForm {
 public:
  // Builds the form from its description, with its window, hidden.
  explicit TfrmMain(TComponent* owner);

  // Start-up, once, before the message loop: the settings, the tray icon, the start-up swarm.
  void InitApp();

  // The settings store (main_settings.cpp).
  void LoadSettings();
  void SaveSettings();

  // The swarm: frees every cockroach window, hidden ones too; makes every cockroach window
  // topmost or not topmost.
  void CloseAllFlies();
  void SetFliesOnTop(bool onTop);

  // Adds (1), deletes (2) or modifies (3) the tray icon; any other action does nothing.
  void NotifyTray(int action, HICON icon);

  // The icon stored with the form (16 x 16) and the application's icon.
  HICON FormIcon() const { return FFormIcon; }
  HICON ApplicationIcon() const { return FApplicationIcon; }

  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* pmiAbout = nullptr;
  TMenuItem* pmiDownload = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* pmiOnTop = nullptr;
  TMenuItem* pmiStartUp = nullptr;
  TMenuItem* pmiAdd = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* pmiExit = nullptr;
  TMenuItem* Add5flies1 = nullptr;
  TMenuItem* N4 = nullptr;
  TButton* Button1 = nullptr;
  TMenuItem* Closeallflies1 = nullptr;
  TMenuItem* Settings1 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TCheckBox* chbOnTop = nullptr;
  TCheckBox* chbStartup = nullptr;
  TLabel* Label1 = nullptr;
  TSpinEdit* sedFly = nullptr;
  TButton* bOK = nullptr;
  TLabel* lbHomePage = nullptr;
  TSpeedButton* bLike = nullptr;
  TImage* Image1 = nullptr;
  TTimer* TimerLike = nullptr;

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Building (main_form_build.cpp).
  void SetClientSize(int width, int height);
  void CreateControls();
  void ArrangeTabOrder();
  void CreatePopupMenu();
  void BindHandlers();
  template <class T>
  T* Component(const char* name) const;

  // The settings window (main_form.cpp).
  void FormShow(TObject* sender);
  void FormHide(TObject* sender);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void WMCloseApp();
  void TimerLikeTimer(TObject* sender);
  void bOKClick(TObject* sender);
  void Button1Click(TObject* sender);
  void bLikeClick(TObject* sender);
  void lbHomePageClick(TObject* sender);
  // The keyboard focus that reaches the window itself goes on to the first tab stop after a
  // show; when the shown window turns active again, to the control that had it when the
  // window last turned inactive.
  void FormDeactivate();
  void FocusActiveControl();
  // A right click in the window (not on the count field, which shows its own edit menu).
  void ContextMenu(LPARAM screenPoint);
  // Creates one cockroach, set on top.
  void AddFly();

  // The tray icon and its menu (main_tray.cpp).
  void WMTrayIcon(WPARAM wParam, LPARAM lParam);
  void Settings1Click(TObject* sender);
  void pmiAddClick(TObject* sender);
  void Add5flies1Click(TObject* sender);
  void Closeallflies1Click(TObject* sender);
  void pmiAboutClick(TObject* sender);
  void pmiExitClick(TObject* sender);
  // The shell has made the notification area afresh: the icon goes back in.
  void TaskbarCreated();
  // The end of the Windows session, confirmed or cancelled after the query.
  void WMEndSession(bool ending);
  // SaveSettings on the way out; when it fails the icon goes back, as the program goes on.
  void SaveSettingsOrKeepIcon();

  std::unique_ptr<TFont> FFormFont;
  std::unique_ptr<TFont> FHomePageFont;
  HICON FFormIcon = nullptr;
  HICON FApplicationIcon = nullptr;
  HWND FActiveControl = nullptr;
  bool FTrayIconShown = false;
  const UINT FTaskbarCreatedMessage;
};
