// Looks into the style sheet and the colour names for checks no drawing can show: how many
// names and rules there are, the stored sheet text, and the default sheet's own text.
#pragma once

#include "controls/html/style_sheet.h"

namespace html {

extern const wchar_t kDefaultStyleSheet[];

struct StyleSheetProbe {
  static std::size_t Count(const ColourNames& names) { return names.m_names.size(); }
  static std::size_t Count(const StyleSheet& sheet) { return sheet.m_rules.size(); }
  static const std::wstring& Text(const StyleSheet& sheet) { return sheet.m_text; }
};

}  // namespace html
