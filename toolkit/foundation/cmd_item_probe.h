// The tag word of a command item, which only the item itself copies.
#pragma once

#include "toolkit/foundation/cmd_item.h"

struct CExtCmdItemProbe {
  static DWORD& Tag(CExtCmdItem& item) { return item.m_dwTag; }
  static DWORD Tag(const CExtCmdItem& item) { return item.m_dwTag; }
};
