// A bar button's looks: its command's text and icon, its size, the drop-down strip, the child
// window's place, painting through the push-button request, and the animation's snapshots.
#include <algorithm>

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/richcontent/rich_draw_text.h"
#include "toolkit/richcontent/rich_layout.h"

namespace {
// Space around the drop-down arrow glyph in its strip.
constexpr int kDropDownArrowPadding = 6;
// A separator's thickness along the bar.
constexpr int kSeparatorExtent = 6;
// What a menu-bar title adds along the bar.
constexpr int kMenuBarTitleExtra = 10;
}  // namespace

// ---- command, text and icon ----

LPCTSTR CExtBarButton::ProfileName() const {
  // Until the bar has a window there is no profile name, and so neither a command nor an icon:
  // GetText returns an empty string and GetIcon returns null.
  if (m_ownerBar == nullptr || m_ownerBar->GetSafeHwnd() == nullptr) return nullptr;
  CExtCmdManager* manager = g_CommandManagerHolder.operator->();
  return manager != nullptr ? manager->LookupWindowProfileName(m_ownerBar->GetSafeHwnd()) : nullptr;
}

// The command is looked up anew on each call, so text and size follow whatever the manager holds
// for the current id. Callers must be ready for null.
CExtCmdItem* CExtBarButton::CommandItem() const {
  LPCTSTR profile = ProfileName();
  if (profile == nullptr) return nullptr;
  return g_CommandManagerHolder->FindCommand(profile, m_currentCmdId);
}

// The caption is the tool bar text up to its first tab, so "Open\tCtrl+O" gives "Open". A
// separator or an unknown command gives an empty string, which CalculateLayout takes as no caption
// part, without even its margins.
CString CExtBarButton::GetText() const {
  if (IsSeparator()) return CString();
  CExtCmdItem* item = CommandItem();
  if (item == nullptr) return CString();
  CString text = item->m_strToolBarText;
  const int tab = text.Find(L'\t');
  if (tab >= 0) text = text.Left(tab);
  return text;
}

CExtCmdIcon* CExtBarButton::GetIcon() const {
  // The signed cast turns away zero and ids with the top bit set, such as -66 held as an unsigned
  // number, before any lookup is made.
  if (static_cast<int>(m_currentCmdId) <= 0) return nullptr;
  LPCTSTR profile = ProfileName();
  if (profile == nullptr) return nullptr;
  return g_CommandManagerHolder->FindCommandIcon(profile, m_currentCmdId);
}

bool CExtBarButton::PaintQueryShowsIcon() {
  const CExtCmdIcon* icon = GetIcon();
  return icon != nullptr && !icon->IsBlank();
}

CWnd* CExtBarButton::GetCmdTargetWindow() const {
  return m_ownerBar != nullptr ? m_ownerBar->CmdTargetWindow() : nullptr;
}

// ---- menu queries ----

bool CExtBarButton::IsAbleToTrackMenu(bool) const {
  // The chevron is recognised by its class because it builds its menu only when it is opened, so
  // m_menu can't speak for it.
  return m_menu != nullptr || extpaint::IsSourceKindOf(this, "CExtBarContentExpandButton");
}

// The condition matches the one by which CalculateLayout reserves the strip, so space and arrow go
// together. Titles of a menu bar open menus but have no arrow. The argument must be false here:
// the colour button's override answers true only for that.
bool CExtBarButton::HasDropDownArrow(bool) const {
  return m_ownerBar != nullptr && IsAbleToTrackMenu(false) && !m_ownerBar->IsMenuBar();
}

// ---- geometry ----

bool CExtBarButton::IsHorizontalLayout() const {
  // A button without a bar counts as horizontal. Otherwise the bar's style and settings are asked
  // first, and the button's own wish decides only when the bar runs vertically.
  if (m_ownerBar == nullptr) return true;
  if (m_ownerBar->GetBarStyle() & CBRS_ORIENT_HORZ) return true;
  if (m_ownerBar->IsAlwaysHorizontal()) return true;
  return KeepsHorizontalLayout();
}

// The strip's extent runs along the bar: the width of the down arrow in a horizontal layout, the
// height of the right arrow in a vertical one. A glyph 5 pixels long gives 5 + 6 = 11.
int CExtBarButton::DropDownStripWidth(bool horizontal) {
  return (horizontal ? g_GlyphDropArrow.GetSize().cx : g_GlyphDropArrowRight.GetSize().cy) + kDropDownArrowPadding;
}

