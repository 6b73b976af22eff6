// A mock frame drawn through the bar slots: the dock area, the menu bar and a tool bar with
// grippers in the top dock bar, a vertical tool bar in the left dock bar, resizable bars with
// active and inactive captions, a floating frame and a status bar with pane frames. Each
// window paints into its own image, placed where the window lies, as windows paint on screen.
#include <memory>

#include "bar_stand_ins.h"
#include "canvas.h"
#include "gallery_cells.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

using bartest::StandIn;
using PM = CExtPaintManager;

RECT ClientOf(HWND hwnd) {
  RECT rc{};
  ::GetClientRect(hwnd, &rc);
  return rc;
}

// The window's rectangle and its client rectangle, in the frame's client coordinates and
// relative to the window.
struct Placement {
  RECT window{}, client{};
};
Placement PlacementIn(CWnd& window, CWnd& frame) {
  Placement p;
  ::GetWindowRect(window.m_hWnd, &p.window);
  ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&p.window), 2);
  POINT origin{};
  ::MapWindowPoints(window.m_hWnd, frame.m_hWnd, &origin, 1);
  p.client = ClientOf(window.m_hWnd);
  ::OffsetRect(&p.client, origin.x - p.window.left, origin.y - p.window.top);
  return p;
}

// Paints the window's non-client part and then its client part, each in its own coordinates,
// and copies them into the cell at the window's place.
template <class NonClient, class Client>
void PaintWindow(CDC& dc, const RECT& cell, CWnd& window, CWnd& frame, NonClient nonClient, Client client) {
  const Placement p = PlacementIn(window, frame);
  const int w = p.window.right - p.window.left, h = p.window.bottom - p.window.top;
  ctltest::Canvas whole(w, h, RGB(255, 0, 255));
  nonClient(*whole.dc(), RECT{0, 0, w, h}, p.client);
  ::SelectClipRgn(whole.dc()->GetSafeHdc(), nullptr);
  const int cw = p.client.right - p.client.left, ch = p.client.bottom - p.client.top;
  if (cw > 0 && ch > 0) {
    ctltest::Canvas inside(cw, ch, RGB(255, 0, 255));
    client(*inside.dc(), RECT{0, 0, cw, ch});
    ::BitBlt(whole.dc()->GetSafeHdc(), p.client.left, p.client.top, cw, ch, inside.dc()->GetSafeHdc(), 0, 0, SRCCOPY);
  }
  ::BitBlt(dc.GetSafeHdc(), cell.left + p.window.left, cell.top + p.window.top, w, h, whole.dc()->GetSafeHdc(), 0, 0,
           SRCCOPY);
}

