#include "probe_manager.h"

#include <cstdio>

namespace pmtest {

namespace {

// Red and the low five bits of green carry the id; the top three bits of green and all of blue
// carry a hash of it, so that a mix of two probe colours is almost never taken for a third.
constexpr int kLargestId = 0x1FFF;
int Hash(int id) { return static_cast<int>(((static_cast<unsigned long long>(id) + 0x9E37) * 2654435761ull >> 13) & 0x7FF); }

}  // namespace

COLORREF ProbeColor(int idOrIndex) {
  if (idOrIndex < 0 || idOrIndex > kLargestId) return kProbeBackground;
  const int hash = Hash(idOrIndex);
  return RGB(idOrIndex & 0xFF, ((idOrIndex >> 8) & 0x1F) | ((hash & 7) << 5), hash >> 3);
}

int ProbeId(COLORREF color) {
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  const int id = r | ((g & 0x1F) << 8);
  const int hash = Hash(id);
  if ((g >> 5) != (hash & 7) || b != (hash >> 3)) return kNotProbe;
  if (id >= CExtPmSystemFacts::kSysColorCount && id < 1000) return kNotProbe;
  return id;
}

std::string ProbeName(COLORREF color) {
  const int id = ProbeId(color);
  char text[48];
  if (id == kNotProbe)
    std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
  else
    std::snprintf(text, sizeof text, id >= 1000 ? "id %d" : "sys %d", id);
  return text;
}

ProbeSysColors::ProbeSysColors() : m_saved(g_PaintManagerHolder.m_facts.sysColors) {
  for (int i = 0; i < CExtPmSystemFacts::kSysColorCount; ++i) g_PaintManagerHolder.m_facts.sysColors[i] = ProbeColor(i);
}

ProbeSysColors::~ProbeSysColors() { g_PaintManagerHolder.m_facts.sysColors = m_saved; }

ProbeBrushes::~ProbeBrushes() {
  for (HBRUSH brush : m_brushes)
    if (brush) ::DeleteObject(brush);
}

HBRUSH ProbeBrushes::Of(int index) {
  if (index < 0 || index >= CExtPmSystemFacts::kSysColorCount) index = COLOR_BTNFACE;
  if (m_brushes[index] == nullptr) m_brushes[index] = ::CreateSolidBrush(ProbeColor(index));
  return m_brushes[index];
}

}  // namespace pmtest
