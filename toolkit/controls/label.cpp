// The label: construction, setters, the text cache behind WM_SETTEXT and WM_GETTEXT, tips and
// printing.
#include "toolkit/controls/label.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/control_drawing.h"

// Handles a static control's messages so that its text, tip and picture belong to the toolkit. For
// the types the toolkit draws as text, WM_SETTEXT changes only a cached copy, and the first read
// before any set fills that copy from the system static. Painting and printing go to DrawLabel,
// which reads the stored colours, font emphasis and image at that moment. Types that the system
// paints, or whose text it keeps, are passed on to the base class by two separate tests.
IMPLEMENT_DYNCREATE(CExtLabel, CStatic)

bool CExtLabel::g_bTooltipNotify = true;

CExtLabel::CExtLabel() { RegisterBridge(true); }

CExtLabel::~CExtLabel() { UnregisterBridge(); }

void CExtLabel::RedrawLabel() { extcontrols::RedrawNow(m_hWnd); }

void CExtLabel::SetBkColor(COLORREF color) {
  m_clrBackground = color;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtLabel::SetTextColor(bool enabled, COLORREF color) {
  (enabled ? m_clrTextEnabled : m_clrTextDisabled) = color;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtLabel::SetTextMargins(const RECT& margins) {
  m_rcTextMargins = margins;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtLabel::SetFontEmphasis(bool bold, bool italic, bool underline, bool strikeOut) {
  m_bBold = bold;
  m_bItalic = italic;
  m_bUnderline = underline;
  m_bStrikeOut = strikeOut;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtLabel::SetImageMode(int mode) {
  m_nImageMode = mode;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtLabel::SetImage(const CExtBitmap& image) {
  m_bitmap = image;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtLabel::SetTooltipStyle(int style) {
  m_nTooltipStyle = style;
  extcontrols::RedrawLater(m_hWnd);
}

void CExtLabel::SetTooltipText(LPCWSTR text) {
  m_strTooltip = text != nullptr ? text : L"";
  // A tip set after subclassing needs the mouse to reach the label too.
  SyncNotifyStyle();
  extcontrols::RedrawLater(m_hWnd);
}

// Does nothing until a window is attached; PreSubclassWindow calls it again then. An empty tip
// removes SS_NOTIFY even where the window was created with it, and without that style a static
// lets the mouse through to the window behind.
void CExtLabel::SyncNotifyStyle() {
  if (!m_bTooltipNotify || m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  if (m_strTooltip.IsEmpty()) ModifyStyle(SS_NOTIFY, 0);
  else ModifyStyle(0, SS_NOTIFY);
}

bool CExtLabel::IsSystemPaintedType() const {
  const DWORD type = GetStyle() & SS_TYPEMASK;
  // Left for the toolkit are the text types 0 to 2, 11 and 12, and SS_ICON, which is 3 and is
  // drawn by DrawIcon.
  return (type >= 4 && type <= 10) || (type >= 13 && type <= 18);
}

bool CExtLabel::IsSystemTextType() const {
  const DWORD type = GetStyle() & SS_TYPEMASK;
  // Unlike the painting test this range starts at 3: an icon label is drawn by the toolkit, but
  // its text messages stay with the system.
  return (type >= 3 && type <= 10) || (type >= 13 && type <= 18);
}

void CExtLabel::PreSubclassWindow() {
  // The object may be attached to another window, whose text must be read afresh instead of served
  // from the old cache.
  m_bTextCached = false;
  CStatic::PreSubclassWindow();
  SyncNotifyStyle();
}

CExtPopupMenuTipWnd* CExtLabel::GetSharedTipWindow() {
  return m_nTooltipStyle != 0 ? g_PopupMenuSite.TipWindow() : nullptr;
}

void CExtLabel::ShowSharedTip(CExtPopupMenuTipWnd* tip, const RECT& rc) {
  if (tip == nullptr) return;
  tip->SetText(m_strTooltip);
  tip->SetShape(m_nTooltipStyle);
  tip->ShowAt(this, &rc, false);
}

LRESULT CExtLabel::OnTextMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // From here on the system static's own text is out of date, so later reads must be answered from
  // the cache. A null text is stored as an empty one.
  if (message == WM_SETTEXT) {
    // Only the cache changes, so the system static never paints the text itself.
    m_strCachedText = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    m_bTextCached = true;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
    return 1;
  }
  // On the first read the base answers the caller's message, then the text is fetched again in
  // full, because the caller's buffer may be too short. For "Settings" and a buffer of 5 the
  // caller gets "Sett" while the cache takes all 8 characters. Calling the base directly keeps
  // these reads from coming back into this method.
  if (!m_bTextCached) {
    const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
    const int length = static_cast<int>(CStatic::WindowProc(WM_GETTEXTLENGTH, 0, 0));
    CString whole;
    if (length > 0) {
      CStatic::WindowProc(WM_GETTEXT, static_cast<WPARAM>(length + 1),
                          reinterpret_cast<LPARAM>(whole.GetBuffer(length + 1)));
      whole.ReleaseBuffer();
    }
    m_strCachedText = whole;
    m_bTextCached = true;
    return result;
  }
  const int length = m_strCachedText.GetLength();
  if (message == WM_GETTEXTLENGTH) return length;
  auto* buffer = reinterpret_cast<wchar_t*>(lParam);
  // A zero size must leave here, since wParam - 1 below would wrap to a huge count. With 8 cached
  // characters and a size of 5, 4 are copied and the terminator goes to index 4, the buffer's
  // last.
  if (buffer == nullptr || wParam == 0) return 0;
  // The count copied, as the system answers: a caller that indexes its buffer by the answer
  // stays inside it when the text was cut.
  const int copied = std::min(length, static_cast<int>(std::min<WPARAM>(wParam - 1, 0x7FFFFFFF)));
  std::wmemcpy(buffer, static_cast<LPCWSTR>(m_strCachedText), static_cast<size_t>(copied));
  buffer[copied] = L'\0';
  return copied;
}

LRESULT CExtLabel::OnPrint(UINT message, WPARAM wParam, LPARAM lParam) {
  HDC hdc = reinterpret_cast<HDC>(wParam);
  {
    CDC dc;
    dc.Attach(hdc);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    DrawLabel(dc, client);
    // The DC belongs to the sender of the message, so it is detached before the wrapper is
    // destroyed.
    dc.Detach();
  }
  RECT own{};
  ::GetClientRect(m_hWnd, &own);
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&own), 2);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    RECT area{};
    // The child's origin is its window corner when it prints its frame too, otherwise its client
    // corner.
    if (lParam & PRF_NONCLIENT) {
      ::GetWindowRect(child, &area);
    } else {
      ::GetClientRect(child, &area);
      ::MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&area), 2);
    }
    // Children draw from their own origin, so the viewport is shifted by their offset: a label at
    // screen x 100 and a child at 130 give 30. The shift adds to any origin the sender set, and
    // that origin is put back after each child.
    const int dx = area.left - own.left, dy = area.top - own.top;
    POINT old{};
    ::OffsetViewportOrgEx(hdc, dx, dy, &old);
    ::SendMessageW(child, message, wParam, lParam);
    ::SetViewportOrgEx(hdc, old.x, old.y, nullptr);
  }
  return 1;
}

LRESULT CExtLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      // Leaving the switch hands the message to the system static at the end.
      if (IsSystemPaintedType()) break;
      extcontrols::PaintDirect(m_hWnd, [this](CDC& dc, const RECT& client) { DrawLabel(dc, client); });
      return 0;
    }
    case WM_ENABLE: {
      const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
      // Redrawn after the base, whose static may have painted its own enabled or disabled look.
      RedrawLabel();
      return result;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (IsSystemTextType()) break;
      return OnTextMessage(message, wParam, lParam);
    case WM_UPDATEUISTATE: return 0;
    case WM_MOUSEMOVE:
      // No tip is shown while a menu is tracked. The message goes on to the base in either case.
      if (m_nTooltipStyle != 0 && !m_strTooltip.IsEmpty() && !CExtPopupMenuWnd::AnyMenuTracked()) {
        if (CExtPopupMenuTipWnd* tip = GetSharedTipWindow()) {
          RECT window{};
          ::GetWindowRect(m_hWnd, &window);
          ShowSharedTip(tip, window);
        }
      }
      break;
    case WM_PRINT:
    case WM_PRINTCLIENT: return OnPrint(message, wParam, lParam);
    default: break;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}
