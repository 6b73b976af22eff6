// CExtComboBox: the border and drop-down button drawn by the paint manager, printing, and the
// hover look tracked with timer 1.
#include <cwchar>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/paint/animation_parameters.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace {

bool FocusInside(HWND combo) {
  HWND focus = ::GetFocus();
  return focus != nullptr && (focus == combo || ::IsChild(combo, focus));
}

COLORREF ThemeColor(int id, CObject* source) {
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  return pm != nullptr ? pm->LookupColor(id, source, 0) : ::GetSysColor(id);
}

}  // namespace

const CExtAnimationParameters* CExtComboBox::GetAnimationParameters(int /*kind*/) {
  return &g_AnimationParametersNone;
}

// The rectangle test alone isn't enough, because another window may cover the combo.
// WindowFromPoint must give the combo itself or one of its children.
bool CExtComboBox::IsCursorOver() const {
  if (m_hWnd == nullptr) return false;
  POINT pt{};
  ::GetCursorPos(&pt);
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  if (!::PtInRect(&window, pt)) return false;
  HWND under = ::WindowFromPoint(pt);
  return under == m_hWnd || (under != nullptr && ::IsChild(m_hWnd, under));
}

void CExtComboBox::FillSimpleBackground(CDC& dc, const RECT& client) {
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  if (pm != nullptr && pm->WantsInheritedBackground(this, 0) && pm->DrawWindowBackground(true, dc, this, 0)) return;
  dc.FillSolidRect(&client, ThemeColor(1000, this));
}

