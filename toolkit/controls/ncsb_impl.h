// Skinned non-client scroll bars for a standard window (the host): the host's own scroll bars
// stay the source of truth; skinned bars in non-client scroll containers are laid over them and
// kept in step both ways. CExtNCSB<T> is the template applied; it adds nothing.
#pragma once

#include <cstring>
#include <utility>

#include "framework/afxwin.h"
#include "toolkit/controls/ncsb_scroll_container.h"

namespace extcontrols {
// Whether non-client scroll bars are skinned: bit 3 of the paint-manager holder's feature
// switches, cleared on systems before Windows 2000.
bool AreNcScrollBarsSkinned();
// Whether the host of this class name takes the scroll data of a list box.
bool IsListBoxClassName(const wchar_t* name);
// Reads a window's scroll data for the bar kind (SB_HORZ, SB_VERT or SB_CTL).
void ReadScrollData(HWND hWnd, int bar, bool useInfo, SCROLLINFO& si);
}  // namespace extcontrols

template <class T>
class CExtNCSB_Impl : public T {
 public:
  template <class... Args>
  explicit CExtNCSB_Impl(bool noLayoutOnSubclass, bool intermediate, Args&&... args)
      : T(std::forward<Args>(args)...) {
    if (noLayoutOnSubclass) m_nOptions |= kNoLayoutOnSubclass;
    if (intermediate) m_nOptions |= kIntermediateContainer;
  }

  // ---- Added operations, in slot order ----
  virtual bool IsHostDestroyed() const { return (m_nState & kHostDestroyed) != 0; }
  virtual bool WantsIntermediateContainer() const { return (m_nOptions & kIntermediateContainer) != 0; }
  virtual CWnd* GetContainerParent();
  virtual bool IsLeftScrollBar() const { return this->m_hWnd != nullptr && (this->GetExStyle() & WS_EX_LEFTSCROLLBAR); }
  virtual CExtNCSB_ScrollContainer* GetScrollContainer(int kind) const;
  virtual CExtNCSB_ScrollContainer* CreateScrollContainer(int kind, CWnd* parent);
  virtual bool CreateScrollContainers();
  virtual void DestroyScrollContainers();
  virtual int GetScrollBarThickness(bool horizontal) const {
    return ::GetSystemMetrics(horizontal ? SM_CYHSCROLL : SM_CXVSCROLL);
  }
  virtual void GetHostScrollInfo(bool horizontal, SCROLLINFO& si);
  virtual void SetHostScrollInfo(bool horizontal, SCROLLINFO& si);
  virtual void GetBarScrollInfo(HWND bar, SCROLLINFO& si);
  virtual void SyncHostPositionFromBar(bool horizontal, bool track);
  virtual void SyncHostFromBar(bool horizontal);
  virtual void UpdateScrollBar(bool horizontal);
  virtual void UpdateScrollBars();
  virtual bool LayoutScrollBars(bool update);
  virtual bool IsLayoutTriggerMessage(UINT message) const {
    return (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) || (message >= WM_KEYDOWN && message <= 0x108);
  }

  void SetNonClientInsets(int left, int top, int right, int bottom) {
    m_rcInsets = RECT{left, top, right, bottom};
  }

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  // Bits of m_nOptions.
  enum : DWORD {
    kUseScrollInfo = 0x1,
    kIntermediateContainer = 0x2,
    kSwallowRepeatedMoves = 0x4,
    kNoLayoutOnSubclass = 0x8,
    kListBoxHost = 0x10,
    kCreatingContainers = 0x20,
    kSyncHorzDataBack = 0x40,
    kSyncVertDataBack = 0x80,
  };
  enum : DWORD { kSyncHorzPosBack = 0x1, kSyncVertPosBack = 0x2 };
  enum : DWORD { kHostDestroyed = 0x1, kHostPainted = 0x2 };

  bool HasOwnNonClientLayout() const {
    return m_rcInsets.left < 0 || m_rcInsets.top < 0 || m_rcInsets.right < 0 || m_rcInsets.bottom < 0;
  }

  void ForgetContainers();
  // Moves one container to its target; true when it moved or changed visibility.
  bool PlaceContainer(int kind, const RECT& clientTarget, bool show, bool hostIsChild);
  bool PaintNonClient();

  // ---- Fields, in order (kinds 2, 3, 1, 0) ----
  HWND m_hWndContainers[4] = {nullptr, nullptr, nullptr, nullptr};
  CExtNCSB_ScrollContainer* m_pContainers[4] = {nullptr, nullptr, nullptr, nullptr};
  DWORD m_nState = 0;
  POINT m_ptLastMouse{-32767, -32767};
  DWORD m_nOptions = kUseScrollInfo | kSwallowRepeatedMoves;
  DWORD m_nOptions2 = 0;
  RECT m_rcInsets{-1, -1, -1, -1};
  COLORREF m_clrNcBackground = static_cast<COLORREF>(-1);

  // The slot of a container kind in the field arrays (kinds 2, 3, 1, 0).
  static int Slot(int kind) {
    static const int slots[4] = {3, 2, 0, 1};
    return kind >= 0 && kind < 4 ? slots[kind] : 0;
  }
};

template <class T>
class CExtNCSB : public CExtNCSB_Impl<T> {
 public:
  using CExtNCSB_Impl<T>::CExtNCSB_Impl;
};

#include "toolkit/controls/ncsb_impl.inl"
