// Docking bars into a dock bar and taking them out: own rows for bars that want them,
// placeholders (remembered places of floating or hidden bars) searched frame-wide, emptied rows
// removed, and the bars handed back to the frame before the dock bar goes.
#include "framework/barlayout.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/paint/paint_manager.h"

namespace {

// SWP_NOCOPYBITS throws away the old client pixels, so a moved bar repaints in full instead of
// carrying over an image from its former place.
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
constexpr UINT kShowHideFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace

// The new entry goes into the array before the old one is taken out, so a bar that moves within
// this dock bar is listed twice for a moment. Removal from the old dock bar reads bar->m_pDockBar,
// which is why that member is set to this dock bar only afterwards. Without screenRect the bar
// gets a row of its own at the end.
void CExtDockBar::DockControlBarEx(CControlBar* bar, LPCRECT screenRect, bool applyRect, bool noCompact) {
  if (bar == nullptr || bar->m_hWnd == nullptr || m_hWnd == nullptr) return;
  CRect window;
  bar->GetWindowRect(&window);
  // Already docked here and already at the wanted place: the array stays untouched.
  if (bar->m_pDockBar == this && (screenRect == nullptr || window == *screenRect)) return;

  const bool hidden = PrepareBarForDock(this, bar);

  int pos;
  CRect client;
  if (screenRect != nullptr) {
    client = *screenRect;
    ScreenToClient(&client);
    // Entry 0 and the last entry are row breaks. With A wanting its own row, [null, A, null] and B
    // inserted at 2 become [null, A, B, null]; the first check adds a break and moves pos to 3:
    // [null, A, null, B, null]. If B lands in front of A, the second check puts the break between
    // them and pos stays 1.
    pos = Insert(bar, client, client.CenterPoint());
    // A bar that wants a row of its own keeps it: the new bar goes into a row apart from it.
    if (pos > 0 && extdock::WantsOwnRowEntry(m_arrBars[pos - 1])) {
      m_arrBars.InsertAt(pos, static_cast<void*>(nullptr));
      ++pos;
    }
    if (pos + 1 < m_arrBars.GetSize() && extdock::WantsOwnRowEntry(m_arrBars[pos + 1]))
      m_arrBars.InsertAt(pos + 1, static_cast<void*>(nullptr));
    bar->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(), kMoveFlags);
  } else {
    // The array already ends with a break, so bar plus null make a new last row and the bar's
    // index is the size less 2.
    m_arrBars.Add(bar);
    m_arrBars.Add(nullptr);
    pos = static_cast<int>(m_arrBars.GetSize()) - 2;
    bar->SetWindowPos(nullptr, -afxData.cxBorder2, -afxData.cyBorder2, 0, 0, kMoveFlags | SWP_NOSIZE);
  }

  // A bar that floated alone takes its floating frame out of sight before it leaves it. The
  // move above used this dock bar's client coordinates; re-parenting keeps the position relative
  // to the parent, so the bar ends up there.
  if (bar->GetParent() != this) {
    CExtControlBar* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
    // A parent frame other than the dock site is a floating frame. Pending paint is flushed after
    // hiding it, so what lay under the frame is redrawn before the bar changes its parent.
    if (own != nullptr && own->IsFixedMode() && own->UsesFixedDragging()) {
      CFrameWnd* floating = own->GetParentFrame();
      if (floating != nullptr && floating != own->m_pDockSite) {
        floating->ShowWindow(SW_HIDE);
        CExtPaintManager::FlushPaintMessages(true, true, true);
      }
    }
    bar->SetParent(this);
  }

