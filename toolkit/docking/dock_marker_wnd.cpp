// The dock-marker window: creation under the hidden owner with its region, painting, hover
// tracking, fading and the highlight it shows while hovered. Also installs the factory through
// which the paint manager's marker-set builder makes these windows.
#include "toolkit/docking/dock_marker_wnd.h"

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dragging_state.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_dock_marker.h"

// Runs the small popup windows that offer docking places during a bar drag. The paint manager's
// builder reaches the constructor through a factory pointer set at program start, and each window
// is created hidden under one shared owner. From then on two timers drive it: the hover timer
// compares the window under the cursor with this one, repaints and drops the highlight, and the
// fade timer steps the alpha and may end by destroying the marker. The windows share the two
// marker sets, the owner window and g_PaintManagerHolder, which supplies the manager and the
// layered-window call. Destroying a marker's window also deletes its object.
IMPLEMENT_DYNAMIC(CExtDynDockMarkerWnd, CWnd)

// Defined here so every program that asks a bar for its marker style links the marker windows,
// and with them the factory the paint manager's builder needs.
int CExtControlBar::g_nDockMarkerStyleOverride = -1;

// The arrays hold plain pointers and own nothing. Only markers may be stored in them, because the
// destructor casts the entries without a check.
CObArray CExtDynDockMarkerWnd::g_arrDockMarkers[2];
CWnd* CExtDynDockMarkerWnd::g_pDockMarkerOwnerWnd = nullptr;
HWND CExtDynDockMarkerWnd::g_hWndDockMarkerTarget = nullptr;

namespace {

constexpr LPCWSTR kMarkerClass = L"VuroRIZ-DynDockMarker";
bool g_markerClassRegistered = false;

bool RegisterMarkerClass() {
  return extdock::RegisterDockingClass(kMarkerClass, CS_GLOBALCLASS, ::LoadCursorW(nullptr, IDC_ARROW),
                                       g_markerClassRegistered);
}

void SetAlpha(HWND window, BYTE alpha) {
  // The function pointer can be null, and the alpha is then left alone. With LWA_ALPHA as the only
  // flag, the colour key argument of 0 has no effect.
  if (auto set = g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes) set(window, 0, alpha, LWA_ALPHA);
}

// The paint manager's builder makes marker windows here and hides old sets here.
CObject* CreateMarkerWindow(const CExtDockMarkerWindowData& d) {
  // The constructor takes its pictures by reference and copies them into members, so one shared
  // blank can stand for each picture the builder leaves null.
  static const CExtBitmap blank;
  auto* window = new CExtDynDockMarkerWnd(dynamic_cast<CExtDynDockMarkerWnd*>(d.follow), d.target, d.kind,
                                          d.hot != nullptr ? *d.hot : blank, d.normal != nullptr ? *d.normal : blank,
                                          d.region, d.rect.left, d.rect.top, d.rect.right, d.rect.bottom,
                                          d.background, d.pictureOffset.x, d.pictureOffset.y, d.edge);
  if (window->GetSafeHwnd() == nullptr) {
    delete window;
    return nullptr;
  }
  return window;
}

void HideMarkerWindows(CObArray* windows, bool fade) {
  if (windows != nullptr) CExtDynDockMarkerWnd::HideMarkers(*windows, fade);
}

// The constructor of this static object sets both pointers during static initialization, so no
// explicit setup call is needed.
struct MarkerFactoryRegistration {
  MarkerFactoryRegistration() {
    g_pfnCreateDockMarkerWindow = CreateMarkerWindow;
    g_pfnHideDockMarkerWindows = HideMarkerWindows;
  }
} g_markerFactoryRegistration;

}  // namespace

