// Cells of bar captions one by one (resizable active and inactive, along a bar's leading edge,
// a floating fixed bar's, a caption with its own colours), tool-bar dividers and a shaped
// frame's corners, each over a white ground so that what the theme draws stands out.
#include "bar_stand_ins.h"
#include "gallery_cells.h"
#include "toolkit/paint/pm_bar_paint.h"

namespace gallery {
namespace {

using bartest::StandIn;
using Caption = CExtPaintManager::BarCaptionPaintRequest;

// Hidden windows of the kinds whose captions the themes draw: a resizable bar and a mini frame.
StandIn& Window(bool miniFrame) {
  static StandIn* bar = [] {
    auto* w = new StandIn(bartest::ControlBarClass());
    w->Make(nullptr, RECT{0, 0, 140, 40});
    return w;
  }();
  static StandIn* mini = [] {
    auto* w = new StandIn(bartest::MiniFrameClass());
    w->Make(nullptr, RECT{0, 0, 140, 40});
    return w;
  }();
  return miniFrame ? *mini : *bar;
}

enum Kind { kActive, kInactive, kUpright, kFloatingFixed, kOwnColours };

template <Kind K>
void BarCaption(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  const bool upright = K == kUpright;
  RECT text = rc;
  if (upright)
    ::InflateRect(&text, 0, -4);
  else
    ::InflateRect(&text, -4, 0);
  const bool floatingFixed = K == kFloatingFixed;
  Caption request(&Window(floatingFixed), rc, text, K != kInactive, floatingFixed, upright, !floatingFixed,
                  upright ? L"Bar" : L"Bar caption", false);
  if (K == kOwnColours) {
    request.m_customColors = true;
    request.m_clrBack = RGB(40, 120, 60);
    request.m_clrText = RGB(255, 255, 160);
  }
  g_PaintManagerHolder->DrawBarCaption(dc, request);
  ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
}

template <bool Vertical>
void Divider(CDC& dc, const RECT& rc) {
  static StandIn* tool = [] {
    auto* w = new StandIn(bartest::ToolBarClass());
    w->Make(nullptr, RECT{0, 0, 40, 30});
    return w;
  }();
  g_PaintManagerHolder->DrawDividerLine(dc, rc, Vertical, false, tool, 0);
}

// A 40 x 20 frame filled through the region the theme clipped: shaped frames lose corner pixels.
void FrameCorners(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  HRGN region = ::CreateRectRgn(0, 0, rc.right - rc.left, rc.bottom - rc.top);
  g_PaintManagerHolder->ClipNcFrameRegion(region, RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top}, false, 0, 0,
                                          0);
  ::OffsetRgn(region, rc.left, rc.top);
  HBRUSH brush = ::CreateSolidBrush(RGB(60, 60, 60));
  ::FillRgn(dc.GetSafeHdc(), region, brush);
  ::DeleteObject(brush);
  ::DeleteObject(region);
}

constexpr const wchar_t* kSheet = L"Bar captions and dividers";
const CellRegistrar kCells[] = {
    CellRegistrar({kSheet, L"active", 120, 20, &BarCaption<kActive>}),
    CellRegistrar({kSheet, L"inactive", 120, 20, &BarCaption<kInactive>}),
    CellRegistrar({kSheet, L"upright", 20, 80, &BarCaption<kUpright>}),
    CellRegistrar({kSheet, L"floating fixed bar", 120, 20, &BarCaption<kFloatingFixed>}),
    CellRegistrar({kSheet, L"own colours", 120, 20, &BarCaption<kOwnColours>}),
    CellRegistrar({kSheet, L"divider", 8, 30, &Divider<true>}),
    CellRegistrar({kSheet, L"divider across", 40, 8, &Divider<false>}),
    CellRegistrar({kSheet, L"frame corners", 40, 20, &FrameCorners}),
};

}  // namespace
}  // namespace gallery
