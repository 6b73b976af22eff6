#include "toolkit/docking/placement_text.h"

#include <climits>
#include <cstdio>
#include <cwctype>

namespace extdock {
namespace {

// Show-window values (the system's SW_ constants).
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;
constexpr int kMinimize = 6;
constexpr int kShowMinNoActive = 7;
constexpr int kForceMinimize = 11;
// Placement flags: set-minimised-position, restore-to-maximised, asynchronous.
constexpr unsigned kRestoreToMaximized = 0x2;
constexpr unsigned kKnownFlags = 0x1 | 0x2 | 0x4;

// One field at `pos`: blanks, an optional sign, at least one digit, within the 32-bit range.
bool ParseField(const std::wstring& text, std::size_t& pos, int& value) {
  while (pos < text.size() && std::iswspace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == L'-' || text[pos] == L'+')) negative = text[pos++] == L'-';
  const std::size_t firstDigit = pos;
  long long magnitude = 0;
  for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos) {
    magnitude = magnitude * 10 + (text[pos] - L'0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (pos == firstDigit) return false;
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
  value = static_cast<int>(signedValue);
  return true;
}

long long Width(const PlacementRect& r) { return static_cast<long long>(r.right) - r.left; }
long long Height(const PlacementRect& r) { return static_cast<long long>(r.bottom) - r.top; }

bool Meets(const PlacementRect& a, const PlacementRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Squared distance between two rectangles (0 when they touch or overlap); in floating point, as
// the square of a 32-bit span does not fit a 64-bit integer twice.
double Distance2(const PlacementRect& a, const PlacementRect& b) {
  auto gap = [](long long lo1, long long hi1, long long lo2, long long hi2) -> long long {
    if (hi1 <= lo2) return lo2 - hi1;
    if (hi2 <= lo1) return lo1 - hi2;
    return 0;
  };
  const double dx = static_cast<double>(gap(a.left, a.right, b.left, b.right));
  const double dy = static_cast<double>(gap(a.top, a.bottom, b.top, b.bottom));
  return dx * dx + dy * dy;
}

// The start of a span of `length` moved inside [lo, hi): its own start when it fits there, the
// nearest fitting one otherwise, and `lo` when it is longer than the span (its start stays
// reachable).
long long FitSpan(long long start, long long length, long long lo, long long hi) {
  if (length >= hi - lo) return lo;
  if (start < lo) return lo;
  if (start + length > hi) return hi - length;
  return start;
}

}  // namespace

std::wstring FormatPlacementText(const PlacementFields& f) {
  wchar_t text[96];
  std::swprintf(text, sizeof text / sizeof text[0], L"%d,%d,%d,%d,%d,%d", f.normal.left, f.normal.top,
                f.normal.right, f.normal.bottom, f.showCmd, static_cast<int>(f.flags));
  return text;
}

bool ParsePlacementText(const std::wstring& text, PlacementFields* out) {
  int values[6] = {};
  std::size_t pos = 0;
  for (int i = 0; i < 6; ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != L',') return false;
      ++pos;
    }
    if (!ParseField(text, pos, values[i])) return false;
  }
  // As the format reads it: six numbers make the entry, whatever follows them.
  if (out != nullptr) {
    out->normal = PlacementRect{values[0], values[1], values[2], values[3]};
    out->showCmd = values[4];
    out->flags = static_cast<unsigned>(values[5]);
  }
  return true;
}

unsigned SafePlacementFlags(unsigned flags) { return flags & kKnownFlags; }

int SafeShowCommand(int showCmd, unsigned flags) {
  if (showCmd < 0 || showCmd > kForceMinimize) return kShowNormal;
  if (showCmd == kShowMinimized || showCmd == kMinimize || showCmd == kShowMinNoActive || showCmd == kForceMinimize)
    return (flags & kRestoreToMaximized) != 0 ? kShowMaximized : kShowNormal;
  return showCmd;
}

PlacementVerdict PlaceOnScreen(PlacementRect& rect, const PlacementRect& virtualScreen,
                               const std::vector<MonitorArea>& monitors) {
  const long long cx = Width(rect);
  const long long cy = Height(rect);
  if (cx <= 0 || cy <= 0) return PlacementVerdict::Refused;
  if (cx > Width(virtualScreen) || cy > Height(virtualScreen)) return PlacementVerdict::Refused;
  if (monitors.empty()) return PlacementVerdict::Keep;
  const MonitorArea* nearest = nullptr;
  double best = 0;
  for (const MonitorArea& m : monitors) {
    if (Meets(rect, m.monitor)) return PlacementVerdict::Keep;
    const double d = Distance2(rect, m.monitor);
    if (nearest == nullptr || d < best) {
      nearest = &m;
      best = d;
    }
  }
  const PlacementRect& work = nearest->work;
  // The size fits the virtual screen, so the moved coordinates stay within the 32-bit range.
  const long long left = FitSpan(rect.left, cx, work.left, work.right);
  const long long top = FitSpan(rect.top, cy, work.top, work.bottom);
  rect = PlacementRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + cx),
                       static_cast<int>(top + cy)};
  return PlacementVerdict::Moved;
}

}  // namespace extdock
