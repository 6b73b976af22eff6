/*
 * Draws two kinds of text labels as owner-drawn buttons. Each DrawItem fills its background, reads
 * the window text and draws it afresh, so a changed caption or font shows at the next drawing. The
 * styled label leaves its text layout to DrawStyledText, while the bold one derives a temporary
 * font from its own. Both swallow the left button press before the button class sees it.
 */
#include "controls/ownerdrawn_labels.h"

#include "controls/app_services.h"

BEGIN_MESSAGE_MAP(COwnerdrawedStatic, CButton)
  ON_WM_CREATE()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// Tahoma 14 is the plain font until the parent gives one.
COwnerdrawedStatic::COwnerdrawedStatic() { m_font = AppFonts()->GetFont(L"Tahoma", 14, 0, 0, 0); }

void COwnerdrawedStatic::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct == nullptr) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CString text;
  GetWindowText(text);
  CRect client;
  GetClientRect(&client);
  pDC->SetBkMode(TRANSPARENT);
  if (m_boxed) {
    CRect box = client;
    box.DeflateRect(1, 1);
    pDC->FillSolidRect(&box, ::GetSysColor(COLOR_WINDOW));
    pDC->Draw3dRect(&box, kLabelFrameColor, kLabelFrameColor);
  } else {
    pDC->FillSolidRect(&client, AppDialogBackground());
  }
  if (!text.IsEmpty()) {
    // The parent's font, or Tahoma 14 when the parent has none (never a stale wrapper).
    HFONT parentFont = nullptr;
    // The font is asked for at each drawing because the parent may have changed or deleted the
    // earlier one.
    if (CWnd* parent = GetParent()) parentFont = reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT));
    m_font = parentFont ? CFont::FromHandle(parentFont) : AppFonts()->GetFont(L"Tahoma", 14, 0, 0, 0);
    StyledTextOptions options;
    options.rightAligned = m_rightAligned != 0;
    options.centerVertically = m_centerVertically != 0;
    options.disabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    DrawStyledText(pDC, client, text, m_font, options, AppFonts());
  }
}

int COwnerdrawedStatic::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CButton::OnCreate(lpCreateStruct); }

// A null brush means the label makes no colour choice of its own; DrawItem paints the background.
HBRUSH COwnerdrawedStatic::CtlColor(CDC*, UINT) { return nullptr; }

// Erasing is left out because DrawItem fills the background itself, which avoids a flash between
// the two.
BOOL COwnerdrawedStatic::OnEraseBkgnd(CDC*) { return FALSE; }

void COwnerdrawedStatic::OnLButtonDown(UINT, CPoint) {}

BEGIN_MESSAGE_MAP(COwnerdrawedBoldText, CButton)
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void COwnerdrawedBoldText::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct == nullptr) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CRect rect;
  GetClientRect(&rect);
  pDC->FillSolidRect(&rect, AppDialogBackground());
  CString caption;
  GetWindowText(caption);
  if (caption.IsEmpty()) return;

  UINT format = DT_SINGLELINE | DT_VCENTER;
  // Centring wins when both alignment flags are set.
  if (m_centered) {
    format |= DT_CENTER;
  } else if (m_rightAlign) {
    format |= DT_RIGHT;
    rect.right -= 2;
  }
  pDC->SetTextColor((lpDrawItemStruct->itemState & ODS_DISABLED) ? kBoldTextDisabledColor : RGB(0, 0, 0));
  pDC->SetBkMode(TRANSPARENT);

  // The bold font is a copy of this control's own font with only the weight changed. Without a
  // font set, the structure stays zero and GDI picks a default face.
  HFONT own = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  LOGFONTW lf;
  ::ZeroMemory(&lf, sizeof lf);
  ::GetObjectW(own, sizeof lf, &lf);
  lf.lfWeight = FW_BOLD;
  CFont bold;
  bold.CreateFontIndirect(&lf);
  CFont* oldFont = pDC->SelectObject(&bold);
  pDC->DrawText(caption, &rect, format);
  // The old font must go back before bold is destroyed at the end of the function, since a font
  // should not be deleted while selected.
  if (oldFont) pDC->SelectObject(oldFont);
}

BOOL COwnerdrawedBoldText::OnEraseBkgnd(CDC* pDC) { return CButton::OnEraseBkgnd(pDC); }

void COwnerdrawedBoldText::OnLButtonDown(UINT, CPoint) {}
