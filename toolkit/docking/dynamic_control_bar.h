// Dynamic control bars: resizable bars meant to be managed by a dynamic bar site, an object in
// some frame that answers CExtDynamicBarSite::g_nMsgFindDynamicBarSite with itself, keeps the
// bars and can show a bar's content as an MDI child document. The program has no site; without
// one every state change is recorded and refused, and the bar behaves as a plain resizable bar
// with its own caption buttons, state rules and options menu.
#pragma once

#include "framework/identityclasses.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/nc_area_button.h"
#include "toolkit/foundation/cmd_icon.h"

class CExtDynamicControlBar;
class CExtPopupMenuWnd;

// The MDI child frame that shows a dynamic bar's content as a document.
class CExtDynamicDocumentFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CExtDynamicDocumentFrame)

 public:
  // Bits of m_nFrameFlags.
  enum : BYTE { DynamicDocument = 0x02 };
  BYTE m_nFrameFlags = 0;
  // The menu and accelerator table the MDI frame takes while this document is active; the
  // frame owns the table, and one it held before goes when another replaces it.
  void SetHandles(HMENU menu, HACCEL accelerators);
  // Shows an icon made for this frame; the frame destroys it when it goes.
  void SetOwnedIcon(HICON icon);

 protected:
  void PostNcDestroy() override;

 private:
  HICON m_hOwnedIcon = nullptr;
};

// What a dynamic bar asks of its site. A site answers g_nMsgFindDynamicBarSite (wParam: a
// CExtDynamicBarSite** to fill) with a pointer to itself.
class CExtDynamicBarSite {
 public:
  static const UINT g_nMsgFindDynamicBarSite;
  virtual ~CExtDynamicBarSite() = default;
  // The MDI client that shows documents; null without document support.
  virtual HWND GetMdiClient() { return nullptr; }
  // 0, 1: bars shown as tabbed documents; 2, 3: as MDI child frames.
  virtual int GetSiteMode() const { return 0; }
  // A document frame for the bar (its frame object, not yet created), or null.
  virtual CExtDynamicDocumentFrame* CreateDocumentFrame(CExtDynamicControlBar* /*bar*/) { return nullptr; }
  // The bar is going: out of the site's map and lists, its document frame destroyed.
  virtual void OnBarDestroyed(CExtDynamicControlBar* /*bar*/) {}
  virtual void OnBarShownAsDocument(CExtDynamicControlBar* /*bar*/, bool /*shown*/) {}
};

// The site of a window: its frame asked first, then the window and each of its parents.
CExtDynamicBarSite* FindDynamicBarSite(HWND window);

class CExtDynamicControlBar : public CExtControlBar {
  DECLARE_DYNCREATE(CExtDynamicControlBar)

 public:
  // Commands of the options menu (menu resource 30378).
  enum : UINT {
    IdOptionsMenu = 30378,
    IdDocked = 30379,
    IdFloating = 30380,
    IdTabbedDocument = 30381,
    IdMdiDocument = 30382,
    IdAutoHide = 30383,
    IdHide = 30384,
  };
  // Visibility states.
  enum : int { StateFloating = 0, StateDocked = 1, StateDocument = 2 };
  // Bits of m_nDynFlags.
  enum : BYTE { DestroyedBySite = 0x01, Persistent = 0x02 };

  CExtDynamicControlBar();
  ~CExtDynamicControlBar() override;

  static bool g_bDynamicBarsPersistent;  // on

  virtual int GetVisibilityState(bool* visible) const;
  virtual bool SetState(int state, bool show);
  virtual bool IsDynamicOptionSet() const { return false; }
  virtual bool BuildOptionsMenu(CExtPopupMenuWnd* popup, HWND owner, CExtBarNcAreaButton* button, int reserved);
  virtual CExtDynamicDocumentFrame* CreateDocumentFrame();
  virtual void ShowAsDocument();
  virtual void HideDocument();
  virtual HWND GetContentWindow();
  void Serialize(CArchive& ar) override;
  virtual bool InsertCommandIntoMenu(CExtPopupMenuWnd* popup, int position);

  // ---- Overrides ----
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandleManagerReplaced(CExtPaintManager* newManager) override;
  void NotifyBarRefresh(bool redraw) override;
  void DraggingUpdate(const POINT& cursor, bool noDocking) override;
  bool AcceptsDockingWith(CExtControlBar* bar) const override { return CanDockWith(bar); }
  bool CanDockWith(CExtControlBar* bar) const override;
  void GetBarCaptionText(CString& text) const override;
  bool OnNcAreaButtonClick(CExtBarNcAreaButton* /*button*/) override { return false; }
  void OnNcAreaButtonClickDone(CExtBarNcAreaButton* button) override;
  void CreateNcButtons() override;

 private:
  friend struct CExtDynamicControlBarProbe;  // dynamic_control_bar_probe.h
  friend class CExtDynamicBarNcAreaButtonMenu;  // marks the caption active while its menu shows

  // ---- Fields, in order ----
  CExtDynamicBarSite* m_pSite = nullptr;
  BYTE m_nDynFlags = 0;
  UINT m_nMenuResourceId = 0;
  int m_nExtra = 0;
  CString m_strCaption;
  CExtCmdIcon m_icon;
  bool m_bHiddenFlag = false;
  int m_nState = StateDocked;
  HWND m_hWndContent = nullptr;
  int m_nRequestedState = StateDocked;
  bool m_bRequestedShow = false;

  // The site, looked up on first need and kept in m_pSite.
  CExtDynamicBarSite* GetSite();
  // Shows or hides the bar on its frame when its visibility differs; the parent frame then lays
  // out unless the caller does it after showing or hiding that frame.
  void FollowShow(bool show, bool recalc = true);
  // Frees the menu loaded for the document frame once nothing shows it (the MDI frame of the
  // client, when given, first lets go of it).
  void ReleaseDocumentMenu(HWND client);
  // The menu loaded from m_nMenuResourceId for the document frame; owned by the bar.
  HMENU m_hDocumentMenu = nullptr;
};

class CExtDynamicBarNcAreaButtonMenu : public CExtBarNcAreaButtonMenu {
  DECLARE_DYNCREATE(CExtDynamicBarNcAreaButtonMenu)

 public:
  explicit CExtDynamicBarNcAreaButtonMenu(CExtControlBar* bar = nullptr) : CExtBarNcAreaButtonMenu(bar) {}
  bool OnQueryVisibility() override;
  bool OnNcAreaClicked(POINT point) override;
};

class CExtDynamicBarNcAreaButtonClose : public CExtBarNcAreaButtonClose {
  DECLARE_DYNCREATE(CExtDynamicBarNcAreaButtonClose)

 public:
  explicit CExtDynamicBarNcAreaButtonClose(CExtControlBar* bar = nullptr) : CExtBarNcAreaButtonClose(bar) {}
  bool OnNcAreaClicked(POINT point) override;
};
