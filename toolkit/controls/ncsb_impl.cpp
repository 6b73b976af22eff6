// The non-template helpers of the skinned non-client scroll bars.
#include "toolkit/controls/ncsb_impl.h"

#include <cwchar>

#include "toolkit/paint/pm_holder.h"

namespace extcontrols {

bool AreNcScrollBarsSkinned() {
  // The holder's switch, cleared on systems before Windows 2000.
  return (g_PaintManagerHolder.m_featureSwitches & 0x08) != 0;
}

bool IsListBoxClassName(const wchar_t* name) {
  return name != nullptr && (::_wcsicmp(name, L"LISTBOX") == 0 || ::_wcsicmp(name, L"COMBOLBOX") == 0);
}

void ReadScrollData(HWND hWnd, int bar, bool useInfo, SCROLLINFO& si) {
  if (hWnd == nullptr || !::IsWindow(hWnd)) return;
  if (useInfo) {
    SCROLLINFO read{};
    read.cbSize = sizeof read;
    read.fMask = SIF_ALL;
    if (::GetScrollInfo(hWnd, bar, &read)) {
      si = read;
      return;
    }
  }
  int low = 0, high = 0;
  ::GetScrollRange(hWnd, bar, &low, &high);
  si.nMin = low;
  si.nMax = high;
  si.nPos = si.nTrackPos = ::GetScrollPos(hWnd, bar);
}

}  // namespace extcontrols
