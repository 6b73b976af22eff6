// A bar button's fields: construction and destruction, the command id, the style word and
// hover with their animation steps, visibility, the child window and the child buttons.
#include "toolkit/bars/bar_button.h"

#include "toolkit/bars/tool_control_bar.h"

// Keeps the state of one button on a tool bar and passes each change on to whatever depends on it.
// Setters store a field and then call SyncChildWindow so that a hosted window follows, while style
// and hover changes also capture a look before and after the change for the animation. The owner
// bar may be null, so the code that reaches for it checks first. Buttons form a tree, and the
// owner bar and visibility are handed down to the children.
IMPLEMENT_DYNCREATE(CExtBarButton, CObject)

namespace {
// Pressed and checked count as the same look, so going from one to the other starts no animation
// in SetStyle.
bool DownIn(DWORD style) { return (style & (TBBS_PRESSED | TBBS_CHECKED)) != 0; }
}  // namespace

CExtBarButton::CExtBarButton(CExtToolControlBar* bar, UINT cmdId, DWORD style)
    : CExtAnimationClient(bar, true, false, 0, 5, 40, nullptr),
      m_ownerBar(bar),
      m_style(style),
      m_rowBreak(0),
      m_visible(1),
      m_hover(0),
      m_childDeletesItself(0),
      m_verticalLayout(0),
      m_menuTakesFirstSubMenu(0),
      m_menuOwned(0),
      m_appendMdiWindowList(0),
      m_separatedDropDown(0),
      m_autoChangeCmdId(0),
      m_dropDownPartHot(0),
      m_keepHorizontalLayout(0),
      m_childShownInVerticalBar(0),
      m_menuOpenMark(0),
      m_drawBorder(1) {
  // Runs in the body because it edits m_style, which must already be set. The id decides the
  // separator bit: a nonzero id removes it even if the style passed in had it, and 0 adds it.
  SetCmdId(cmdId, false, false);
}

CExtBarButton::~CExtBarButton() {
  SetAnimationSite(nullptr);
  // The bar's static pointer would otherwise go on pointing at a deleted button.
  if (CExtToolControlBar::g_pTrackedButton == this) CExtToolControlBar::g_pTrackedButton = nullptr;
  if (m_menuOwned && m_menu != nullptr) ::DestroyMenu(m_menu);
  m_menu = nullptr;
  m_children.RemoveAll();
  // Destroys the hosted window. The true describes the new, null window; whether the old object is
  // deleted depends on the flag stored when it was attached.
  AttachChildWindow(nullptr, true);
}

bool CExtBarButton::CanRedraw() const {
  return m_ownerBar != nullptr && m_ownerBar->GetSafeHwnd() != nullptr && m_ownerBar->CanRedraw();
}

void CExtBarButton::SetOwnerBar(CExtToolControlBar* bar) {
  m_ownerBar = bar;
  // A slot can be null, since ReplaceChildAt accepts a null child, hence the check in these loops.
  for (int i = 0; i < ChildCount(); ++i)
    if (CExtBarButton* child = ChildAt(i)) child->SetOwnerBar(bar);
}

bool CExtBarButton::UsesLargeIcons() const {
  return !IsSeparator() && m_ownerBar != nullptr && m_ownerBar->UsesLargeIcons();
}
bool CExtBarButton::ShowsToolTips() const {
  return !IsSeparator() && m_ownerBar != nullptr && m_ownerBar->ShowsToolTips();
}
bool CExtBarButton::ShowsShortcutInTip() const {
  return !IsSeparator() && m_ownerBar != nullptr && m_ownerBar->ShowsShortcutInTips();
}

UINT CExtBarButton::SetCmdId(UINT id, bool currentOnly, bool redraw) {
  // Compared before the assignment below, which would make the two ids equal.
  const bool changed = redraw && id != m_currentCmdId;
  m_currentCmdId = id;
  // With currentOnly the basic id and the separator bit stay as they are, even when the id is 0.
  if (!currentOnly) {
    m_basicCmdId = id;
    if (id == 0) m_style |= TBBS_SEPARATOR;
    else m_style &= ~static_cast<DWORD>(TBBS_SEPARATOR);
  }
  if (changed && m_ownerBar != nullptr && m_ownerBar->GetSafeHwnd() != nullptr) {
    m_ownerBar->Invalidate(TRUE);
    if (CFrameWnd* frame = m_ownerBar->GetParentFrame()) frame->RecalcLayout();
    else m_ownerBar->RequestFrameRecalcLayout();
  }
  return id;
}

void CExtBarButton::SetSeparatedDropDown(bool on) {
  if ((m_separatedDropDown != 0) == on) return;
  m_separatedDropDown = on ? 1 : 0;
  SyncChildWindow();
}

