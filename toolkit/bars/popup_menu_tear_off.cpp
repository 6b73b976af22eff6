// The tear-off drag: StartTearOff builds the record and runs it; the record asks the owner for
// its bar, runs a small modal loop fed by the tracking hooks, switches between the shown menu and
// the floating bar as the cursor leaves or re-enters the tear-off zone, and reports the end.
// Also the re-show of a menu chain with fresh shadows, which the drag and the expansion use.
#include "toolkit/bars/popup_menu_tear_off.h"

#include "framework/frame.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/paint/paint_manager.h"

using TearOff = CExtPopupMenuWnd::TEAROFFNOTIFICATON;

namespace {

constexpr UINT kShowAgain = SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW;

bool Alive(HWND window) { return window != nullptr && ::IsWindow(window); }

void FlushPaints() { CExtPaintManager::FlushPaintMessages(true, true, true); }

void RepaintNow(CExtPopupMenuWnd* menu) {
  if (!Alive(menu->GetSafeHwnd())) return;
  CClientDC dc(menu);
  menu->DoPaint(dc, true);
}

// The frame that holds a bar: its floating frame when it floats, else its dock site.
CFrameWnd* BarFrame(CExtControlBar* bar) { return bar != nullptr ? bar->GetParentFrame() : nullptr; }

}  // namespace

// ---- The menu's side ----

bool CExtPopupMenuWnd::StartTearOff() {
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) return false;
  HideOwnTip(true);
  TEAROFFNOTIFICATON record(this, &cursor);
  return record.Run();
}

void CExtPopupMenuWnd::ReshowWithShadows() {
  HWND window = GetSafeHwnd();
  if (!::IsWindow(window)) return;
  m_shadowBody.Release();
  m_shadowJoined.Release();
  // Hidden, the menu no longer covers what its painted shadow must capture again.
  if (!::IsWindow(m_shadowWindow.GetSafeHwnd())) ::ShowWindow(window, SW_HIDE);
  if (m_pWndParentMenu != nullptr && ::IsWindow(m_pWndParentMenu->GetSafeHwnd())) {
    m_pWndParentMenu->ReshowWithShadows();
  } else {
    if (CWnd* top = GetTopLevelParent()) top->UpdateWindow();
    FlushPaints();
  }
  if (!::IsWindow(window)) return;
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW |
                     SWP_NOOWNERZORDER);
  RepaintNow(this);
}

// ---- The record ----

TearOff::TEAROFFNOTIFICATON(CExtPopupMenuWnd* menu, const POINT* start)
    : CExtHookSink(false), m_pPopup(menu) {
  if (menu != nullptr) m_hWndMenu = menu->GetSafeHwnd();
  if (start != nullptr) m_ptStart = *start;
  m_rcTearOffZone = RECT{m_ptStart.x, m_ptStart.y, m_ptStart.x, m_ptStart.y};
  ::InflateRect(&m_rcTearOffZone, m_nThresholdX, m_nThresholdY);
  ::SetRectEmpty(&m_rcCustomFloat);
}

TearOff::~TEAROFFNOTIFICATON() {
  DetachFromAllWindows();
  if (g_pTearOff == this) g_pTearOff = nullptr;
}

bool TearOff::Notify() {
  HWND owner = m_pPopup != nullptr ? m_pPopup->m_hWndCmdReceiver : nullptr;
  if (!Alive(owner)) return false;
  ::SendMessageW(owner, CExtPopupMenuWnd::g_nMsgTearOff, reinterpret_cast<WPARAM>(this), 0);
  return true;
}

bool TearOff::Run() {
  // - 2.
  if (m_pPopup == nullptr || !Alive(m_pPopup->m_hWndCmdReceiver)) return false;
  m_nStage = kStageCreate;
  Notify();
  if (!Alive(m_hWndCapture) || Has(kCancelled)) return false;
  auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(m_hWndCapture));
  m_pBar = bar != nullptr && bar->m_pDockSite != nullptr ? bar : nullptr;
  return DragLoop();
}

void TearOff::AttachHooked(HWND window) {
  m_hWndHooked = window;
  if (Alive(window)) SetWindowAttachment(window, false, false);
}

