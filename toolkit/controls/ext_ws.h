// The window-state layer over a dialog class: a size gripper in the client area's corner, a
// background drawn by the current paint manager (or a colour of its own), the toolkit's popup
// menu in place of the system menu, optional saving and restoring of the window placement, and
// optional skinning of the dialog's standard controls when it initialises.
#pragma once

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/ext_ws_gripper.h"
#include "toolkit/controls/ext_ws_support.h"
#include "toolkit/controls/subclass_child_controls.h"
#include "toolkit/docking/control_bar.h"

// A thin layer over a dialog class; it adds nothing of its own.
template <class Base>
class CExtADLG : public Base {
 public:
  using Base::Base;
};

// WindowProc and PreTranslateMessage take the messages, and the extws functions do the work on the
// two pieces of state they are handed, the gripper and m_nWsFlags. Those functions keep their own
// bits in the flags byte, so an owner must add its bit with |= and not assign the whole byte.
// TimerId must differ from the timers of Base and of derived classes, because WM_TIMER with that
// id stops here.
template <class Base, UINT TimerId>
class CExtWS : public Base {
 public:
  using Base::Base;

  // ---- Added operations, in slot order ----
  // Answers the new visibility.
  virtual bool ShowSizeGripper(bool show) { return extws::ShowSizeGripper(this, m_wndGripper, m_nWsFlags, show); }
  virtual bool SaveWindowPlacement() {
    return CExtControlBar::SaveWindowPlacementToProfile(this->GetSafeHwnd(), m_strSection, m_strEntry);
  }
  virtual bool RestoreWindowPlacement(bool hide) {
    return CExtControlBar::LoadWindowPlacementFromProfile(this->GetSafeHwnd(), m_strSection, m_strEntry, hide);
  }
  // Before the window exists it only stores the names and arms the save.
  virtual bool EnablePlacementPersistence(LPCTSTR section, LPCTSTR entry, bool hide) {
    // Null names are stored as empty strings. The save bit is set before the restore is tried, so
    // a failed restore still leaves the placement to be saved on WM_DESTROY.
    m_strSection = section != nullptr ? section : L"";
    m_strEntry = entry != nullptr ? entry : L"";
    m_nWsFlags |= extws::kSavePlacement;
    return RestoreWindowPlacement(hide);
  }
  // Clears only the save on WM_DESTROY; the stored names stay, so a direct SaveWindowPlacement
  // call still uses them.
  virtual void DisablePlacementPersistence() { m_nWsFlags &= ~extws::kSavePlacement; }
  virtual bool TrackSystemMenu(const POINT* at, bool selectFirst) {
    return extws::TrackSystemMenu(this, at, selectFirst, TimerId, m_nWsFlags);
  }
  virtual void CreateSizeGripper() { extws::CreateSizeGripper(this, m_wndGripper, m_nWsFlags); }

