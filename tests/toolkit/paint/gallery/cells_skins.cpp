// Cells of the skinned frame (a hidden top-level window's frame drawn into the sheet, active and
// inactive, with caption buttons in every state) and of scroll bars and zoom sliders in every
// state. Themes without frame skinning leave the frame cells empty.
#include "gallery_cells.h"
#include "skin_stand_ins.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_scrollbar_layout.h"

namespace gallery {
namespace {

using Data = CExtPaintManager::PAINTSCROLLBARDATA;

// The hidden frame whose styles the frame cells lay out.
CWnd& FrameWindow() {
  static CWnd* frame = [] {
    auto* wnd = new CWnd;
    wnd->CreateEx(0, AfxRegisterWndClass(0), L"Skinned frame", WS_OVERLAPPEDWINDOW, 0, 0, 180, 90, nullptr, nullptr);
    return wnd;
  }();
  return *frame;
}

RECT Moved(RECT rc, const RECT& by) {
  ::OffsetRect(&rc, by.left, by.top);
  return rc;
}

template <bool Active, int CloseState, int OtherState>
void SkinnedFrame(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  CWnd& frame = FrameWindow();
  RECT icon{}, text{}, help{}, minimize{}, maximize{}, close{};
  pm->FrameSkinLayoutCaption(nullptr, false, false, &icon, &text, &help, &minimize, &maximize, &close, &frame, nullptr,
                             0);
  const RECT t = Moved(text, rc), mi = Moved(minimize, rc), ma = Moved(maximize, rc), cl = Moved(close, rc);
  const RECT none{};
  pm->FrameSkinDraw(&dc, nullptr, L"Skinned frame", DT_LEFT | DT_VCENTER, &rc, 0, &none, &t, &none, &mi, &ma, &cl,
                    Active, 0, false, 0, OtherState, 0, CloseState, &frame, 0);
}

// A bar in a state: the part under the mouse (-1 none), held down or not, enabled or not.
template <bool Horizontal, int Current, bool Pressed, bool Enabled, bool Zoom = false>
void ScrollBar(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  static CExtZoomScrollBar zoom;
  Data data;
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, Zoom ? 0u : 20u, 40, 40};
  // A zoom slider's outer ring reaches one pixel past its circle's box: the bar leaves it room.
  const RECT bar = Zoom ? RECT{rc.left, rc.top, rc.right - 1, rc.bottom - 1} : rc;
  extpaint::LayoutScrollBarRecord(data, Horizontal, Enabled, bar, info, Zoom ? 16 : 17, Zoom ? 12 : 10, Zoom);
  if (Zoom) {
    zoom.position = Horizontal ? 1 : 2;
    data.m_pBar = &zoom;
  }
  data.m_nCurrentPart = Current;
  data.m_bPressed = Pressed;
  g_PaintManagerHolder->DrawScrollBar(dc, data);
}

constexpr int kNone = Data::PartNone, kUp = Data::PartLineUp, kThumb = Data::PartThumb, kPage = Data::PartPageDown;

const CellRegistrar kCells[] = {
    CellRegistrar({L"Skinned frames and scroll bars", L"frame active", 180, 90, &SkinnedFrame<true, 1, 1>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"frame hot close", 180, 90, &SkinnedFrame<true, 2, 1>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"frame pressed", 180, 90, &SkinnedFrame<true, 3, 3>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"frame inactive", 180, 90, &SkinnedFrame<false, 1, 0>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"bar normal", 17, 90, &ScrollBar<false, kNone, false, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"bar over page", 17, 90, &ScrollBar<false, kPage, false, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"bar hot arrow", 17, 90, &ScrollBar<false, kUp, false, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"bar pressed arrow", 17, 90, &ScrollBar<false, kUp, true, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"bar hot thumb", 17, 90, &ScrollBar<false, kThumb, false, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"bar pressed thumb", 17, 90, &ScrollBar<false, kThumb, true, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"bar disabled", 17, 90, &ScrollBar<false, kNone, false, false>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"horizontal", 120, 17, &ScrollBar<true, kNone, false, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"horizontal hot", 120, 17, &ScrollBar<true, kThumb, false, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"zoom", 120, 20, &ScrollBar<true, kNone, false, true, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"zoom hot", 120, 20, &ScrollBar<true, kUp, false, true, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"zoom pressed", 120, 20, &ScrollBar<true, kThumb, true, true, true>}),
    CellRegistrar({L"Skinned frames and scroll bars", L"zoom disabled", 120, 20, &ScrollBar<true, kNone, false, false, true>}),
};

}  // namespace
}  // namespace gallery
