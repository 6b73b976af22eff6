// What a container answers for the bars it holds: permissions only when all of them allow,
// caption-button hooks when one of them handles them, notices and size locks passed on to each,
// and showing or hiding them all with it.
#include <vector>

#include "toolkit/docking/dock_dyn_bar.h"
#include "toolkit/docking/dyn_control_bar.h"

// Gives the other methods a fresh list of the held toolkit bars at each call, so nothing here
// keeps bar pointers between calls. Permissions and most button hooks walk that list and stop at
// the first deciding answer, then turn to the base class if the question is still open. The two
// click hooks walk window handles instead, since a click can destroy bars or the container itself.
// Showing and hiding also reaches held bars of other classes, and so collects them separately.
std::vector<CExtControlBar*> CExtDynControlBar::InnerToolkitBars() const {
  CArray<CControlBar*, CControlBar*> bars;
  CollectInnerBars(bars, true);
  std::vector<CExtControlBar*> out;
  for (INT_PTR i = 0; i < bars.GetSize(); ++i) out.push_back(static_cast<CExtControlBar*>(bars[i]));
  return out;
}

// Ends at the first refusal: with answers yes, no, yes the third bar is not asked. With no toolkit
// bars the result is true, which leaves the decision to the base.
template <class Query>
bool CExtDynControlBar::AllInnerAllow(Query query) const {
  for (CExtControlBar* bar : InnerToolkitBars())
    if (!query(bar)) return false;
  return true;
}

// Ends at the first true, and gives false with no toolkit bars. The pointers are not checked again
// during the walk, so a query that could close a bar belongs in ForEachInnerByHandle.
template <class Query>
bool CExtDynControlBar::AnyInnerAnswers(Query query) const {
  for (CExtControlBar* bar : InnerToolkitBars())
    if (query(bar)) return true;
  return false;
}

// A hook may close or move bars: each is looked up again by its window, and a button whose bar
// went is not passed on.
template <class Hook>
bool CExtDynControlBar::ForEachInnerByHandle(CExtBarNcAreaButton*& button, Hook hook) {
  std::vector<HWND> handles;
  for (CExtControlBar* bar : InnerToolkitBars()) handles.push_back(bar->m_hWnd);
  // Kept before the first hook runs, because afterwards the button may be gone and can no longer
  // be asked for its bar.
  const HWND buttonBar = button != nullptr && button->m_pBar != nullptr ? button->m_pBar->m_hWnd : nullptr;
  bool any = false;
  for (HWND handle : handles) {
    // `button` refers to the caller's own parameter, which the caller's hook captures by reference
    // too, so clearing it here changes what the remaining hooks receive.
    if (button != nullptr && !::IsWindow(buttonBar)) button = nullptr;
    auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(handle));
    // A destroyed window is no longer in the permanent map and gives null, so its bar is passed
    // over. A true answer does not end the walk: the bars after it still get the click.
    if (bar != nullptr && hook(bar)) any = true;
  }
  return any;
}

// ---- permissions ----

bool CExtDynControlBar::CanResizeRows() const {
  // The held bars can only take the permission away: even when all of them agree, the base's own
  // answer must also be true. The other permissions follow the same pattern.
  return AllInnerAllow([](CExtControlBar* bar) { return bar->CanResizeRows(); }) && CExtControlBar::CanResizeRows();
}

bool CExtDynControlBar::CanResizeInRow() const {
  return AllInnerAllow([](CExtControlBar* bar) { return bar->CanResizeInRow(); }) &&
         CExtControlBar::CanResizeInRow();
}

bool CExtDynControlBar::CanStartDragging() const {
  return AllInnerAllow([](CExtControlBar* bar) { return bar->CanStartDragging(); }) &&
         CExtControlBar::CanStartDragging();
}

bool CExtDynControlBar::CanToggleDocking() const {
  return AllInnerAllow([](CExtControlBar* bar) { return bar->CanToggleDocking(); }) &&
         CExtControlBar::CanToggleDocking();
}

bool CExtDynControlBar::CanShowMenuButton() const {
  return AllInnerAllow([](CExtControlBar* bar) { return bar->CanShowMenuButton(); }) &&
         CExtControlBar::CanShowMenuButton();
}

bool CExtDynControlBar::CanShowCloseButton(CExtControlBar* bar) const {
  // Each held bar is asked about its own close button, while the base is asked about the bar
  // passed in.
  return AllInnerAllow([](CExtControlBar* inner) { return inner->CanShowCloseButton(inner); }) &&
         CExtControlBar::CanShowCloseButton(bar);
}

// ---- caption-button hooks ----

bool CExtDynControlBar::OnNcAreaButtonQueryVisibility(bool& visible, CExtBarNcAreaButton* button) {
  // `visible` is shared by the whole chain, so the value left by the first bar that answers true
  // stands, and the base is asked only when none does.
  return AnyInnerAnswers([&](CExtControlBar* bar) { return bar->OnNcAreaButtonQueryVisibility(visible, button); }) ||
         CExtControlBar::OnNcAreaButtonQueryVisibility(visible, button);
}

bool CExtDynControlBar::OnNcAreaButtonDraw(CDC& dc, CExtBarNcAreaButton* button) {
  return AnyInnerAnswers([&](CExtControlBar* bar) { return bar->OnNcAreaButtonDraw(dc, button); }) ||
         CExtControlBar::OnNcAreaButtonDraw(dc, button);
}

