// Reads a const icon's normal image, for checks that hold the icon read-only.
#pragma once

#include "toolkit/foundation/cmd_icon.h"

struct CExtCmdIconProbe {
  static const CExtBitmap& NormalBitmap(const CExtCmdIcon& icon) { return icon.m_bmpNormal; }
};