void MockFrame(CDC& dc, const RECT& cell) {
  PM& pm = *g_PaintManagerHolder.CurrentManager();
  const int w = cell.right - cell.left, h = cell.bottom - cell.top;
  StandIn frame(bartest::FrameClass()), top(bartest::DockOuterBarClass()), left(bartest::DockOuterBarClass());
  StandIn menu(bartest::MenuBarClass()), tool(bartest::ToolBarClass()), side(bartest::ToolBarClass()), combo;
  StandIn active(bartest::ControlBarClass()), inactive(bartest::ControlBarClass());
  StandIn floating(bartest::MiniFrameClass()), status(bartest::StatusBarClass());
  frame.Make(nullptr, RECT{0, 0, w, h});
  top.Make(&frame, RECT{0, 0, w, 52}, 0xE81B);
  menu.Make(&top, RECT{0, 0, w, 24}, 0, RECT{10, 0, 0, 0});
  menu.DockIn(&top, true);
  menu.gripper = true;
  tool.Make(&top, RECT{2, 26, 190, 50}, 0, RECT{10, 0, 0, 0});
  tool.DockIn(&top, true);
  tool.gripper = true;
  combo.Make(&tool, RECT{70, 3, 150, 21});
  left.Make(&frame, RECT{0, 52, 34, h - 22}, 0xE81C);
  side.Make(&left, RECT{2, 4, 32, 130}, 0, RECT{0, 10, 0, 0});
  side.DockIn(&left, false);
  side.gripper = true;
  for (StandIn* bar : {&menu, &tool, &side}) bar->fixedMode = true;
  active.Make(&frame, RECT{40, 58, 200, 118}, 0, RECT{2, 20, 2, 2});
  inactive.Make(&frame, RECT{40, 122, 200, h - 26}, 0, RECT{2, 20, 2, 2});
  for (StandIn* bar : {&active, &inactive}) bar->dockSite = bar->docked = true;
  floating.Make(&frame, RECT{210, 62, w - 8, h - 40}, 0, RECT{3, 20, 3, 3});
  status.Make(&frame, RECT{0, h - 22, w, h});

  // The frame's client area.
  PaintWindow(dc, cell, frame, frame, [](CDC&, const RECT&, const RECT&) {},
              [&](CDC& d, const RECT&) { pm.DrawWindowBackground(true, d, &frame, 0); });
  for (StandIn* dock : {&top, &left})
    PaintWindow(dc, cell, *dock, frame, [](CDC&, const RECT&, const RECT&) {},
                [&](CDC& d, const RECT& rc) { pm.DrawDockBarBackground(d, rc, dock, 0); });

  // Docked fixed bars: background, frame and gripper outside, the bar's face inside.
  for (StandIn* bar : {&menu, &tool, &side}) {
    PaintWindow(
        dc, cell, *bar, frame,
        [&](CDC& d, const RECT& rc, const RECT& client) {
          pm.DrawWindowBackground(false, d, bar, 0);
          PM::DockingFramePaintRequest frameRequest(bar, rc, client, false, false, false, false);
          pm.DrawDockingFrame(d, frameRequest);
          const bool horizontal = bar->dockedH;
          const RECT grip = horizontal ? RECT{0, 0, client.left, rc.bottom} : RECT{0, 0, rc.right, client.top};
          PM::BarCaptionPaintRequest gripper(bar, grip, grip, false, false, horizontal, false, L"", false);
          pm.DrawBarCaption(d, gripper);
        },
        [&](CDC& d, const RECT& rc) {
          pm.DrawControlBarBackground(d, rc, bar, 0);
          if (bar == &tool) {
            pm.DrawDividerLine(d, RECT{60, 2, 66, rc.bottom - 2}, true, true, bar, 0);
            pm.DrawDividerLine(d, RECT{156, 2, 162, rc.bottom - 2}, true, true, bar, 0);
          }
        });
  }
  PaintWindow(dc, cell, combo, frame, [](CDC&, const RECT&, const RECT&) {},
              [&](CDC& d, const RECT& rc) {
                pm.DrawWindowBackground(true, d, &combo, 0);
                RECT box = rc;
                ::InflateRect(&box, -2, -2);
                bartest::FillWith(d, box, pm.LookupColor(COLOR_WINDOW, nullptr, 0));
              });

  // Resizable bars: caption strip above a view.
  for (StandIn* bar : {&active, &inactive}) {
    const bool isActive = bar == &active;
    PaintWindow(
        dc, cell, *bar, frame,
        [&](CDC& d, const RECT& rc, const RECT& client) {
          pm.DrawWindowBackground(false, d, bar, 0);
          PM::DockingFramePaintRequest frameRequest(bar, rc, client, isActive, false, true, true);
          pm.DrawDockingFrame(d, frameRequest);
          ::SelectClipRgn(d.GetSafeHdc(), nullptr);
          const RECT strip{rc.left + 2, rc.top + 2, rc.right - 2, client.top - 1};
          const RECT text{strip.left + 4, strip.top, strip.right - 4, strip.bottom};
          PM::BarCaptionPaintRequest caption(bar, strip, text, isActive, false, false, true,
                                             isActive ? L"Active bar" : L"Inactive bar", false);
          pm.DrawBarCaption(d, caption);
        },
        [&](CDC& d, const RECT& rc) { bartest::FillWith(d, rc, pm.LookupColor(COLOR_WINDOW, nullptr, 0)); });
  }

  // A floating frame with its caption.
  PaintWindow(
      dc, cell, floating, frame,
      [&](CDC& d, const RECT& rc, const RECT& client) {
        PM::DockingFramePaintRequest frameRequest(&floating, rc, client, true, true, true, false);
        pm.DrawDockingFrame(d, frameRequest);
        ::SelectClipRgn(d.GetSafeHdc(), nullptr);
        RECT caption{};
        pm.FloatFrameGetCaptionRect(caption, &floating, nullptr, 0);
        RECT text = caption;
        ::InflateRect(&text, -2, 0);
        PM::BarCaptionPaintRequest request(&floating, caption, text, true, true, false, true, L"Floating", false);
        pm.DrawBarCaption(d, request);
      },
      [&](CDC& d, const RECT& rc) { bartest::FillWith(d, rc, pm.LookupColor(1000, nullptr, 0)); });

  // The status bar with three pane frames.
  PaintWindow(dc, cell, status, frame, [](CDC&, const RECT&, const RECT&) {},
              [&](CDC& d, const RECT& rc) {
                pm.DrawControlBarBackground(d, rc, &status, 0);
                PM::DockSurfacePaintRequest borders(nullptr, 1, 0x200 | 0x80, rc);
                pm.DrawDockSurface(d, borders);
                const int paneWidth = 70;
                for (int i = 0; i < 3; ++i) {
                  const int right = rc.right - 4 - i * (paneWidth + 4);
                  PM::DockSurfacePaintRequest pane(nullptr, 2, 0, RECT{right - paneWidth, 4, right, rc.bottom - 2});
                  pm.DrawDockSurface(d, pane);
                }
              });
}

const CellRegistrar kCells[] = {
    CellRegistrar({L"bars", L"mock frame", 360, 240, &MockFrame}),
};

}  // namespace
}  // namespace gallery