// Draws the border and button, or the frames of a simple combo's parts, into dc, or straight to
// the window when dc is null. While DrawAnimationFrame supplies the picture, it replaces the rest,
// and the recorded animation state is left as it was.
void CExtComboBox::PaintComboFrame(bool pressed, bool hover, CDC* dc) {
  if (m_hWnd == nullptr) return;
  if (dc != nullptr && DrawAnimationFrame(*dc)) return;
  CClientDC ownDC(dc == nullptr ? this : nullptr);
  CDC& target = dc != nullptr ? *dc : static_cast<CDC&>(ownDC);
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  const bool enabled = IsWindowEnabled() != FALSE;
  // The caller's value is kept aside: the dropped state is merged into pressed for drawing but
  // stays out of the state bits compared at the end.
  const bool pressedArgument = pressed;
  pressed = pressed || GetDroppedState();
  if (!enabled) pressed = hover = false;
  // A tracked menu turns the hot look off; otherwise focus inside the combo keeps it on after the
  // cursor has left.
  if (CExtPopupMenuWnd::AnyMenuTracked()) hover = false;
  else if (!IsCursorOver() && FocusInside(m_hWnd)) hover = true;
  RECT client{};
  GetClientRect(&client);
  const DWORD style = GetStyle();
  // The two low style bits hold one value, not flags: simple is 1, drop-down 2 and drop-down list
  // 3, so testing the lowest bit alone would also catch a drop-down list.
  if ((style & 0x3) == CBS_SIMPLE) {
    HWND focus = ::GetFocus();
    const bool focused = focus != nullptr &&
                         ((m_wndEditHook.m_hWnd != nullptr && focus == m_wndEditHook.m_hWnd) ||
                          (m_hWndPopupListBox != nullptr && focus == m_hWndPopupListBox));
    if (m_hWndPopupListBox != nullptr && ::IsWindow(m_hWndPopupListBox)) {
      RECT list{};
      ::GetWindowRect(m_hWndPopupListBox, &list);
      ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&list), 2);
      list.left -= 3, list.top -= 3, list.right += 3, list.bottom += 2;
      target.FillSolidRect(&list, ThemeColor(COLOR_WINDOW, this));
    }
    if (m_wndEditHook.m_hWnd != nullptr && pm != nullptr) {
      RECT edit{};
      ::GetClientRect(m_wndEditHook.m_hWnd, &edit);
      ::MapWindowPoints(m_wndEditHook.m_hWnd, m_hWnd, reinterpret_cast<POINT*>(&edit), 2);
      ::InflateRect(&edit, 3, 3);
      const bool readOnly = (m_wndEditHook.GetStyle() & ES_READONLY) != 0;
      CExtPaintManager::ControlFramePaintRequest request(&m_wndEditHook, edit, true, false, enabled, focused, readOnly);
      pm->DrawControlFrame(target, request);
    }
  } else {
    const bool buttonLeft = (GetExStyle() & WS_EX_RIGHT) != 0;
    RECT button = client;
    int width = ::GetSystemMetrics(SM_CXHTHUMB) + 2;
    // The button is held to the client width. With a thumb of 17 and a client 100 wide it spans 81
    // to 100; with a client 10 wide it fills the whole 10.
    if (width > client.right - client.left) width = client.right - client.left;
    if (buttonLeft) button.right = button.left + width;
    else button.left = button.right - width;
    COLORREF fill = AskBackgroundColor();
    // The value -1 means that no colour was given, so the theme colour for the enabled or disabled
    // state is used.
    if (fill == static_cast<COLORREF>(-1)) fill = ThemeColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE, this);
    target.FillSolidRect(&button, fill);
    // This bit is set for both drop-down kinds. When the combo is disabled, a one-pixel frame
    // around its edit is painted in the fill colour.
    if (!enabled && (style & 0x2) != 0) {
      if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) {
        // Room for five letters is enough: a longer class name is cut to five and so can't equal
        // edit.
        wchar_t name[6] = {};
        ::GetClassNameW(child, name, 6);
        if (::_wcsicmp(name, L"edit") == 0) {
          RECT edit{};
          ::GetWindowRect(child, &edit);
          ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&edit), 2);
          ::InflateRect(&edit, 1, 1);
          CBrush brush(fill);
          ::FrameRect(target.GetSafeHdc(), &edit, static_cast<HBRUSH>(brush.GetSafeHandle()));
        }
      }
    }
    if (pm != nullptr) {
      CExtPaintManager::ComboFramePaintRequest request(this, client, hover, pressed, enabled, buttonLeft);
      pm->DrawComboBoxBorder(target, request);
    }
  }
  DWORD state = 0;
  if (m_nMouseState & kLeftPressed) state |= 0x1;
  if (IsCursorOver()) state |= 0x2;
  if (FocusInside(m_hWnd)) state |= 0x4;
  if (pressedArgument) state |= 0x8;
  // A changed state takes a new picture of the combo. The first one becomes the source image, with
  // nothing to animate from; later ones start a transition. The state is recorded even if the
  // capture failed, so the next attempt comes with the next change.
  if (state != m_dwLastAnimationState) {
    CExtBitmap& captured = GetAnimationImage(true);
    if (captured.CaptureFromDC(target.GetSafeHdc(), client, false)) {
      CExtBitmap& source = GetAnimationImage(false);
      if (source.IsBlank()) source.Assign(captured, false);
      else RequestAnimationStart(this, 0);
    }
    m_dwLastAnimationState = state;
  }
}

void CExtComboBox::OnPaintCombo() {
  const DWORD frameEdges = WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
  if (GetExStyle() & frameEdges) ModifyStyleEx(frameEdges, 0, SWP_FRAMECHANGED);
  PAINTSTRUCT ps{};
  CDC* dc = BeginPaint(&ps);
  if (dc == nullptr) return;
  CExtPaintManager::ExcludeChildWindowsFromClip(dc->GetSafeHdc(), m_hWnd, nullptr, 0);
  RECT client{};
  GetClientRect(&client);
  {
    // The inner block ends the surface's life before EndPaint, while dc is still valid.
    CExtMemoryDC surface(dc, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    CDC& target = surface.GetSafeHdc() != nullptr ? static_cast<CDC&>(surface) : *dc;
    const DWORD style = GetStyle();
    const bool ownerDrawn = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    if (ownerDrawn) {
      RECT clip = client;
      // An owner-drawn item is kept out of a strip as wide as a scroll bar at the right while the
      // control paints; the clip is lifted again before the frame is drawn.
      clip.right -= ::GetSystemMetrics(SM_CXVSCROLL);
      ::IntersectClipRect(target.GetSafeHdc(), clip.left, clip.top, clip.right, clip.bottom);
    }
    CComboBox::DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(target.GetSafeHdc()), 0);
    if (ownerDrawn) ::SelectClipRgn(target.GetSafeHdc(), nullptr);
    if ((style & 0x3) == CBS_SIMPLE) FillSimpleBackground(target, client);
    PaintComboFrame(GetDroppedState() != FALSE, IsCursorOver(), &target);
  }
  EndPaint(&ps);
}

