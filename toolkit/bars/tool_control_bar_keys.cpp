// Keyboard services of the tool bar: the next navigable button in bar order (the menu bar's
// Left and Right), the button of a mnemonic, and moving between buttons by arrow keys and Tab
// in bars that allow it.
#include <climits>

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/tool_control_bar.h"

namespace {

// Works out which button index a key leads to and leaves acting on that index to the caller.
// NextNavigableButton walks the button array in order and wraps at its ends, while an arrow key in
// NavigateByKey compares button rectangles, so it depends on a finished layout. Tab steps through
// the list that GetNavigableButtons collects. Targets found by NavigateByKey are put to
// AcceptNavigation, which can refuse them. Mnemonic lookup is separate and reads the button texts.
constexpr int kNavigationPasses = 3;

bool ShiftDown() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }

POINT CenterOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// The candidate lies entirely beyond the current rectangle in the key's direction.
bool LiesBeyond(const RECT& current, const RECT& candidate, UINT vk) {
  // Touching edges count as beyond: from a rectangle spanning 0 to 23, VK_RIGHT accepts a
  // candidate whose left is 23 and rejects one at 22.
  switch (vk) {
    case VK_LEFT: return candidate.right <= current.left;
    case VK_RIGHT: return candidate.left >= current.right;
    case VK_UP: return candidate.bottom <= current.top;
    case VK_DOWN: return candidate.top >= current.bottom;
    default: return false;
  }
}

// The candidate overlaps the current rectangle across the direction of travel.
bool OverlapsAcross(const RECT& current, const RECT& candidate, UINT vk) {
  if (vk == VK_LEFT || vk == VK_RIGHT) return candidate.top < current.bottom && candidate.bottom > current.top;
  return candidate.left < current.right && candidate.right > current.left;
}

}  // namespace

// Returns the given index itself when no other button qualifies, so -1 comes back as -1. A bar
// with a single button answers 0 without asking whether it is navigable.
int CExtToolControlBar::NextNavigableButton(int index, bool forward, bool skipDisabled) const {
  const int count = GetButtonsCount();
  if (count == 0) return -1;
  if (count == 1) return 0;
  // Adding count before subtracting keeps the remainder from going negative: with 5 buttons,
  // stepping back from 0 gives (0 + 4) % 5 = 4.
  auto step = [count, forward](int i) { return forward ? (i + 1) % count : (i + count - 1) % count; };
  // From outside the buttons the walk starts at the near end and may reach the far one.
  const bool inside = index >= 0 && index < count;
  int i = inside ? step(index) : (forward ? 0 : count - 1);
  for (int n = 0; n < count && i != index; ++n, i = step(i)) {
    CExtBarButton* button = m_buttons[i];
    if (!button->IsNavigable()) continue;
    if (skipDisabled && button->IsDisabled()) continue;
    return i;
  }
  return index;
}

// The array receives borrowed pointers in bar order; the buttons still belong to the bar.
bool CExtToolControlBar::GetNavigableButtons(CObArray& buttons) {
  buttons.RemoveAll();
  for (int i = 0; i < GetButtonsCount(); ++i)
    if (m_buttons[i]->IsNavigable()) buttons.Add(m_buttons[i]);
  return true;
}