CExtDynDockMarkerWnd::CExtDynDockMarkerWnd(CExtDynDockMarkerWnd* previous, HWND target, int position,
                                           const CExtBitmap& hot, const CExtBitmap& normal, HRGN region, int left,
                                           int top, int right, int bottom, const CExtBitmap* background, int imageX,
                                           int imageY, bool outerSet)
    : m_bOuterSet(outerSet),
      m_nPosition(position),
      m_hWndTarget(target),
      m_pPrevMarker(previous),
      m_bmpHot(hot),
      m_bmpNormal(normal),
      m_ptImagePos{imageX, imageY} {
  if (background != nullptr) m_bmpBackground = *background;
  // Attached before the first early return, so m_rgn owns the caller's region even if no window is
  // created.
  if (region != nullptr) m_rgn.Attach(region);
  // Registered ahead of the steps that can fail. The destructor unregisters without a condition,
  // so the two stay paired for a marker that never got a window.
  RegisterBridge(true);
  if (!RegisterMarkerClass() || EnsureOwnerWindow() == nullptr) return;
  const DWORD exStyle = IsLayeredDrawingOn() ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW;
  // The style lacks WS_VISIBLE, so the marker stays hidden until ShowMarker or StartFade shows it.
  // The edges become a size here: left 100 and right 140 give a width of 40.
  if (!CreateEx(exStyle, kMarkerClass, L"", WS_POPUP, left, top, right - left, bottom - top,
                g_pDockMarkerOwnerWnd->GetSafeHwnd(), nullptr))
    return;
  // A window created with WS_EX_LAYERED is not drawn until its attributes have been set once, so
  // the full alpha has to be given here.
  if (IsLayeredDrawingOn()) SetAlpha(m_hWnd, 255);
  if (m_rgn.GetSafeHandle() != nullptr) {
    // The system owns the region it is given: it gets a copy, the marker keeps its own.
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(copy, m_rgn, nullptr, RGN_COPY);
    ::SetWindowRgn(m_hWnd, copy, FALSE);
  }
  // This timer keeps running while the marker is hidden; HoverStep returns early then.
  SetTimer(kTimerHover, 50, nullptr);
}

CExtDynDockMarkerWnd::~CExtDynDockMarkerWnd() {
  UnregisterBridge();
  if (m_pHighlightWnd != nullptr) {
    if (m_pHighlightWnd->GetSafeHwnd() != nullptr) m_pHighlightWnd->DestroyWindow();
    delete m_pHighlightWnd;
    m_pHighlightWnd = nullptr;
  }
  // A marker destroyed from outside (its owner went first) leaves no dangling entry behind.
  for (CObArray& set : g_arrDockMarkers)
    for (INT_PTR i = set.GetSize() - 1; i >= 0; --i)
      if (set[i] == this) set.RemoveAt(i);
  // Markers in either set may still name this one as their predecessor. Clearing the link keeps
  // them from holding a pointer to a deleted object.
  for (CObArray& set : g_arrDockMarkers)
    for (INT_PTR i = 0; i < set.GetSize(); ++i) {
      auto* other = static_cast<CExtDynDockMarkerWnd*>(set[i]);
      if (other->m_pPrevMarker == this) other->m_pPrevMarker = nullptr;
    }
}

void CExtDynDockMarkerWnd::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }
void CExtDynDockMarkerWnd::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }
CExtPaintManager* CExtDynDockMarkerWnd::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

BOOL CExtDynDockMarkerWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!RegisterMarkerClass()) return FALSE;
  cs.lpszClass = kMarkerClass;
  return CWnd::PreCreateWindow(cs);
}

// The highlight goes first because it refers to its marker. The base call leads to PostNcDestroy,
// which deletes this object, so no member may be used after it.
BOOL CExtDynDockMarkerWnd::DestroyWindow() {
  if (m_pHighlightWnd != nullptr) {
    m_pHighlightWnd->DestroyWindow();
    // Unlike the marker, the highlight class does not override PostNcDestroy to delete itself, so
    // the object is deleted by hand once its window is gone.
    delete m_pHighlightWnd;
    m_pHighlightWnd = nullptr;
  }
  return CWnd::DestroyWindow();
}

// Markers must therefore come from new, and a caller must drop its pointer after DestroyWindow.
void CExtDynDockMarkerWnd::PostNcDestroy() { delete this; }

bool CExtDynDockMarkerWnd::IsLayeredDrawingOn() { return g_PaintManagerHolder.m_layeredWindowsUsable; }