bool CExtDynControlBar::OnNcAreaButtonHitTest(UINT& hit, CExtBarNcAreaButton* button, POINT point) {
  return AnyInnerAnswers([&](CExtControlBar* bar) { return bar->OnNcAreaButtonHitTest(hit, button, point); }) ||
         CExtControlBar::OnNcAreaButtonHitTest(hit, button, point);
}

bool CExtDynControlBar::OnNcAreaButtonQueryCursor(HCURSOR& cursor, CExtBarNcAreaButton* button, POINT point) {
  return AnyInnerAnswers([&](CExtControlBar* bar) { return bar->OnNcAreaButtonQueryCursor(cursor, button, point); }) ||
         CExtControlBar::OnNcAreaButtonQueryCursor(cursor, button, point);
}

bool CExtDynControlBar::OnNcAreaButtonReposition(CExtBarNcAreaButton* button, CExtBarNcAreaButton* previous) {
  return AnyInnerAnswers([&](CExtControlBar* bar) { return bar->OnNcAreaButtonReposition(button, previous); }) ||
         CExtControlBar::OnNcAreaButtonReposition(button, previous);
}

bool CExtDynControlBar::OnNcAreaButtonToolHitTest(INT_PTR& hit, CExtBarNcAreaButton* button, POINT point,
                                                  TOOLINFO* info) {
  return AnyInnerAnswers(
             [&](CExtControlBar* bar) { return bar->OnNcAreaButtonToolHitTest(hit, button, point, info); }) ||
         CExtControlBar::OnNcAreaButtonToolHitTest(hit, button, point, info);
}

bool CExtDynControlBar::OnNcAreaButtonClick(CExtBarNcAreaButton* button) {
  // Both handles are copied to locals because a hook may destroy the container and, with it, this
  // object. After the hooks no member may be touched until the window tests have passed.
  const HWND self = m_hWnd;
  CExtDockDynBar* inner = InnerDockBar();
  const HWND innerWnd = inner != nullptr ? inner->m_hWnd : nullptr;
  bool any = ForEachInnerByHandle(button, [&](CExtControlBar* bar) { return bar->OnNcAreaButtonClick(button); });
  // A click that closed the container (or emptied it) was handled.
  if (!::IsWindow(self) || innerWnd == nullptr || !::IsWindow(innerWnd)) return true;
  if (CExtControlBar::OnNcAreaButtonClick(button)) any = true;
  return any;
}

void CExtDynControlBar::OnNcAreaButtonClickDone(CExtBarNcAreaButton* button) {
  const HWND self = m_hWnd;
  CExtDockDynBar* inner = InnerDockBar();
  const HWND innerWnd = inner != nullptr ? inner->m_hWnd : nullptr;
  ForEachInnerByHandle(button, [&](CExtControlBar* bar) {
    bar->OnNcAreaButtonClickDone(button);
    // The click is already over, so no result is gathered.
    return false;
  });
  // The base runs only when the container and its nested dock bar both outlived the hooks.
  if (::IsWindow(self) && innerWnd != nullptr && ::IsWindow(innerWnd)) CExtControlBar::OnNcAreaButtonClickDone(button);
}

// ---- notices and size locks ----

void CExtDynControlBar::OnTrackingStateChanged(CExtControlBar* source, int kind, bool started, bool ended) {
  for (CExtControlBar* bar : InnerToolkitBars()) bar->OnTrackingStateChanged(source, kind, started, ended);
  CExtControlBar::OnTrackingStateChanged(source, kind, started, ended);
}

void CExtDynControlBar::OnFrameNcActivate(bool active) {
  // Goes to the held toolkit bars only; unlike OnTrackingStateChanged, it does not call the base.
  for (CExtControlBar* bar : InnerToolkitBars()) bar->OnFrameNcActivate(active);
}

bool CExtDynControlBar::IsSizeLocked() const {
  // One locked bar is enough to make the whole container count as locked, even when its own lock
  // is off.
  return CExtControlBar::IsSizeLocked() || AnyInnerAnswers([](CExtControlBar* bar) { return bar->IsSizeLocked(); });
}

void CExtDynControlBar::SetSizeLocked(bool locked) {
  CExtControlBar::SetSizeLocked(locked);
  for (CExtControlBar* bar : InnerToolkitBars()) bar->SetSizeLocked(locked);
}

void CExtDynControlBar::ShowBarOnFrame(bool show, bool delay) {
  CFrameWnd* site = GetDockSiteFrame();
  CArray<CControlBar*, CControlBar*> bars;
  // Collected without the toolkit filter, so that plain framework bars are shown and hidden as
  // well.
  CollectInnerBars(bars, false);
  for (INT_PTR i = 0; i < bars.GetSize(); ++i) {
    // Always delayed, whatever the caller asked for, so that the single layout at the end can
    // serve all the bars. A held container passes the call on to its own bars.
    if (auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bars[i])) own->ShowBarOnFrame(show, true);
    else if (site != nullptr) site->ShowControlBar(bars[i], show ? TRUE : FALSE, TRUE);
  }
  // The bars keep their sizes; the container keeps its own until its next layout.
  SetSizeLocked(false);
  // The base version is called by name because the override would lock the held bars again. With
  // two bars held, the container ends up locked and both bars unlocked; swapping these two calls
  // would leave all three unlocked.
  CExtControlBar::SetSizeLocked(true);
  if (site != nullptr) site->ShowControlBar(this, show ? TRUE : FALSE, TRUE);
  // With delay set, the layout is left to a later pass.
  if (!delay)
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout(TRUE);
}