// The result -1 means that the bar has no key navigation, that nothing is navigable or that
// AcceptNavigation refused; the unchanged current index means that the key leads nowhere from
// here.
int CExtToolControlBar::NavigateByKey(UINT vk, int current) {
  if (!(m_barFlags & (kBarNavigateAcross | kBarNavigateAlong))) return -1;
  const bool backwards = ShiftDown();
  if (vk == VK_TAB) {
    CObArray navigable;
    GetNavigableButtons(navigable);
    const int count = static_cast<int>(navigable.GetSize());
    if (count > 0) {
      int at = -1;
      for (int i = 0; i < count; ++i)
        if (navigable[i] == GetButton(current)) at = i;
      int next;
      if (at < 0) next = backwards ? count - 1 : 0;
      else next = backwards ? (at + count - 1) % count : (at + 1) % count;
      const int to = FindButtonIndex(static_cast<CExtBarButton*>(navigable[next]));
      return AcceptNavigation(vk, 0, current, to) ? to : -1;
    }
    // With nothing to tab through, Tab is treated as a horizontal arrow and must pass the
    // direction flags below.
    vk = backwards ? VK_LEFT : VK_RIGHT;
  }
  const bool across = vk == VK_LEFT || vk == VK_RIGHT;
  const bool along = vk == VK_UP || vk == VK_DOWN;
  if ((across && !(m_barFlags & kBarNavigateAcross)) || (along && !(m_barFlags & kBarNavigateAlong)) ||
      (!across && !along))
    return current;
  CExtBarButton* from = GetButton(current);
  if (from == nullptr || !from->IsNavigable()) {
    // The top-left navigable button.
    int best = -1;
    for (int i = 0; i < GetButtonsCount(); ++i) {
      CExtBarButton* button = m_buttons[i];
      if (!button->IsNavigable()) continue;
      if (best < 0) {
        best = i;
        continue;
      }
      const RECT& r = button->GetRect();
      const RECT& b = m_buttons[best]->GetRect();
      if (r.left < b.left || (r.left == b.left && r.top < b.top)) best = i;
    }
    if (best < 0) return -1;
    return AcceptNavigation(vk, 0, current, best) ? best : -1;
  }
  const RECT& origin = from->GetRect();
  const POINT centre = CenterOf(origin);
  // Pass 0 accepts only buttons that overlap the current one across the direction of travel, so
  // Right stays in its row when it can. Later passes drop that condition. The first pass with a
  // candidate ends the search, even if AcceptNavigation refuses it.
  for (int pass = 0; pass < kNavigationPasses; ++pass) {
    int best = -1;
    long long bestScore = LLONG_MAX;
    bool bestPreferred = false;
    for (int i = 0; i < GetButtonsCount(); ++i) {
      CExtBarButton* button = m_buttons[i];
      if (i == current || !button->IsNavigable() || SkipsNavigationTo(button, vk)) continue;
      const RECT& rect = button->GetRect();
      if (!LiesBeyond(origin, rect, vk)) continue;
      if (pass == 0 && !OverlapsAcross(origin, rect, vk)) continue;
      const POINT c = CenterOf(rect);
      const long long dx = c.x - centre.x, dy = c.y - centre.y;
      // Squared centre distance orders candidates like the real distance without a root: offsets
      // (30, 10) score 1000 and beat (25, 20) with 1025. On equal scores a button with the same
      // parent and class wins.
      const long long score = dx * dx + dy * dy;
      const bool preferred =
          button->GetParentButton() == from->GetParentButton() && button->GetRuntimeClass() == from->GetRuntimeClass();
      if (best < 0 || score < bestScore || (score == bestScore && preferred && !bestPreferred)) {
        best = i;
        bestScore = score;
        bestPreferred = preferred;
      }
    }
    if (best >= 0) return AcceptNavigation(vk, pass, current, best) ? best : -1;
  }
  return current;
}

// The first button in bar order with a matching mark wins. A doubled ampersand is literal text and
// is stepped over whole, so "Save && E&xit" answers to X and not to the space or E.
int CExtToolControlBar::FindButtonByMnemonic(WCHAR ch) const {
  const WCHAR wanted = static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(
      ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)))));
  for (int i = 0; i < GetButtonsCount(); ++i) {
    CExtBarButton* button = m_buttons[i];
    if (!button->IsVisible() || (button->GetStyle() & TBBS_HIDDEN) || button->IsSeparator() ||
        IsContentExpandButton(i) || extpaint::IsSourceKindOf(button, "CExtBarMdiDocButton") ||
        extpaint::IsSourceKindOf(button, "CExtBarMdiRightButton"))
      continue;
    const int id = static_cast<int>(button->GetCmdId(true));
    if (id <= 0) continue;
    const CString text = button->GetText();
    for (int k = 0; k + 1 < text.GetLength(); ++k) {
      if (text[k] != L'&') continue;
      if (text[k + 1] == L'&') {
        ++k;
        continue;
      }
      const WCHAR found = static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(
          ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(text[k + 1])))));
      if (found == wanted) return i;
    }
  }
  return -1;
}
