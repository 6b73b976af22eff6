// Looks into the renderer for checks no drawing can show: how many lines the last pass counted,
// the hot link, the animated strips and the table layouts the measuring pass made, and the
// table limits.
#pragma once

#include <vector>

#include "controls/html/markup_renderer.h"

namespace html {

struct MarkupRendererProbe {
  static int LineCount(const MarkupRenderer& r) { return r.m_lineCounter; }
  // The link drawn with the hover rule (the drawer moves it with the pointer).
  static int HotLink(const MarkupRenderer& r) { return r.m_hotLink; }
  static void SetHotLink(MarkupRenderer& r, int index) { r.m_hotLink = index; }
  static const std::vector<AnimationSlot>& Animations(const MarkupRenderer& r) { return r.m_animations; }
  static std::vector<AnimationSlot>& Animations(MarkupRenderer& r) { return r.m_animations; }
  static const std::vector<TableLayout>& Tables(const MarkupRenderer& r) { return r.m_tables; }
  static constexpr int kMaxTableDepth = MarkupRenderer::kMaxTableDepth;
  static constexpr long long kMaxTableSlots = MarkupRenderer::kMaxTableSlots;
};

}  // namespace html