  CDockBar* old = bar->m_pDockBar;
  if (old == this) {
    // Passing pos excludes the new entry from the search, so the old one is removed. Entries may
    // shift by this, so pos is looked up again before it is used below.
    RemoveControlBarEx(bar, pos, 0, true);
  } else if (old != nullptr) {
    // Only the way from a docked dock bar to a floating one leaves a placeholder behind; between
    // two docked or two floating dock bars the old place is given up.
    const int placeHolder = (m_bFloating && !old->m_bFloating) ? 1 : 0;
    if (auto* oldExt = DYNAMIC_DOWNCAST(CExtDockBar, old)) {
      oldExt->RemoveControlBarEx(bar, -1, placeHolder, false);
      if (!oldExt->m_bFloating && !noCompact && !m_bLayoutLocked)
        oldExt->CompactNestedContainers();
    } else {
      old->RemoveControlBar(bar, -1, placeHolder);
    }
  }

  bar->m_pDockBar = this;
  if (hidden) bar->SetWindowPos(nullptr, 0, 0, 0, 0, kShowHideFlags | SWP_SHOWWINDOW);
  else if (applyRect && screenRect != nullptr)
    bar->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                      SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);

  // A bar that is docked for real needs no remembered place, in this dock bar or elsewhere in the
  // frame.
  if (!m_bFloating) RemovePlaceHolderEx(bar, true, nullptr);

  CExtControlBar* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
  if (own != nullptr && own->WantsOwnRow()) {
    // Three cases, with B as the bar. [null, A, B, C, null] becomes [null, B, null, A, C, null];
    // [null, B, C, null] becomes [null, B, null, C, null]; [null, A, B, null] becomes [null, A,
    // null, B, null]. With breaks on both sides nothing changes. A placeholder counts as a
    // neighbour, since only null is a break.
    pos = FindBar(bar);
    if (pos > 0) {
      const bool nextIsBreak = pos + 1 >= m_arrBars.GetSize() || m_arrBars[pos + 1] == nullptr;
      const bool previousIsBreak = m_arrBars[pos - 1] == nullptr;
      if (!nextIsBreak) {
        if (!previousIsBreak) {
          // Before the rest of its old row, in a row of its own.
          m_arrBars.RemoveAt(pos);
          int rowStart = pos - 1;
          while (rowStart > 0 && m_arrBars[rowStart - 1] != nullptr) --rowStart;
          // Both inserts use the same index: the break goes in first and the bar then pushes it
          // back, so the bar stands in front of its break.
          m_arrBars.InsertAt(rowStart, static_cast<void*>(nullptr));
          m_arrBars.InsertAt(rowStart, bar);
        } else {
          m_arrBars.InsertAt(pos + 1, static_cast<void*>(nullptr));
        }
      } else if (!previousIsBreak) {
        m_arrBars.InsertAt(pos, static_cast<void*>(nullptr));
      }
    }
  }
  extdock::DelayFrameLayout(GetDockingFrame());
}

// addPlaceHolder selects what is left behind: 1 puts the control id in the bar's place, 0 removes
// the entry and the bar's placeholder anywhere in the frame, -1 removes the entry alone.
// posExclude names an index the search must skip.
void CExtDockBar::RemoveControlBarEx(CControlBar* bar, int posExclude, int addPlaceHolder, bool delayRecalc) {
  if (bar == nullptr) return;
  // Resizable bars never leave a remembered place.
  CExtControlBar* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
  if (own != nullptr && !own->UsesFixedDragging()) addPlaceHolder = 0;
  const int pos = FindBar(bar, posExclude);
  // Index 0 holds the leading row break, so a bar is found only at 1 or above.
  if (pos <= 0) return;
  if (addPlaceHolder == 1) {
    void* holder = extdock::PlaceHolderOf(static_cast<UINT>(bar->GetDlgCtrlID()));
    // One placeholder per id is enough: if this dock bar has one already, the entry just goes.
    // Otherwise the id overwrites the entry, and no other index moves.
    if (FindBar(static_cast<CControlBar*>(holder)) > 0) RemoveAt(pos);
    else m_arrBars[pos] = holder;
  } else {
    RemoveAt(pos);
    if (addPlaceHolder != -1) RemovePlaceHolderEx(bar, true, nullptr);
  }
  if (bar->m_pDockContext == nullptr) return;

  // Hidden bars that are still docked keep the floating frame alive, only out of sight; it is
  // destroyed when no docked bar is left at all.
  if (m_bFloating && GetDockedVisibleCount() == 0) {
    if (CFrameWnd* frame = GetParentFrame()) {
      // The floating frame goes with its last bar (this dock bar with it).
      if (GetDockedCount() == 0) frame->DestroyWindow();
      else frame->ShowWindow(SW_HIDE);
    }
    return;
  }
  if (delayRecalc) extdock::DelayFrameLayout(GetDockingFrame());
}

