// Reads the tool-bar record's resource version, which nothing outside the record needs.
#pragma once

#include "toolkit/foundation/cmd_import.h"

struct ToolbarResourceDataProbe {
  static WORD Version(const ToolbarResourceData& data) { return data.m_version; }
};