// The strip is cut from the far end of m_rect and spans the button's full breadth. The button
// isn't asked whether it has a menu, so callers must know that the strip applies.
CRect CExtBarButton::GetDropDownRect() const {
  CRect rect(m_rect);
  const bool horizontal =
      KeepsHorizontalLayout() || m_ownerBar == nullptr || !m_ownerBar->IsDockedVertically();
  if (!horizontal) {
    rect.top = rect.bottom - DropDownStripWidth(false);
    return rect;
  }
  const int width = DropDownStripWidth(true);
  bool rtl = false;
  if (m_ownerBar != nullptr && m_ownerBar->GetSafeHwnd() != nullptr) {
    rtl = (m_ownerBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // A bar that isn't docked may sit in a mirrored parent without having the style itself, so the
    // parent is asked too.
    if (!rtl && m_ownerBar->m_pDockBar == nullptr) {
      CWnd* parent = m_ownerBar->GetParent();
      rtl = parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    }
  }
  // With a width of 11, a button from 0 to 40 has its strip at 0..11 when mirrored and at 29..40
  // otherwise.
  if (rtl) rect.right = rect.left + width;
  else rect.left = rect.right - width;
  return rect;
}

// This is what remains of the button beside the strip. The strip's side is read from the edge that
// differs, so the orientation and mirroring rules stay in GetDropDownRect alone. A strip as large
// as the button or larger matches no case, and the whole rectangle is returned.
CRect CExtBarButton::GetMainPartRect() const {
  CRect rect(m_rect);
  if (!m_separatedDropDown) return rect;
  const CRect drop = GetDropDownRect();
  if (drop.top > rect.top) rect.bottom = drop.top;
  else if (drop.left > rect.left) rect.right = drop.left;
  else if (drop.right < rect.right) rect.left = drop.right;
  return rect;
}

// Only the window's existence and the orientation count here, not whether the button is visible.
// CalculateLayout and Paint both rely on this answer: a child that gives the size also takes the
// place of the button's face.
bool CExtBarButton::ChildShownInLayout() const {
  if (m_childWindow == nullptr || m_childWindow->GetSafeHwnd() == nullptr) return false;
  return !(m_verticalLayout && !m_childShownInVerticalBar);
}

// Brings the child window in line with the button: place first, then visibility, enabled state and
// check mark. The child keeps its own size; only its position comes from m_rect.
void CExtBarButton::SyncChildWindow() {
  if (!CanRedraw() || m_childWindow == nullptr || m_childWindow->GetSafeHwnd() == nullptr) return;
  const bool show = IsVisible() && !(m_verticalLayout && !m_childShownInVerticalBar) && !(m_style & TBBS_HIDDEN);
  if (show) {
    CRect current;
    // The position is converted to the bar's client coordinates, the ones m_rect uses, so that it
    // can be compared with the target below.
    m_childWindow->GetWindowRect(&current);
    m_ownerBar->ScreenToClient(&current);
    CRect target(CPoint(m_rect.left, m_rect.top), current.Size());
    const int buttonWidth = m_rect.right - m_rect.left, buttonHeight = m_rect.bottom - m_rect.top;
    // The child is centred across the bar and starts at the button's edge along it. In a vertical
    // bar, a child 20 wide in a button 30 wide moves right by 5.
    if (m_verticalLayout) target.OffsetRect((buttonWidth - target.Width()) / 2, 0);
    else target.OffsetRect(0, (buttonHeight - target.Height()) / 2);
    // A child already in place isn't moved again, so repeated calls cost no window positioning.
    if (target != current)
      m_childWindow->SetWindowPos(nullptr, target.left, target.top, target.Width(), target.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  m_childWindow->ShowWindow(show ? SW_SHOW : SW_HIDE);
  m_childWindow->EnableWindow(IsDisabled() ? FALSE : TRUE);
  // Check values are 1 for checked, 2 for indeterminate and 0 for unchecked; pressed wins when
  // both states are set.
  if (m_childWindow->IsKindOf(RUNTIME_CLASS(CButton)))
    m_childWindow->SendMessage(BM_SETCHECK, IsPressed() ? 1 : (IsIndeterminate() ? 2 : 0));
}

// ---- size ----

SIZE CExtBarButton::CalculateLayout(CDC& dc, SIZE proposed, bool horizontal) {
  // This must come first, since the margins, font, caption angle and strip below all follow the
  // flag.
  if (KeepsHorizontalLayout()) horizontal = true;
  // A child window shown in this layout gives the size.
  if (ChildShownInLayout()) {
    CRect window;
    m_childWindow->GetWindowRect(&window);
    // The child's width is taken as it is, while its height is raised to the proposed one: a child
    // of 120 by 22 with 24 proposed gives 120 by 24.
    m_layoutSize = CSize(window.Width(), std::max<int>(window.Height(), proposed.cy));
    return m_layoutSize;
  }
  m_layoutSize = proposed;
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  // A separator skips the icon, caption and border steps but still passes through the additions at
  // the end.
  if (IsSeparator()) {
    // A separator is a thin strip across the bar.
    (horizontal ? m_layoutSize.cx : m_layoutSize.cy) = kSeparatorExtent;
  } else {
    // Without a command the proposed size stands.
    if (CommandItem() == nullptr) return m_layoutSize;
    // The icon part with its margins.
    CSize iconPart(0, 0);
    CExtCmdIcon* icon = GetIcon();
    // A blank icon adds nothing, not even its margins.
    if (icon != nullptr && !icon->IsBlank()) {
      iconPart = icon->GetPixelSize();
      // The doubling matches the scaled copy made in Paint, so 16 by 16 becomes 32 by 32. The
      // margins added afterwards are not doubled.
      if (UsesLargeIcons()) iconPart = CSize(iconPart.cx * 2, iconPart.cy * 2);
      // The icon stands upright in either bar, so its margins keep their sides.
      const CRect m = GetIconMargins(horizontal);
      iconPart.cx += m.left + m.right;
      iconPart.cy += m.top + m.bottom;
    }
    // The caption part, measured in the bar's button font.
    const CString text = GetText();
    CSize textPart(0, 0);
    if (!text.IsEmpty()) {
      HFONT font = m_ownerBar != nullptr ? m_ownerBar->GetBarFont(!horizontal, true, this) : nullptr;
      // The theme's normal font stands in when the bar gives none. With neither, the font already
      // selected in the device context does the measuring.
      if (font == nullptr && pm != nullptr) font = static_cast<HFONT>(pm->m_FontNormal.GetSafeHandle());
      HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
      CRect measured(0, 0, 0, 0);
      UINT flags = DT_CALCRECT | DT_SINGLELINE;
      // A negative limit means a single line of any length. Zero or more wraps the caption, and
      // the limit must be set as the rectangle's right edge because the calculation breaks words
      // at that width.
      const int maxWidth = GetMaxTextWidth(horizontal);
      if (maxWidth >= 0) {
        flags = DT_CALCRECT | DT_WORDBREAK;
        measured.right = maxWidth;
      }
      DrawRichText(kRichTextDetect, horizontal ? 0 : 90, dc.GetSafeHdc(), text, text.GetLength(), &measured, flags, 0,
                   nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
      if (oldFont != nullptr) ::SelectObject(dc.GetSafeHdc(), oldFont);
      const CRect m = GetTextMargins(horizontal);
      textPart = measured.Size();
      // In a vertical bar the caption is turned by 90 degrees, so its margins turn with it: left
      // and right margins of 3 and top and bottom margins of 1 add 2 to the width and 6 to the
      // height.
      textPart.cx += horizontal ? m.left + m.right : m.top + m.bottom;
      textPart.cy += horizontal ? m.top + m.bottom : m.left + m.right;
    }
    // Icon and caption combined by the icon alignment.
    CSize content = iconPart;
    if (!text.IsEmpty()) {
      // The two bit fields of the alignment decide how the parts combine. In a horizontal bar 0x08
      // sets them side by side, so an icon of 16 by 16 and a caption of 40 by 13 need 56 by 16.
      // With 0x05 they are stacked and need 40 by 29. With 0x09, centred both ways, they add no
      // size.
      const int align = GetIconAlign(horizontal);
      const bool notCentredAcross = (align & 0x03) != 1;
      const bool notCentredDown = (align & 0x1C) != 8;
      const bool sideBySide = horizontal ? notCentredAcross : (!notCentredAcross && notCentredDown);
      const bool stacked = horizontal ? (!notCentredAcross && notCentredDown) : notCentredAcross;
      if (sideBySide) content = CSize(iconPart.cx + textPart.cx, std::max(iconPart.cy, textPart.cy));
      else if (stacked) content = CSize(std::max(iconPart.cx, textPart.cx), iconPart.cy + textPart.cy);
      else content = CSize(0, 0);
    }
    if (m_ownerBar != nullptr && m_ownerBar->IsMenuBar()) (horizontal ? content.cx : content.cy) += kMenuBarTitleExtra;
    // Borders; the proposed size is the least.
    const CRect borders = GetBorderSizes(horizontal);
    content.cx += borders.left + borders.right;
    content.cy += borders.top + borders.bottom;
    m_layoutSize.cx = std::max<int>(m_layoutSize.cx, content.cx);
    m_layoutSize.cy = std::max<int>(m_layoutSize.cy, content.cy);
    // The theme adjusts the size after the proposed minimum has been applied and before the strip
    // is added, so it sees the button without its drop-down part.
    if (pm != nullptr) pm->AdjustToolButtonSize(this, m_layoutSize);
  }
  // The drop-down strip and the theme's extra.
  if (IsAbleToTrackMenu(false) && m_ownerBar != nullptr && !m_ownerBar->IsMenuBar()) {
    // The strip lengthens the button only along the bar, where GetDropDownRect later cuts it off
    // again.
    if (horizontal) m_layoutSize.cx += DropDownStripWidth(true);
    else m_layoutSize.cy += DropDownStripWidth(false);
  }
  if (pm != nullptr) {
    // The extra is added along the bar but is only a minimum across it: 4 by 30 on a horizontal
    // button of 50 by 24 gives 54 by 30.
    const SIZE extra = pm->MeasureToolButtonExtra(this, horizontal);
    if (horizontal) {
      m_layoutSize.cx += extra.cx;
      m_layoutSize.cy = std::max(m_layoutSize.cy, extra.cy);
    } else {
      m_layoutSize.cx = std::max(m_layoutSize.cx, extra.cx);
      m_layoutSize.cy += extra.cy;
    }
  }
  return m_layoutSize;
}

// ---- painting ----

bool CExtBarButton::IsPaintable(CDC& dc) const {
  return IsVisible() && !(m_style & TBBS_HIDDEN) && dc.RectVisible(&m_rect);
}

// The outermost parent is painted first, so nearer ones land on top. Each is painted without its
// own parents and children, or the chain would be walked again for each link.
void CExtBarButton::PaintParentChain(CDC& dc) {
  CArray<CExtBarButton*, CExtBarButton*> chain;
  for (CExtBarButton* parent = m_parentButton; parent != nullptr; parent = parent->GetParentButton())
    chain.InsertAt(0, parent);
  for (INT_PTR i = 0; i < chain.GetSize(); ++i) chain[i]->Paint(dc, false, false, false);
}

// Children are painted without their parents, which would lead back here. A true flag stops after
// one level; a false one lets each child paint its own children, and so on down the tree.
void CExtBarButton::PaintChildren(CDC& dc, bool flag) {
  for (int i = 0; i < ChildCount(); ++i) {
    CExtBarButton* child = ChildAt(i);
    if (child != nullptr && child->IsVisible() && !(child->GetStyle() & TBBS_HIDDEN))
      child->Paint(dc, false, !flag, false);
  }
}

COLORREF CExtBarButton::GetIconBackgroundColor(CDC&) {
  return m_ownerBar != nullptr ? m_ownerBar->QueryButtonColor(this) : static_cast<COLORREF>(-1);
}

void CExtBarButton::Paint(CDC& dc, bool paintParents, bool paintChildren, bool childFlag) {
  // Only what shows; a running animation frame replaces the face.
  if (m_ownerBar == nullptr || m_ownerBar->GetSafeHwnd() == nullptr || !IsPaintable(dc)) return;
  // The early return doesn't lose the children, because DrawAnimationFrame paints them itself.
  if (DrawAnimationFrame(dc)) return;
  if (paintParents) PaintParentChain(dc);
  // The child window covers the face, so nothing more is drawn here; the parents have already been
  // painted by now.
  if (ChildShownInLayout()) return;
  if (::IsRectEmpty(&m_rect)) return;
  // The state.
  const bool customize = m_ownerBar->IsInCustomizationMode();
  // While the bar is being customized, a button looks enabled and neither pushed, indeterminate
  // nor hot, whatever its command's state.
  const bool pushed = IsPressed() && !customize;
  const bool enabled = !IsDisabled() || customize;
  const bool indeterminate = IsIndeterminate() && !customize;
  bool hover = false;
  if (!customize && !CExtToolControlBar::g_bMenuTracking && !CExtPopupMenuWnd::AnyMenuTracked())
    hover = m_hover ? true : (m_menuOpenMark != 0);
  // Text and icon; large icons get a scaled copy.
  const CString text = GetText();
  CExtCmdIcon* icon = GetIcon();
  // Declared at function level because icon may point to it until the theme has drawn the request.
  CExtCmdIcon scaled;
  if (icon != nullptr && UsesLargeIcons() && !icon->IsBlank()) {
    const CSize size = icon->GetPixelSize();
    if (scaled.AssignScaled(*icon, CSize(size.cx * 2, size.cy * 2))) icon = &scaled;
  }
  // The push-button request.
  const bool dropDown = HasDropDownArrow(false);
  const bool horizontal = IsHorizontalLayout();
  HFONT font = m_ownerBar->GetBarFont(!horizontal, false, this);
  CExtPaintManager::PushButtonPaintRequest request(this, horizontal, m_rect, text, icon, true, hover, pushed,
                                                   indeterminate, enabled, m_drawBorder != 0, false, false, 0, font,
                                                   dropDown, 0, !(enabled && (hover || pushed)));
  request.m_borderSizes = GetBorderSizes(horizontal);
  request.m_textAlign = GetTextAlign(horizontal);
  request.m_iconAlign = GetIconAlign(horizontal);
  request.m_iconMargins = GetIconMargins(horizontal);
  request.m_textMargins = GetTextMargins(horizontal);
  // This is the same test as in CalculateLayout, so a caption is drawn wrapped exactly when it was
  // measured wrapped.
  request.m_multiLine = GetMaxTextWidth(horizontal) >= 0 ? 1 : 0;
  if (m_separatedDropDown) {
    request.m_separatedDropDown = 1;
    // The two parts light up separately: the strip counts as pushed only when the button is
    // pressed while its drop-down part is the hot one.
    request.m_dropDownTracked = m_dropDownPartHot;
    request.m_pushedDropDown = (m_dropDownPartHot && pushed && !customize) ? 1 : 0;
  }
  request.m_clrIconBackground = GetIconBackgroundColor(dc);
  request.m_checked = (m_style & TBBS_CHECKED) ? 1 : 0;
  // While its menu is up, the menu draws the open button joined to itself.
  if (CExtToolControlBar::g_bMenuTracking && m_ownerBar->FindButtonIndex(this) == m_ownerBar->GetMenuOpenIndex()) {
    CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu();
    if (root != nullptr && root->GetSafeHwnd() != nullptr && root->m_pfnTrackedArea != nullptr &&
        root->IsWindowVisible()) {
      // Only the state marks and the border are cleared; the caption, icon and arrow stay in the
      // request, which is still drawn.
      request.m_hover = request.m_pushed = request.m_checked = request.m_drawBorder = 0;
      request.m_pushedDropDown = request.m_dropDownTracked = 0;
      request.m_transparentBackground = 1;
    }
  }
  // Drawn by the theme.
  if (CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager()) pm->DrawCommandButton(dc, request);
  if (paintChildren) PaintChildren(dc, childFlag);
}

// ---- the animation's looks ----

void CExtBarButton::PaintAnimationTarget(CDC& dc, const RECT& rect, bool animate, int kind) {
  // The snapshot is built from the back: bar background, parents, then the button. Children are
  // left out because DrawAnimationFrame paints them over the frame.
  if (m_ownerBar != nullptr && m_ownerBar->GetSafeHwnd() != nullptr) {
    m_ownerBar->PaintBarBackground(dc);
    Paint(dc, true, false, false);
  }
  CExtAnimationClient::PaintAnimationTarget(dc, rect, animate, kind);
}

bool CExtBarButton::DrawAnimationFrame(CDC& dc) {
  // The bar becomes the animation site at the first paint, unless another site was set before.
  if (GetAnimationSite() == nullptr && m_ownerBar != nullptr) SetAnimationSite(m_ownerBar);
  const bool drawn = CExtAnimationClient::DrawAnimationFrame(dc);
  PaintChildren(dc, true);
  return drawn;
}

const CExtAnimationParameters* CExtBarButton::GetAnimationParameters(int kind) {
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  return pm != nullptr ? pm->LookupAnimationParameters(kind, this, this, 0) : nullptr;
}