bool CExtDockBar::RemovePlaceHolderEx(CControlBar* bar, bool searchFrame, bool* removed) {
  if (bar == nullptr || bar->m_hWnd == nullptr) {
    if (removed != nullptr) *removed = false;
    return false;
  }
  return RemovePlaceHolderEx(static_cast<UINT>(bar->GetDlgCtrlID()), searchFrame, removed);
}

bool CExtDockBar::RemovePlaceHolderEx(UINT id, bool searchFrame, bool* removed) {
  if (removed != nullptr) *removed = false;
  // A placeholder is the control id stored as a pointer value. FindBar only compares it with the
  // entries, so it is never followed as an object.
  const int pos = FindBar(static_cast<CControlBar*>(extdock::PlaceHolderOf(id)));
  if (pos > 0) {
    RemoveAt(pos);
    if (removed != nullptr) *removed = true;
    return true;
  }
  if (!searchFrame) return false;
  // This dock bar is searched first and the whole frame only on request. The parent frame stands
  // in when no dock site is set.
  CFrameWnd* frame = m_pDockSite != nullptr ? m_pDockSite : GetParentFrame();
  return RemovePlaceHolderInFrame(frame, id, removed);
}

bool CExtDockBar::RemovePlaceHolderInFrame(CFrameWnd* frame, CControlBar* bar, bool* removed) {
  if (bar == nullptr || bar->m_hWnd == nullptr) {
    if (removed != nullptr) *removed = false;
    return false;
  }
  return RemovePlaceHolderInFrame(frame, static_cast<UINT>(bar->GetDlgCtrlID()), removed);
}

// Each dock bar is asked with searchFrame false; with true it would call back into this function
// without end. Dock bars in the frame's list are asked directly, container bars through their
// nested dock bar, and the first hit ends the search.
bool CExtDockBar::RemovePlaceHolderInFrame(CFrameWnd* frame, UINT id, bool* removed) {
  if (removed != nullptr) *removed = false;
  if (frame == nullptr) return false;
  for (POSITION at = frame->m_listControlBars.GetHeadPosition(); at != nullptr;) {
    auto* bar = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(at));
    CExtDockBar* dock = DYNAMIC_DOWNCAST(CExtDockBar, bar);
    if (dock == nullptr) dock = extdock::NestedDockBarOf(bar, false);
    if (dock != nullptr && dock->RemovePlaceHolderEx(id, false, nullptr)) {
      if (removed != nullptr) *removed = true;
      return true;
    }
  }
  return false;
}

// Runs with the layout locked, so releasing the bars starts no layout of a half-emptied array. The
// previous lock state comes back at the end, which lets the call nest.
void CExtDockBar::ReleaseDockedBars() {
  const bool locked = m_bLayoutLocked;
  m_bLayoutLocked = true;
  // Going backwards keeps the indices still to visit valid. With 5 entries it removes 3, 2 and 1,
  // bars, placeholders and breaks alike, and leaves the outer two breaks. An array of two or fewer
  // entries is left as it is.
  for (int pos = static_cast<int>(m_arrBars.GetSize()) - 2; pos >= 1; --pos) {
    if (CControlBar* bar = GetDockedControlBar(pos)) {
      extdock::WithSyncGuard(bar, [&] {
        bar->m_pDockBar = nullptr;
        if (CExtDockBar* nested = extdock::NestedDockBarOf(bar, false)) nested->ReleaseDockedBars();
        // Windows go down with their parent, so each bar is handed to its frame before this dock
        // bar is destroyed. Bars of a nested dock bar were released just before, by the same
        // steps.
        CFrameWnd* site = bar->m_pDockSite;
        if (site != nullptr && ::IsWindow(site->m_hWnd) && ::IsWindow(bar->m_hWnd) && bar->GetParent() != site)
          bar->SetParent(site);
      });
    }
    m_arrBars.RemoveAt(pos);
  }
  m_bLayoutLocked = locked;
}

