// The program's application object: start-up, shut-down, the settings the whole program
// reads, the shared starting-hand base and drawing resources.
//
// It is also the application services the custom controls use (game, theme setting, dialog
// brush, theme helper, font cache): those members come from AppServices.
#pragma once

#include "app/settings.h"
#include "controls/app_services.h"
#include "controls/splash_screen_ex.h"
#include "core/handbase.h"
#include "framework/afxwin.h"

class COmahaVantornApp : public CWinApp, public AppServices {
 public:
  COmahaVantornApp();
  ~COmahaVantornApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  // The first idle time after start-up, once the frame has come forward on screen, puts the
  // splash above it again.
  BOOL OnIdle(LONG lCount) override;
  // The tips' animation clock changes no command state: a tick of it is no reason for a round
  // of command updates, which would wake the idle program ten times a second for nothing.
  BOOL IsIdleMessage(MSG* pMsg) override;
  // A file from the recent-file list is loaded into the main dialog as a scenario once the
  // main window exists; the framework then keeps its recent-file list.
  CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;

  // Puts the start-up splash, while it shows, above the frame on screen too (the frame calls it
  // while it first shows, OnIdle once it has come forward).
  void KeepSplashOnTop();

  // Keeps a window of the given size inside m_desktopRect.
  void ClampToDesktop(int* left, int width, int* top, int height) const;

  // Hands the range language the settings it reads (the all-hands word, the game).
  void SyncRangeSettings();

  COmahaBase m_handBase;
  CBitmap m_cardStripBitmap;  // bitmap 2005: the card pictures of the card grids
  CBitmap m_cardMaskBitmap;   // bitmap 2475: their mask
  CString m_exePath;          // the module that supplies the resources (for res:// addresses)
  int m_onlyShorthanded = 1;  // 1: six seats, 0: ten
  CString m_homePageUrl;
  CString m_downloadPageUrl;
  CString m_updateFileUrl;
  int m_useDeadCards = 1;
  int m_useThreeEquities = 0;
  int m_useBanner = 0;
  int m_evaluationTime = 5000;  // milliseconds
  int m_dpi = 96;
  RECT m_desktopRect = {0, 0, 0, 0};  // union of the monitors' work areas
  CString m_resultCss;                // style element of every result page
  CString m_randomKeyword;            // the range word for every hand

  DECLARE_MESSAGE_MAP()

 private:
  void LoadResourceLibrary();
  void ReadSettings();
  void LoadTables();
  void HideSplash();
  bool m_splashRaised = false;
};

// The application object.
COmahaVantornApp* GetOmahaApp();
// The name of the toolkit's command profile the frame and its windows share: the settings
// file's path (empty, the toolkit's default profile, before the settings exist).
CString AppProfileName();

// The start-up splash window; null once it was hidden by start-up itself.
extern CSplashScreenEx* g_splashScreen;
