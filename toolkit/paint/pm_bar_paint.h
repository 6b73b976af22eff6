// Paint records of bar backgrounds, bar captions, docking frames and dock surfaces, and the
// request a window sends up its parents to have an ancestor paint its background for it.
#pragma once

#include "toolkit/paint/paint_manager.h"

// Asks the window and then its parents, one by one, to paint into the asking window's DC the
// part of their background that lies behind it. The address travels as the WPARAM of
// CExtPaintManager::g_nMsgPaintInheritedBackground.
struct CExtPaintManager::InheritedBackgroundRequest {
  bool m_clientArea : 1;  // the asking window's client area, else its window area
  bool m_painted : 1;     // a window painted the background
  bool m_cancelled : 1;   // a window forbids further search
  HWND m_hwndPainter = nullptr;
  CDC* m_dc = nullptr;
  CWnd* m_window = nullptr;
  CObject* m_object = nullptr;
  LPARAM m_lParam = 0;

  InheritedBackgroundRequest(bool clientArea, CDC* dc, CWnd* window, CObject* object, LPARAM value)
      : m_clientArea(clientArea), m_painted(false), m_cancelled(false), m_dc(dc), m_window(window),
        m_object(object), m_lParam(value) {}

  // True when a window on the way up painted and none cancelled; stops at a top-level window.
  bool Send();
};

// Borders of dock bars and status bars (kinds 0 and 1) and the frame of a status-bar pane (2).
struct CExtPaintManager::DockSurfacePaintRequest {
  CControlBar* m_bar = nullptr;
  LPARAM m_lParam = 0;
  int m_kind = 0;
  DWORD m_style = 0;  // the CBRS_BORDER_ bits are read; 0 for a pane
  RECT m_rect{};      // the bar's window rectangle at the origin, or the pane rectangle

  DockSurfacePaintRequest(CControlBar* bar, int kind, DWORD style, const RECT& rect)
      : m_bar(bar), m_kind(kind), m_style(style), m_rect(rect) {}
};

// The frame of a docked bar's non-client area or of a floating mini frame.
struct CExtPaintManager::DockingFramePaintRequest {
  CWnd* m_window = nullptr;
  LPARAM m_lParam = 0;
  RECT m_rect{};        // window rectangle at the origin
  RECT m_clientRect{};  // client rectangle in the same coordinates
  bool m_active : 1;
  bool m_floating : 1;
  bool m_resizable : 1;
  bool m_resizableDocked : 1;

  DockingFramePaintRequest(CWnd* window, const RECT& rect, const RECT& clientRect, bool active, bool floating,
                           bool resizable, bool resizableDocked)
      : m_window(window), m_rect(rect), m_clientRect(clientRect), m_active(active), m_floating(floating),
        m_resizable(resizable), m_resizableDocked(resizableDocked) {}
};

// The caption strip of a resizable or floating bar, or the gripper of a docked fixed bar.
struct CExtPaintManager::BarCaptionPaintRequest {
  CWnd* m_window = nullptr;
  LPARAM m_lParam = 0;
  RECT m_rect{};      // caption or gripper rectangle in window coordinates
  RECT m_textRect{};  // rectangle of the caption text
  bool m_active : 1;
  bool m_floating : 1;
  bool m_vertical : 1;  // the strip runs along the leading edge of a horizontally docked bar
  bool m_resizable : 1;
  LPCWSTR m_text = L"";
  bool m_inactiveMark : 1;
  bool m_noFill : 1;  // the background is already painted
  bool m_rtl : 1;
  bool m_customColors : 1;
  COLORREF m_clrText = kColorNone;
  COLORREF m_clrBack = kColorNone;

  BarCaptionPaintRequest(CWnd* window, const RECT& rect, const RECT& textRect, bool active, bool floating,
                         bool vertical, bool resizable, LPCWSTR text, bool rtl)
      : m_window(window), m_rect(rect), m_textRect(textRect), m_active(active), m_floating(floating),
        m_vertical(vertical), m_resizable(resizable), m_text(text ? text : L""), m_inactiveMark(false),
        m_noFill(false), m_rtl(rtl), m_customColors(false) {}
};

class CExtPaintManagerXP;
namespace extpaint {
// The XP docking frame; `rings` colours the outer rings of floating frames (-1: the button
// shadow).
void DrawXpDockingFrame(CExtPaintManagerXP& pm, CDC& dc, CExtPaintManager::DockingFramePaintRequest& request,
                        COLORREF rings);
}  // namespace extpaint