bool CExtDynDockMarkerWnd::IsLayeredFadingOn() {
  return g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater) &&
         g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != nullptr &&
         CExtPaintManager::ScreenBitsPerPixel() > 8;
}

CWnd* CExtDynDockMarkerWnd::EnsureOwnerWindow() {
  if (g_pDockMarkerOwnerWnd != nullptr && g_pDockMarkerOwnerWnd->GetSafeHwnd() != nullptr) return g_pDockMarkerOwnerWnd;
  if (!RegisterMarkerClass()) return nullptr;
  // Reached with null on first use, or with an object whose window has since been destroyed. That
  // leftover object is released before a new owner is made.
  delete g_pDockMarkerOwnerWnd;
  g_pDockMarkerOwnerWnd = new CWnd;
  if (!g_pDockMarkerOwnerWnd->CreateEx(WS_EX_TOOLWINDOW, kMarkerClass, L"", WS_POPUP, 0, 0, 0, 0,
                                       ::GetDesktopWindow(), nullptr)) {
    delete g_pDockMarkerOwnerWnd;
    g_pDockMarkerOwnerWnd = nullptr;
  }
  return g_pDockMarkerOwnerWnd;
}

// The position is added to the base of one of three ranges. Position 2 (left) gives
// DTK_MARKER_OUTER_TOP + 2 without a target, DTK_MARKER_BESIDE_TOP + 2 if the target is a
// CExtControlBar, and DTK_MARKER_INNER_TOP + 2 for other targets, including a window that has no
// permanent CWnd object.
int CExtDynDockMarkerWnd::GetDockKind() const {
  if (!HasValidPosition()) return 0;
  if (m_hWndTarget == nullptr) return DTK_MARKER_OUTER_TOP + m_nPosition;
  CWnd* target = CWnd::FromHandlePermanent(m_hWndTarget);
  if (target != nullptr && target->IsKindOf(RUNTIME_CLASS(CExtControlBar))) return DTK_MARKER_BESIDE_TOP + m_nPosition;
  return DTK_MARKER_INNER_TOP + m_nPosition;
}

// HoverStep stores the hovered arm in the centre piece as a handle, not a pointer. An arm
// destroyed in the meantime fails the checks here and counts as no arm, -1.
int CExtDynDockMarkerWnd::PaintQueryDockMarkerHotArm() {
  if (m_hWndHotArm == nullptr || !::IsWindow(m_hWndHotArm)) return -1;
  auto* arm = dynamic_cast<CExtDynDockMarkerWnd*>(CWnd::FromHandlePermanent(m_hWndHotArm));
  return arm != nullptr && arm->HasValidPosition() ? arm->m_nPosition : -1;
}

// ---- Painting ----

void CExtDynDockMarkerWnd::DrawMarker(CDC* dc) {
  if (dc == nullptr) return;
  CRect rc;
  GetClientRect(&rc);
  const HDC hdc = dc->GetSafeHdc();
  if (!m_bmpBackground.IsBlank()) m_bmpBackground.AlphaDrawWhole(hdc, rc, 255);
  // State 0, not yet known, draws like state 2: the normal picture shows until a timer tick has
  // found the cursor on the marker.
  const bool hovered = m_nHoverState == 1;
  const CExtBitmap& picture = hovered ? m_bmpHot : m_bmpNormal;
  if (!picture.IsBlank()) {
    const CSize size = picture.GetPixelSize();
    picture.AlphaDrawAt(hdc, rc.left + m_ptImagePos.x, rc.top + m_ptImagePos.y, size.cx, size.cy, 255);
  }
  // Drawn last so that the manager's outline lies over the background and the picture.
  if (CExtPaintManager* pm = BridgedManager()) pm->DrawDockMarkerHighlight(*dc, rc, m_nPosition, hovered, this, 0);
}