bool TearOff::DragLoop() {
  g_pTearOff = this;
  Set(kReshowing, false);
  m_nStage = kStageDragging;
  if (m_hWndHooked == nullptr) {
    if (m_pBar == nullptr) {
      m_hWndHooked = m_hWndCapture;
    } else if (m_pBar->IsFloating()) {
      CFrameWnd* frame = BarFrame(m_pBar);
      m_hWndHooked = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    }
  }
  // Also a window the owner named at stage 0.
  AttachHooked(m_hWndHooked);
  while (!Has(kEnded) && !Has(kCancelled)) {
    if (!Alive(m_hWndMenu)) break;
    if (!Alive(m_hWndCapture)) {
      Set(kCancelled, true);
      Set(kEnded, false);
      break;
    }
    // Sleeps until input comes instead of spinning: every step is driven by a message.
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    CExtPopupMenuWnd::DrainMessageQueue(false);
    DragStep();
    FlushPaints();
  }
  ::ReleaseCapture();
  DetachFromAllWindows();
  // - 6. The drag stops being active before the menus close: closing is refused while it runs.
  const bool menuAlive = Alive(m_hWndMenu);
  if (menuAlive) {
    m_nStage = kStageFinished;
    Notify();
  }
  if (g_pTearOff == this) g_pTearOff = nullptr;
  if (menuAlive && Alive(m_hWndMenu) && !::IsWindowVisible(m_hWndMenu)) {
    CExtToolControlBar::BroadcastBarHook();
    CExtPopupMenuWnd::DismissTrackedMenus();
    if (CExtToolControlBar::g_bMenuTracking) CExtToolControlBar::CloseAllButtonMenus();
  }
  return Has(kEnded);
}

bool TearOff::IsInTearOffZone(const POINT* screen) {
  if (screen == nullptr) return false;
  if (::PtInRect(&m_rcTearOffZone, *screen)) return true;
  if (!Alive(m_hWndMenu) || m_pPopup == nullptr) return false;
  RECT strip{};
  if (!m_pPopup->GetItemRect(CExtPopupMenuWnd::kAreaTearOff, &strip, true) || ::IsRectEmpty(&strip)) return false;
  strip = extpopup::ToScreen(m_hWndMenu, strip);
  ::InflateRect(&strip, 0, kStripSlack);
  return ::PtInRect(&strip, *screen) != FALSE;
}