void CExtComboBox::PrintCombo(HDC hdc, LPARAM flags) {
  RECT client{};
  GetClientRect(&client);
  CDC* dc = CDC::FromHandle(hdc);
  // The base class has printed into this DC already, so the surface asks for CopyTarget, where
  // OnPaintCombo asks for FillBackground. The hover look comes from kHotPainted and not from the
  // cursor.
  CExtMemoryDC surface(dc, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::CopyTarget);
  CDC& target = surface.GetSafeHdc() != nullptr ? static_cast<CDC&>(surface) : *dc;
  if ((GetStyle() & 0x3) == CBS_SIMPLE) FillSimpleBackground(target, client);
  PaintComboFrame(GetDroppedState() != FALSE, (m_nMouseState & kHotPainted) != 0, &target);
  if (flags & PRF_CHILDREN)
    CExtPaintManager::ForwardPrintToChildren(m_hWnd, WM_PRINT, target.GetSafeHdc(), flags & ~PRF_ERASEBKGND, true);
}

// kHotPainted records that the hot look is on screen, so the frame is redrawn on changes and not
// at every tick. A press, or the loss of both cursor and focus, stops the timer; while the focus
// stays inside it keeps running.
void CExtComboBox::OnHoverTimer() {
  CClientDC dc(this);
  if (m_nMouseState & kLeftPressed) {
    KillTimer(kHoverTimerId);
    if (m_nMouseState & kHotPainted) PaintComboFrame(GetDroppedState() != FALSE, IsCursorOver(), &dc);
    m_nMouseState &= ~kHotPainted;
  } else if (IsCursorOver() || FocusInside(m_hWnd)) {
    if ((m_nMouseState & kHotPainted) == 0) {
      m_nMouseState |= kHotPainted;
      PaintComboFrame(GetDroppedState() != FALSE, true, &dc);
    }
  } else {
    KillTimer(kHoverTimerId);
    if (m_nMouseState & kHotPainted) PaintComboFrame(false, false, &dc);
    m_nMouseState &= ~kHotPainted;
  }
}

LRESULT CExtComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: OnPaintCombo(); return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
      CExtComboBoxBase::WindowProc(message, wParam, lParam);
      // No DC, nothing to print into (the frame would otherwise go to the screen).
      if (wParam != 0) PrintCombo(reinterpret_cast<HDC>(wParam), lParam);
      return 1;
    }
    case WM_SETCURSOR:
      // Windows offers WM_SETCURSOR to the parent before a child handles it, so moves over the
      // edit start the hover look too. Setting a timer with the same id restarts it instead of
      // adding a second.
      if (HIWORD(lParam) == WM_MOUSEMOVE) {
        const DWORD pos = ::GetMessagePos();
        POINT pt{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
        RECT window{};
        GetWindowRect(&window);
        if (::PtInRect(&window, pt)) {
          SetTimer(kHoverTimerId, kHoverTimerMs, nullptr);
          OnHoverTimer();
        }
      }
      break;
    case WM_TIMER:
      if (wParam == kHoverTimerId) {
        OnHoverTimer();
        return 0;
      }
      if (OnAnimationTimer(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_LBUTTONDOWN: m_nMouseState |= kLeftPressed; break;
    case WM_LBUTTONUP:
      m_nMouseState &= ~kLeftPressed;
      Invalidate();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Focus handling in the base class could destroy the window, so the handle is saved and
      // tested before use.
      const HWND self = m_hWnd;
      const LRESULT r = CExtComboBoxBase::WindowProc(message, wParam, lParam);
      if (::IsWindow(self)) ::InvalidateRect(self, nullptr, TRUE);
      return r;
    }
    default: break;
  }
  return CExtComboBoxBase::WindowProc(message, wParam, lParam);
}

BOOL CExtComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The frame is drawn pressed while the list is dropped, so closing it calls for a repaint.
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP && m_hWnd != nullptr) Invalidate();
  return CExtComboBoxBase::OnChildNotify(message, wParam, lParam, pResult);
}