  // GetMessageMap is virtual and gives the most derived class's map. Only that map is searched, so
  // handlers declared in a class further down the chain are not found here.
  const AFX_MSGMAP_ENTRY* FindOwnMessageMapEntry(UINT message, UINT code, UINT id) const {
    return extws::FindOwnEntry(this->GetMessageMap(), message, code, id);
  }

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (this->GetSafeHwnd() != nullptr) {
      bool openMenu = false;
      // -1 means the key is not Alt+Space and goes on to Base; 0 or 1 is the final answer. The
      // menu opens through the virtual TrackSystemMenu, so an override also covers the keyboard.
      const int taken = extws::PreTranslateAltSpace(this, pMsg, openMenu);
      if (openMenu) TrackSystemMenu(nullptr, true);
      if (taken >= 0) return taken != 0;
    }
    return Base::PreTranslateMessage(pMsg);
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE:
        // Dialogs and property sheets have no template controls yet at WM_CREATE, so their set-up
        // waits for WM_INITDIALOG. Other windows do not get that message from the system and are
        // set up here.
        if (this->IsKindOf(RUNTIME_CLASS(CDialog)) || this->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
          return Base::WindowProc(message, wParam, lParam);
        return OnInitialise(message, wParam, lParam);
      case WM_INITDIALOG:
        return OnInitialise(message, wParam, lParam);
      case WM_DESTROY:
        // The save comes before Base handles the message, while the window still has its placement
        // and the object its handle.
        if (m_nWsFlags & extws::kSavePlacement) SaveWindowPlacement();
        return Base::WindowProc(message, wParam, lParam);
      case WM_WINDOWPOSCHANGED: {
        const LRESULT result = Base::WindowProc(message, wParam, lParam);
        // After a switch between left-to-right and right-to-left the gripper is set up again
        // first, which also records the new side in the flags; the call after it then moves the
        // gripper to the current corner.
        if (extws::GripperSideChanged(this, m_wndGripper, m_nWsFlags)) CreateSizeGripper();
        extws::OnWindowPosChanged(this, m_wndGripper, reinterpret_cast<const WINDOWPOS*>(lParam));
        return result;
      }
      case WM_PAINT:
        // Base does not see WM_PAINT; OnPaintBackground runs the derived class's handler itself
        // where there is one.
        OnPaintBackground();
        return 0;
      case WM_ERASEBKGND:
        return OnEraseBackground(wParam, lParam);
      case WM_CTLCOLORMSGBOX:
      case WM_CTLCOLORDLG:
      case WM_CTLCOLORSTATIC: {
        // Base answers first because ControlColor hands its brush back unchanged for controls that
        // are not plain statics.
        const LRESULT result = Base::WindowProc(message, wParam, lParam);
        return extws::ControlColor(this, message, wParam, lParam, result);
      }
      case WM_TIMER:
        if (wParam != TimerId) return Base::WindowProc(message, wParam, lParam);
        // TrackSystemMenu starts this timer at 20 ms. Each tick checks whether a menu is still
        // tracked, and the first tick without one clears the shown bit and stops the timer.
        if (!CExtPopupMenuWnd::AnyMenuTracked()) {
          m_nWsFlags &= ~extws::kSystemMenuShown;
          this->KillTimer(TimerId);
        }
        return 0;
      case WM_NCLBUTTONDOWN:
        if (wParam != HTSYSMENU) return Base::WindowProc(message, wParam, lParam);
        TrackSystemMenu(nullptr, false);
        return 0;
      case WM_NCRBUTTONDOWN:
        // The press on the icon is swallowed and the menu opens on the release, handled below.
        if (wParam == HTSYSMENU) return 0;
        if (wParam != HTCAPTION) return Base::WindowProc(message, wParam, lParam);
        TrackAtCursor();
        return 0;
      case WM_NCRBUTTONUP:
        if (wParam == HTCAPTION) {
          TrackAtCursor();
          return 0;
        }
        if (wParam != HTSYSMENU) return Base::WindowProc(message, wParam, lParam);
        TrackSystemMenu(nullptr, false);
        return 0;
      case WM_NCLBUTTONDBLCLK:
        // The first click of the double click has already opened the menu, so it is closed before
        // Base acts on the second.
        if (wParam == HTSYSMENU) CExtPopupMenuWnd::DismissTrackedMenus();
        return Base::WindowProc(message, wParam, lParam);
      case WM_PRINT:
      case WM_PRINTCLIENT:
        Base::WindowProc(message, wParam, lParam);
        extws::PrintBackground(this, reinterpret_cast<HDC>(wParam), lParam, message, m_clrBackground);
        return 1;
      default:
        return Base::WindowProc(message, wParam, lParam);
    }
  }

  // ---- Fields ----
 private:
  friend struct CExtWSProbe;  // ext_ws_probe.h

  // The profile entry of the window placement.
  CString m_strSection;
  CString m_strEntry;

 public:
  // An owner sets the skin-children bit here, and a background colour of its own (-1: the
  // paint manager's background).
  BYTE m_nWsFlags = 0;
  COLORREF m_clrBackground = static_cast<COLORREF>(-1);

 private:
  CExtWSGripper m_wndGripper;

  LRESULT OnInitialise(UINT message, WPARAM wParam, LPARAM lParam) {
    // The gripper exists before Base runs the dialog's own initialisation, so code there can
    // already show or hide it.
    CreateSizeGripper();
    const LRESULT result = Base::WindowProc(message, wParam, lParam);
    // Skinning comes last so that it also reaches controls created during initialisation. The
    // handle is tested again because that initialisation may have destroyed the window.
    if ((m_nWsFlags & extws::kSkinChildren) != 0 && this->GetSafeHwnd() != nullptr)
      SubclassChildControls(this->m_hWnd);
    return result;
  }

  void TrackAtCursor() {
    POINT cursor{};
    if (::GetCursorPos(&cursor)) TrackSystemMenu(&cursor, false);
  }

  void OnPaintBackground() {
    // Three outcomes: a handler in a window that does not chain paints alone; a handler in a
    // dialog runs after the background is drawn; without a handler only the background is drawn.
    const bool chain = extws::ChainsOwnPaint(this);
    const AFX_MSGMAP_ENTRY* entry = FindOwnMessageMapEntry(WM_PAINT, 0, 0);
    if (!chain && entry != nullptr) {
      extws::RunEntry(this, entry, WM_PAINT, 0, 0);
      return;
    }
    const bool handlerFollows = chain && entry != nullptr;
    extws::PaintBackground(this, m_clrBackground, handlerFollows);
    if (handlerFollows) extws::RunEntry(this, entry, WM_PAINT, 0, 0);
  }

  LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam) {
    // A derived class's erase handler replaces the layer's erasing completely. Without one, a
    // positive answer from PrepareErase means nothing is left to erase, and any other answer lets
    // Base erase through the clip set up there.
    if (const AFX_MSGMAP_ENTRY* entry = FindOwnMessageMapEntry(WM_ERASEBKGND, 0, 0))
      return extws::RunEntry(this, entry, WM_ERASEBKGND, wParam, lParam);
    if (extws::PrepareErase(this, reinterpret_cast<HDC>(wParam)) > 0) return 1;
    return Base::WindowProc(WM_ERASEBKGND, wParam, lParam);
  }
};