void TearOff::DragStep() {
  if (Has(kEnded) || !Alive(m_hWndCapture) || !Alive(m_hWndMenu)) return;
  if (CWnd::FromHandlePermanent(m_hWndMenu) != m_pPopup) return;
  m_nStage = kStageDragging;
  Notify();
  // The owner may have destroyed the bar meanwhile: its window is tested before the object.
  POINT cursor{};
  const bool barAlive = Alive(m_hWndCapture) && m_pBar != nullptr && Alive(m_pBar->GetSafeHwnd());
  CFrameWnd* site = barAlive ? m_pBar->m_pDockSite : nullptr;
  if (!barAlive || site == nullptr || !Alive(site->GetSafeHwnd()) || !::GetCursorPos(&cursor)) {
    Set(kCancelled, true);
    return;
  }
  if (IsInTearOffZone(&cursor)) {
    // Back on the strip: the menu returns and the bar goes.
    if (!::IsWindowVisible(m_hWndMenu)) ShowMenuAgain();
    HWND shadow = Alive(m_hWndMenu) ? m_pPopup->m_shadowWindow.GetSafeHwnd() : nullptr;
    if (Alive(shadow) && !::IsWindowVisible(shadow)) ::ShowWindow(shadow, SW_SHOWNOACTIVATE);
  } else {
    // Away from the strip: the bar floats at the cursor and the menu hides.
    if (!Has(kTornOff)) {
      Set(kTornOff, true);
      if (m_pBar->IsVisible()) {
        site->ShowControlBar(m_pBar, FALSE, FALSE);
        FlushPaints();
        bool refresh = true;
        if (m_pBar->IsFloating()) {
          RECT frame{};
          if (CFrameWnd* floating = BarFrame(m_pBar)) floating->GetWindowRect(&frame);
          refresh = m_pPopup->IsRectOverChain(frame, true);
        }
        if (refresh) m_pPopup->ReshowWithShadows();
      }
    }
    if (!Alive(m_hWndMenu)) return;
    for (CExtPopupMenuWnd* menu = m_pPopup; menu != nullptr; menu = menu->ParentMenu()) {
      HWND shadow = menu->m_shadowWindow.GetSafeHwnd();
      if (Alive(menu->GetSafeHwnd()) && menu->IsWindowVisible() && Alive(shadow))
        ::SetWindowPos(shadow, menu->GetSafeHwnd(), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    ::ShowWindow(m_hWndMenu, SW_HIDE);
    if (Alive(m_pPopup->m_shadowWindow.GetSafeHwnd())) m_pPopup->m_shadowWindow.ShowWindow(SW_HIDE);
    FloatBarAt(cursor);
  }
  if (Alive(m_hWndCapture) && ::GetCapture() != m_hWndCapture) ::SetCapture(m_hWndCapture);
}

void TearOff::ShowMenuAgain() {
  CFrameWnd* site = m_pBar->m_pDockSite;
  if (m_pBar->IsVisible()) site->ShowControlBar(m_pBar, FALSE, FALSE);
  Set(kReshowing, true);
  FlushPaints();
  ::SetWindowPos(m_hWndMenu, nullptr, 0, 0, 0, 0, kShowAgain);
  for (CExtPopupMenuWnd* parent = m_pPopup->ParentMenu(); parent != nullptr; parent = parent->ParentMenu()) {
    if (!Alive(parent->GetSafeHwnd())) continue;
    parent->m_shadowBody.DropRenderedIfComplete();
    parent->m_shadowJoined.DropRenderedIfComplete();
    RepaintNow(parent);
  }
  RepaintNow(m_pPopup);
  Set(kReshowing, false);
}

void TearOff::FloatBarAt(POINT cursor) {
  const POINT wanted{cursor.x - kFloatOffsetX, cursor.y - kFloatOffsetY};
  CFrameWnd* frame = BarFrame(m_pBar);
  RECT now{};
  if (frame != nullptr) frame->GetWindowRect(&now);
  if (frame == nullptr || !m_pBar->IsFloating() || now.left != wanted.x || now.top != wanted.y)
    m_pBar->FloatAt(wanted.x, wanted.y, 0x2000);
  if (!Alive(m_pBar->GetSafeHwnd())) return;
  if (m_hWndHooked == nullptr) {
    CFrameWnd* floating = BarFrame(m_pBar);
    AttachHooked(floating != nullptr ? floating->GetSafeHwnd() : nullptr);
  }
  if (!m_pBar->IsVisible()) m_pBar->m_pDockSite->ShowControlBar(m_pBar, TRUE, FALSE);
  RECT bar{};
  m_pBar->GetWindowRect(&bar);
  for (CExtPopupMenuWnd* menu = m_pPopup; menu != nullptr; menu = menu->ParentMenu())
    if (Alive(menu->GetSafeHwnd()) && menu->IsWindowVisible() && menu->IsRectOverChain(bar, false)) RepaintNow(menu);
}

// ---- Fed by the hooks ----

bool TearOff::OnDragWheel(WPARAM, LPARAM) { return IsActive(); }

bool TearOff::OnDragMouseMove(POINT) {
  if (!IsActive()) return false;
  DragStep();
  return true;
}

void TearOff::EndHere() {
  DragStep();
  Set(kEnded, true);
  if (Alive(m_hWndMenu)) ::PostMessageW(m_hWndMenu, WM_CANCELMODE, 0, 0);
}

bool TearOff::OnDragButton(UINT message, POINT) {
  if (!IsActive()) return false;
  switch (message) {
    case WM_NCLBUTTONUP: case WM_NCRBUTTONUP: case WM_NCMBUTTONUP:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
      EndHere();
      break;
    default:
      break;
  }
  return true;
}

bool TearOff::OnDragKey(UINT, UINT, UINT) {
  if (!IsActive()) return false;
  EndHere();
  return true;
}

// ---- The hooked frame ----

bool TearOff::FilterMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam) {
  if (!Alive(m_hWndHooked) || !Alive(m_hWndMenu)) return CExtHookSink::FilterMessage(result, hWnd, message, wParam, lParam);
  Set(kReshowing, false);
  bool special = false;
  if (message == WM_SIZE || message == WM_WINDOWPOSCHANGED) {
    special = m_pBar == nullptr && ::IsWindowVisible(m_hWndHooked);
  } else if (message == WM_SHOWWINDOW) {
    if (!wParam) Set(kReshowing, true);
    special = true;
  } else if (message == CExtPopupMenuWnd::g_nMsgCustomFloatPos && reinterpret_cast<HWND>(wParam) == m_hWndHooked) {
    if (lParam != 0) m_rcCustomFloat = *reinterpret_cast<const RECT*>(lParam);
    special = true;
  }
  if (!special) return CExtHookSink::FilterMessage(result, hWnd, message, wParam, lParam);
  // The frame handles the message first; then the menus over it repaint their painted shadows.
  result = CallOriginalWithParams(wParam, lParam);
  for (CExtPopupMenuWnd* menu = m_pPopup; menu != nullptr; menu = menu->ParentMenu())
    if (Alive(menu->GetSafeHwnd()) && menu->HasShadow()) menu->InvalidateRect(nullptr, TRUE);
  ::SetRectEmpty(&m_rcCustomFloat);
  FlushPaints();
  return true;
}