LRESULT CExtDynDockMarkerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Returning 0 makes the client area cover the whole window, so client coordinates agree with
    // those of the window region.
    case WM_NCCALCSIZE: return 0;
    // A click on a marker neither activates it nor arrives as a mouse message.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATEANDEAT;
    case WM_PAINT: {
      CPaintDC dc(this);
      DrawMarker(&dc);
      return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) DrawMarker(dc);
      return result;
    }
    case WM_TIMER:
      if (wParam == kTimerHover) {
        HoverStep();
        return 0;
      }
      if (wParam == kTimerFade) {
        // The step can end the fade and delete this object, so the case returns at once without
        // touching a member.
        FadeStep();
        return 0;
      }
      break;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- Showing and fading ----

bool CExtDynDockMarkerWnd::ShowMarker(bool show, bool fade) {
  if (m_hWnd == nullptr) return true;
  CExtPaintManager* pm = BridgedManager();
  // A fade needs the system's support, the caller's wish and a manager whose marker style is not
  // 1. Otherwise the window is switched at once, without activation, so that the focus stays where
  // it is.
  if (IsLayeredFadingOn() && fade && pm != nullptr && pm->m_dockMarkerStyle != 1) {
    StartFade(show);
    return true;
  }
  const bool visible = IsWindowVisible() != FALSE;
  if (visible && !show) ShowWindow(SW_HIDE);
  else if (!visible && show) ShowWindow(SW_SHOWNOACTIVATE);
  return true;
}

void CExtDynDockMarkerWnd::StartFade(bool show) {
  if (m_hWnd == nullptr) return;
  // A fade that ends in destruction ends here; this object is gone then.
  if ((m_nFlags & kFadeRunning) && (m_nFlags & kDestroyAfterFade)) {
    FinishFade();
    return;
  }
  // Jumps an earlier fade to its end so that the visibility test below sees a settled state. A
  // fade-out requested halfway through a fade-in thus starts from a fully shown marker.
  FinishFade();
  const bool visible = IsWindowVisible() != FALSE;
  if (visible == show) return;
  // Without layered fading the window is never made transparent: it shows or hides when the
  // fade ends.
  if (IsLayeredFadingOn()) {
    ModifyStyleEx(0, WS_EX_LAYERED);
    if (show) {
      m_nFadePercent = 0;
      // The alpha drops to 0 before the window is shown; the other way round it would flash up
      // opaque.
      SetAlpha(m_hWnd, 0);
      ShowWindow(SW_SHOWNOACTIVATE);
    } else {
      m_nFadePercent = 100;
      SetAlpha(m_hWnd, 255);
    }
    CExtPaintManager::FlushPaintMessages(true, true, true);
  }
  // The destroy bit is cleared here, so code that wants the marker destroyed at the end must set
  // it after StartFade returns.
  m_nFlags = static_cast<BYTE>((m_nFlags & ~(kDestroyAfterFade | kFadeShows)) | kFadeRunning | (show ? kFadeShows : 0));
  SetTimer(kTimerFade, 1, nullptr);
  FadeStep();
}

void CExtDynDockMarkerWnd::ApplyFadeAlpha() {
  CExtPaintManager* pm = BridgedManager();
  const int full = pm != nullptr ? pm->GetDockMarkerAlpha(false, this, 0) : 255;
  // Multiplying before dividing keeps the precision: a full alpha of 255 at 75 percent gives 19125
  // / 100 = 191.
  SetAlpha(m_hWnd, static_cast<BYTE>(full * m_nFadePercent / 100));
}

