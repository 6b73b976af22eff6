// The skinned edit: construction, the paint-manager bridge, the colours answered to the
// reflected control-colour message and the cue text.
#include "toolkit/controls/edit.h"

#include "framework/identityclasses.h"
#include "toolkit/richcontent/rich_draw_text.h"

// Ties a standard edit window to the current paint manager for as long as the C++ object lives.
// The constructor attaches the object to the manager holder and the destructor detaches it. In
// between, the reflected colour message takes colours and a cached brush from CtlColor, and each
// paint lets the system control draw before the cue text goes on top. Both paths ask the manager
// anew, so a change of manager shows at the next paint.
IMPLEMENT_DYNCREATE(CExtEditBase, CEdit)
IMPLEMENT_DYNCREATE(CExtEdit, CExtEditBase)

BEGIN_MESSAGE_MAP(CExtEditBase, CEdit)
  ON_WM_PAINT()
  ON_WM_CONTEXTMENU()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CExtEditBase::CExtEditBase() {
  RegisterBridge(true);
  EnableToolTips(TRUE);
}

CExtEditBase::~CExtEditBase() {
  UnregisterBridge();
  if (m_brush.GetSafeHandle() != nullptr) m_brush.DeleteObject();
  if (m_wndToolTip.GetSafeHwnd() != nullptr) m_wndToolTip.DestroyWindow();
}

void CExtEditBase::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }

void CExtEditBase::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }

CExtPaintManager* CExtEditBase::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

bool CExtEditBase::IsDrawnEnabled() {
  if (m_hWnd == nullptr) return false;
  if (IsWindowEnabled()) return true;
  // An ActiveX control's container in design mode shows its edits enabled.
  auto* control = DYNAMIC_DOWNCAST(COleControl, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  return control != nullptr && !control->AmbientUserMode();
}

// Read-only and disabled edits ask with CTLCOLOR_STATIC, hence its place in the list. For other
// types the null brush leaves the answer to the parent. The edit's own colours win over the
// manager's. Only the enabled state picks the text colour, while read-only also changes the
// background.
HBRUSH CExtEditBase::CtlColor(CDC* pDC, UINT nCtlColor) {
  if (nCtlColor != CTLCOLOR_MSGBOX && nCtlColor != CTLCOLOR_EDIT && nCtlColor != CTLCOLOR_STATIC) return nullptr;
  CExtPaintManager* manager = BridgedManager();
  const bool readOnly = IsReadOnly();
  const bool enabled = IsDrawnEnabled();
  COLORREF text = AskTextColor();
  if (text == kColorNone && manager != nullptr)
    text = manager->LookupColor(enabled ? COLOR_WINDOWTEXT : 1017, this, 0);
  COLORREF back = AskBackgroundColor();
  if (back == kColorNone && manager != nullptr)
    back = manager->LookupColor((readOnly || !enabled) ? 1000 : COLOR_WINDOW, this, 0);
  if (pDC != nullptr) {
    pDC->SetBkColor(back);
    pDC->SetTextColor(text);
  }
  // The brush is rebuilt only when the colour differs from the one it was made for. The control
  // keeps ownership of the returned handle, so the caller must not delete it.
  if (back != m_clrBrush) {
    if (m_brush.GetSafeHandle() != nullptr) m_brush.DeleteObject();
    m_brush.CreateSolidBrush(back);
    m_clrBrush = back;
  }
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

void CExtEditBase::OnPaint() {
  Default();
  DrawCueText();
}

void CExtEditBase::DrawCueText() {
  if (m_strCueText.IsEmpty() || ::GetWindowTextLengthW(m_hWnd) != 0 || ::GetFocus() == m_hWnd) return;
  CExtPaintManager* manager = BridgedManager();
  if (manager == nullptr) return;
  LOGFONTW lf{};
  if (::GetObjectW(manager->m_FontNormal.GetSafeHandle(), sizeof lf, &lf) == 0) return;
  HFONT font = ::CreateFontIndirectW(&lf);
  if (font == nullptr) return;
  HDC dc = ::GetDC(m_hWnd);
  if (dc != nullptr) {
    // The saved state takes the font out of the DC again before DeleteObject, which fails on a
    // font still selected.
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, font);
    ::SetTextColor(dc, manager->LookupColor(COLOR_GRAYTEXT, this, 0));
    ::SetBkMode(dc, TRANSPARENT);
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    ::InflateRect(&rc, -3, -1);
    DrawRichTextAuto(dc, m_strCueText.GetString(), m_strCueText.GetLength(), &rc, DT_VCENTER | DT_END_ELLIPSIS, 0,
                     nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    ::RestoreDC(dc, saved);
    ::ReleaseDC(m_hWnd, dc);
  }
  ::DeleteObject(font);
}