void CExtBarButton::SetAutoChangeCmdId(bool on) {
  if ((m_autoChangeCmdId != 0) == on) return;
  m_autoChangeCmdId = on ? 1 : 0;
  SyncChildWindow();
}

bool CExtBarButton::KeepsHorizontalLayout() const {
  // The bar's setting wins: on an always horizontal bar the result is true whatever
  // SetKeepHorizontalLayout stored.
  if (m_ownerBar != nullptr && m_ownerBar->IsAlwaysHorizontal()) return true;
  return m_keepHorizontalLayout != 0;
}

void CExtBarButton::SetKeepHorizontalLayout(bool on) {
  if ((m_keepHorizontalLayout != 0) == on) return;
  m_keepHorizontalLayout = on ? 1 : 0;
  SyncChildWindow();
}

void CExtBarButton::SetShowChildInVerticalBar(bool on) {
  m_childShownInVerticalBar = on ? 1 : 0;
  SyncChildWindow();
}

void CExtBarButton::AttachChildWindow(CWnd* window, bool deletesItself) {
  if (m_childWindow != nullptr && m_childWindow != window) {
    // The field is cleared before DestroyWindow, which sends messages synchronously, so code
    // reached from there no longer finds the dying window through this button. Attaching the
    // window already held skips this block and only updates the flag.
    CWnd* old = m_childWindow;
    const bool oldDeletesItself = m_childDeletesItself != 0;
    m_childWindow = nullptr;
    if (old->GetSafeHwnd() != nullptr && ::IsWindow(old->GetSafeHwnd())) old->DestroyWindow();
    if (!oldDeletesItself) delete old;
  }
  m_childWindow = window;
  m_childDeletesItself = deletesItself ? 1 : 0;
}

// Gives the window up without destroying it; from here on the caller is responsible for it.
CWnd* CExtBarButton::DetachChildWindow() {
  CWnd* window = m_childWindow;
  m_childWindow = nullptr;
  return window;
}

// ---- style and hover ----

void CExtBarButton::SetStyle(DWORD style) {
  const DWORD old = m_style;
  const bool wasDown = DownIn(old);
  const bool isDown = DownIn(style);
  const int code = isDown ? kAnimPressDown : kAnimPressUp;
  // No animation is captured while a caller holds the client locked (it paints a still look).
  const bool animate = wasDown != isDown && !IsAnimationLocked();
  if (animate) {
    AnimationLock();
    // The look before the change has to be captured while m_style still holds the old value. An
    // image that is already there is kept, whereas SetHover clears the images first and captures
    // anew.
    if (GetAnimationImage(true).IsBlank()) BeginAnimationOnSite(false, code);
  }
  m_style = style;
  if (!(style & TBBS_PRESSED) && !m_hover) m_dropDownPartHot = 0;
  OnStateChanged();
  // Keeps the rule that a separator has id 0. The ids are lost: adding the separator bit to a
  // button with id 5 and removing it again leaves 0.
  if (style & TBBS_SEPARATOR) m_basicCmdId = m_currentCmdId = 0;
  SyncChildWindow();
  // The after-change look is captured still locked, so no running frame stands in for it.
  if (animate) {
    BeginAnimationOnSite(true, code);
    AnimationUnlock();
  }
}

// Through the virtual setter, so a class that filters styles sees these changes too.
// A bit named in both is added first, then removed.
void CExtBarButton::ModifyStyle(DWORD add, DWORD remove) { SetStyle((m_style | add) & ~remove); }

void CExtBarButton::SetHover(bool hover) {
  const bool animate = !IsAnimationLocked() && hover != (m_hover != 0);
  const int code = hover ? kAnimHoverOn : kAnimHoverOff;
  if (animate) {
    // The lock taken here is released after the second capture under the same condition, so the
    // calls stay balanced.
    AnimationLock();
    ClearAnimationImages();
    BeginAnimationOnSite(false, code);
  }
  m_hover = hover ? 1 : 0;
  OnStateChanged();
  if (animate) {
    BeginAnimationOnSite(true, code);
    AnimationUnlock();
  }
  SyncChildWindow();
}

bool CExtBarButton::GetRowBreak(int kind) const {
  // Any kind other than 0 or 1 uses the third bit, so the masks are 1, 2 and 4.
  const int bit = kind == 0 ? 0 : (kind == 1 ? 1 : 2);
  return (m_rowBreak & (1 << bit)) != 0;
}

void CExtBarButton::SetRowBreak(int kind, bool on) {
  const int bit = kind == 0 ? 0 : (kind == 1 ? 1 : 2);
  m_rowBreak = static_cast<BYTE>(on ? (m_rowBreak | (1 << bit)) : (m_rowBreak & ~(1 << bit)));
}

bool CExtBarButton::IsShownByBar() { return m_ownerBar == nullptr || m_ownerBar->IsButtonShown(this); }

