// Reads the tool-bar record's resource version and entry ids, which nothing outside the record needs.
#pragma once

#include "toolkit/foundation/cmd_import.h"

struct ToolbarResourceDataProbe {
  static WORD Version(const ToolbarResourceData& data) { return data.m_version; }
  static const std::vector<UINT>& Ids(const ToolbarResourceData& data) { return data.m_ids; }
};