// Hides the bar, makes it a child of this dock bar, gives it this side's style and takes it out of
// its old dock bar. It enters the bar neither in m_arrBars nor as m_pDockBar: the caller inserts
// it and then calls FinishRowDocking, which also shows it again.
void CExtDockBar::AdoptBar(CControlBar* bar, bool cleanUp) {
  bar->SetWindowPos(nullptr, 0, 0, 0, 0, kShowHideFlags | SWP_HIDEWINDOW);
  if (bar->GetParent() != this) extdock::WithSyncGuard(bar, [&] { bar->SetParent(this); });
  bar->m_dwStyle &= ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
  bar->m_dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY | (m_bFloating ? CBRS_FLOATING : 0);
  CDockBar* old = bar->m_pDockBar;
  if (old == nullptr || old == this) return;
  auto* oldExt = DYNAMIC_DOWNCAST(CExtDockBar, old);
  if (oldExt != nullptr && !oldExt->m_bFloating) {
    oldExt->RemoveControlBarEx(bar, -1, 0, true);
    if (cleanUp && ::IsWindow(oldExt->m_hWnd)) oldExt->CompactNestedContainers();
  } else {
    old->RemoveControlBar(bar, -1, 0);
  }
}

// Last step, after the bar has its array entry. The side's id is noted in the dock context as the
// place to dock at next time, and SWP_FRAMECHANGED makes the border styles set in AdoptBar take
// effect.
void CExtDockBar::FinishRowDocking(CControlBar* bar) {
  bar->m_pDockBar = this;
  if (bar->m_pDockContext != nullptr) bar->m_pDockContext->m_uMRUDockID = static_cast<UINT>(GetDlgCtrlID());
  bar->SetWindowPos(nullptr, 0, 0, 0, 0, kShowHideFlags | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
}

void CExtDockBar::DockBarAsEdgeRow(CControlBar* bar, bool innerFirst, bool cleanUp) {
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  // Entry 1 is the first bar after the leading break; a bar already there stays.
  if (m_arrBars.GetSize() > 1 && m_arrBars[1] == bar) return;
  const bool belongs = bar->m_pDockBar == this;
  if (belongs) {
    const int pos = FindBar(bar);
    if (pos > 0) RemoveAt(pos);
  } else {
    AdoptBar(bar, cleanUp);
  }
  const UINT id = static_cast<UINT>(GetDlgCtrlID());
  // Rows run from left to right or top to bottom, so the first row of a right or bottom dock bar
  // is the one nearest the frame's middle. [null, A, null] becomes [null, B, A, null] and, with
  // the break at 2, [null, B, null, A, null]. An existing break at 2 is reused.
  if (innerFirst && (id == AFX_IDW_DOCKBAR_RIGHT || id == AFX_IDW_DOCKBAR_BOTTOM)) {
    m_arrBars.InsertAt(1, bar);
    if (m_arrBars.GetSize() <= 2 || m_arrBars[2] != nullptr) m_arrBars.InsertAt(2, static_cast<void*>(nullptr));
  } else if (belongs || m_arrBars.GetSize() < 2) {
    m_arrBars.Add(bar);
    m_arrBars.Add(nullptr);
  } else {
    // Into the last row: before the final break.
    m_arrBars.InsertAt(m_arrBars.GetSize() - 1, bar);
  }
  FinishRowDocking(bar);
  if (cleanUp) RemoveEmptyCirclesIfUnlocked();
}