void CExtBarButton::SetVisible(bool visible) {
  m_visible = visible ? 1 : 0;
  SyncChildWindow();
  // Children take over the value without keeping their own, so hiding and showing a parent makes
  // every child visible.
  for (int i = 0; i < ChildCount(); ++i)
    if (CExtBarButton* child = ChildAt(i)) child->SetVisible(visible);
}

void CExtBarButton::SetRect(const RECT& rect) {
  // Images captured for the old rectangle would not fit the new one, so a running animation ends
  // before the rectangle changes.
  if (CExtAnimationSite* site = GetAnimationSite()) site->StopAnimationTimer(this);
  ClearAnimationImages();
  SetAnimationRect(rect);
  m_rect = rect;
  if (m_childWindow != nullptr) SyncChildWindow();
}

bool CExtBarButton::CanBeDragged() const {
  // A child window object blocks dragging only once it has a real window handle.
  return !IsSeparator() && (m_childWindow == nullptr || m_childWindow->GetSafeHwnd() == nullptr);
}

void CExtBarButton::Redraw(bool updateNow) {
  if (!IsVisible() || (m_style & TBBS_HIDDEN) || m_ownerBar == nullptr || m_ownerBar->GetSafeHwnd() == nullptr)
    return;
  m_ownerBar->InvalidateButton(m_ownerBar->FindButtonIndex(this));
  if (updateNow) m_ownerBar->UpdateWindow();
}

bool CExtBarButton::IsNavigable() const {
  return IsVisible() && !(m_style & TBBS_HIDDEN) && !IsSeparator() && ChildCount() == 0;
}

int CExtBarButton::GetIconAlign(bool) const {
  // A negative stored value means not set; the default then depends on whether the button has
  // text.
  if (m_iconAlign >= 0) return m_iconAlign;
  return GetText().IsEmpty() ? 9 : 8;
}

CRect CExtBarButton::GetTextMargins(bool) const {
  const RECT& m = m_textMargins;
  // A single negative side discards all four: 4, -1, 4, 4 gives 2 on each side.
  if (m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0) return CRect(2, 2, 2, 2);
  return CRect(m);
}

CRect CExtBarButton::GetIconMargins(bool) const {
  const RECT& m = m_iconMargins;
  if (m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0) return CRect(2, 2, 2, 2);
  return CRect(m);
}

CObject* CExtBarButton::PaintQueryButtonBar() { return m_ownerBar; }

// ---- child buttons ----

bool CExtBarButton::IsAncestorOf(const CExtBarButton* other, bool directOnly) const {
  // The walk starts at the parent, so a button is not its own ancestor, and a null argument gives
  // false.
  for (const CExtBarButton* parent = other != nullptr ? other->GetParentButton() : nullptr; parent != nullptr;
       parent = parent->GetParentButton()) {
    if (parent == this) return true;
    if (directOnly) break;
  }
  return false;
}

CExtBarButton* CExtBarButton::ChildAt(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return m_children[index];
}

bool CExtBarButton::ReplaceChildAt(int index, CExtBarButton* child) {
  if (child != nullptr) child->SetParentButton(nullptr);
  // The new child's parent link has already been cleared when a bad index returns false. On
  // success the child that was in the slot is not deleted.
  if (index < 0 || index >= ChildCount()) return false;
  m_children[index] = child;
  if (child != nullptr) child->SetParentButton(this);
  return true;
}

void CExtBarButton::InsertChild(int index, CExtBarButton* child) {
  if (child == nullptr) return;
  child->SetParentButton(nullptr);
  // An index outside the range appends instead of failing.
  if (index < 0 || index > ChildCount()) index = ChildCount();
  m_children.InsertAt(index, child);
  child->SetParentButton(this);
}

int CExtBarButton::RemoveChildren(int index, int count, bool destroy) {
  const int total = ChildCount();
  if (count == 0 || index < 0 || index >= total) return 0;
  // A negative count means up to the end, and a count that is too large is cut: with 5 children,
  // index 3 and count 10 remove 2.
  if (count < 0 || index + count > total) count = total - index;
  for (int i = index; i < index + count; ++i) {
    CExtBarButton* child = m_children[i];
    if (!destroy || child == nullptr) continue;
    // The animation site must drop the child before the delete, or it would keep a pointer to
    // freed memory. Without destroy the children are only taken out of the array and live on.
    if (CExtAnimationSite* site = child->GetAnimationSite()) site->RemoveAnimationClient(child, false);
    delete child;
  }
  // Removed in one step after the loop, so the indexes stay valid while it runs.
  m_children.RemoveAt(index, count);
  return count;
}

int CExtBarButton::FindChild(const CExtBarButton* child) const {
  // Null is never found, even if a slot holds null.
  if (child == nullptr) return -1;
  for (int i = 0; i < ChildCount(); ++i)
    if (m_children[i] == child) return i;
  return -1;
}
