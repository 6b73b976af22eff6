// The stretch mode of every picture the toolkit draws scaled (skins, images, animation frames):
// smoothing on the NT family, plain colour copying elsewhere.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace extpaint {

inline int SkinStretchMode() { return g_PaintManagerHolder.HasOs(OsIsNT) ? HALFTONE : COLORONCOLOR; }

// Sets that mode on the DC for its lifetime and restores the DC's own afterwards.
class StretchModeKeeper {
 public:
  explicit StretchModeKeeper(HDC dc) : m_dc(dc), m_old(::SetStretchBltMode(dc, SkinStretchMode())) {}
  ~StretchModeKeeper() { ::SetStretchBltMode(m_dc, m_old); }
  StretchModeKeeper(const StretchModeKeeper&) = delete;
  StretchModeKeeper& operator=(const StretchModeKeeper&) = delete;

 private:
  HDC m_dc;
  int m_old;
};

}  // namespace extpaint