void CExtDynDockMarkerWnd::FadeStep() {
  if (m_hWnd == nullptr) return;
  const bool showing = (m_nFlags & kFadeShows) != 0;
  // The end value is painted first and the next tick finishes. A layered show runs 0, 25, 50, 75,
  // 100, with the step to 25 made directly by StartFade, and the tick that then finds 100 calls
  // FinishFade.
  if ((!showing && m_nFadePercent < 1) || (showing && m_nFadePercent > 99)) {
    FinishFade();
    return;
  }
  m_nFadePercent += showing ? 25 : -25;
  if (IsLayeredFadingOn()) ApplyFadeAlpha();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CExtDynDockMarkerWnd::FinishFade() {
  if (m_hWnd == nullptr) return;
  KillTimer(kTimerFade);
  // Only a running fade has a direction to finish in.
  if (!(m_nFlags & kFadeRunning)) return;
  const bool showing = (m_nFlags & kFadeShows) != 0;
  const bool visible = IsWindowVisible() != FALSE;
  if (visible && !showing) {
    ShowWindow(SW_HIDE);
    // Shown again without a fade, the marker must not stay transparent.
    m_nFadePercent = 100;
    if (IsLayeredFadingOn()) ApplyFadeAlpha();
  } else if (!visible && showing) {
    ShowWindow(SW_SHOWNOACTIVATE);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  m_nFlags &= ~kFadeRunning;
  // Must stay the last statement, since DestroyWindow deletes this object.
  if (m_nFlags & kDestroyAfterFade) DestroyWindow();
}

// ---- Hover and highlight ----

void CExtDynDockMarkerWnd::HoverStep() {
  if (m_hWnd == nullptr || !IsWindowVisible()) return;
  if (m_hWndTarget != nullptr && !::IsWindow(m_hWndTarget)) {
    // The target went away during the drag: drop the inner set and make the drag look again.
    HideMarkers(g_arrDockMarkers[1], true);
    if (CExtControlBar* dragged = CExtControlBar::GetDraggedBar(); dragged != nullptr && dragged->GetSafeHwnd()) {
      POINT pt{};
      ::GetCursorPos(&pt);
      ::ScreenToClient(dragged->GetSafeHwnd(), &pt);
      const WPARAM keys = (::GetKeyState(VK_CONTROL) & 0x8000) ? 0x11 : 0;
      ::PostMessageW(dragged->GetSafeHwnd(), WM_MOUSEMOVE, keys, MAKELPARAM(pt.x, pt.y));
    }
    // The set just hidden may include this marker, so nothing of it is used from here on.
    return;
  }
  POINT cursor{};
  ::GetCursorPos(&cursor);
  // WindowFromPoint respects the window region, so a cursor in a corner cut off by the region does
  // not count as hovering.
  const int hover = ::WindowFromPoint(cursor) == m_hWnd ? 1 : 2;
  if (hover == m_nHoverState) return;
  // Only leaving the marker drops its highlight: a first look that finds the cursor elsewhere
  // leaves the one the drag has just given it.
  const bool left = m_nHoverState == 1;
  m_nHoverState = hover;
  if (left) SetHighlight(false);
  if (!m_bOuterSet && m_nPosition != 4) {
    if (CExtDynDockMarkerWnd* centre = FindDockMarker(m_hWndTarget, 4, false)) {
      // Each arm has its own timer, so when the cursor moves from the top arm to the left one, the
      // left may report first. The top arm then finds a handle that is not its own and must leave
      // it in place.
      if (hover == 1) centre->m_hWndHotArm = m_hWnd;
      else if (centre->m_hWndHotArm == m_hWnd) centre->m_hWndHotArm = nullptr;
      // The centre piece is repainted at once because its hot-arm answer has changed while its own
      // hover state may not have.
      centre->Invalidate();
      centre->UpdateWindow();
    }
  }
  Invalidate();
  UpdateWindow();
}

bool CExtDynDockMarkerWnd::SetHighlight(bool on) {
  if ((GetExStyle() & WS_EX_LAYERED) && IsLayeredDrawingOn()) {
    CExtPaintManager* pm = BridgedManager();
    SetAlpha(m_hWnd, pm != nullptr ? pm->GetDockMarkerAlpha(on, this, 0) : 255);
  }
  // An existing highlight is removed for both values of on, so switching on twice builds a fresh
  // window.
  if (m_pHighlightWnd != nullptr) {
    m_pHighlightWnd->DestroyWindow();
    delete m_pHighlightWnd;
    m_pHighlightWnd = nullptr;
  }
  if (!on) return true;
  UnhighlightDockMarkers(this, true);
  m_pHighlightWnd = new CExtDynDockHighlightWnd(this);
  if (m_pHighlightWnd->GetSafeHwnd() == nullptr) {
    // Deletes the object that got no window and puts the alpha back. The call goes one level deep,
    // since a false argument returns before a highlight is made.
    SetHighlight(false);
    return false;
  }
  return true;
}
