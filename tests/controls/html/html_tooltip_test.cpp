// The HTML tooltip in a live dialog under the real pointer: the tip shows after the initial
// delay with its tail at the cursor, its shadow over what lay beneath, repaints to the same
// pixels, and hides after the automatic-hide delay; its direction
// flips to stay on the screen at every corner; the drawer's width limit wraps long texts; the
// owner fills the text on the showing notification (an empty text shows nothing); keys and
// clicks hide it at once; fading passes through its steps; a drop-down combo box is one tool;
// a re-show tool shows again where the cursor rests. The placement rules are also checked as a
// table without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/html/html_tooltip.h"
#include "controls/html/owner_tooltip.h"
#include "controls/html/html_tooltip_probe.h"
#include "controls/html/html_text.h"
#include "live_input.h"
#include "test_dialog.h"

namespace {

constexpr WORD kButton = 101;
constexpr WORD kRects = 102;
constexpr WORD kCombo = 103;
constexpr WORD kDisabled = 104;
constexpr DWORD kWaitMs = 10000;
// The message the drawer sends the tip when the link under the pointer changes.
constexpr UINT kHotLinkMessage = 0x465;
// Window timers may fire a little early on some systems.
constexpr DWORD kTimerSlackMs = 60;

// A tooltip that records the transparency of every paint.
class RecordingTip : public CPPToolTip {
 public:
  std::vector<int> painted;
  DWORD firstPaintTick = 0;

 protected:
  void OnDrawBorder(HDC dc, HRGN region) override {
    if (painted.empty()) firstPaintTick = ::GetTickCount();
    painted.push_back(TooltipProbe::Transparency(*this));
    CPPToolTip::OnDrawBorder(dc, region);
  }
};

struct Note {
  HWND toolWnd;
  UINT id;
  POINT point;
  CString text;  // after the owner filled it
};

// The owner: relays every message and answers the showing notification.
class TipDialog : public ctltest::HostDialog {
 public:
  RecordingTip tip;
  std::vector<Note> notes;
  // Text given to tools whose text is empty; by tool id.
  std::wstring (*textFor)(UINT id, POINT point) = nullptr;
  // The owner closes the tip while it asks for the text.
  bool destroyOnShowing = false;

  BOOL PreTranslateMessage(MSG* msg) override {
    tip.RelayEvent(msg);
    return HostDialog::PreTranslateMessage(msg);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->code == TIPN_SHOWING && hdr->hwndFrom == tip.GetSafeHwnd()) {
      auto* note = reinterpret_cast<PPToolTipShowing*>(lParam);
      if (textFor && note->tool->text.IsEmpty()) note->tool->text = textFor(note->tool->id, *note->point).c_str();
      notes.push_back({note->toolWnd, note->tool->id, *note->point, note->tool->text});
      if (destroyOnShowing) tip.DestroyWindow();
      return TRUE;
    }
    return HostDialog::OnNotify(wParam, lParam, result);
  }
};

ctltest::DialogTemplate MakeTemplate() {
  ctltest::DialogTemplate t(L"Tooltip host", 220, 120);
  t.Add(L"Button", L"Tool", BS_PUSHBUTTON, 6, 6, 100, 40, kButton);
  t.Add(L"Static", L"", SS_NOTIFY | SS_SUNKEN, 114, 6, 100, 40, kRects);
  t.Add(L"ComboBox", L"", CBS_DROPDOWN | WS_VSCROLL, 6, 56, 100, 60, kCombo);
  t.Add(L"Button", L"Off", BS_PUSHBUTTON | WS_DISABLED, 114, 56, 100, 30, kDisabled);
  return t;
}

PPToolInfo Tool(UINT id, const wchar_t* text, CRect rect = CRect()) {
  PPToolInfo tool;
  tool.id = id;
  tool.text = text;
  tool.rect = rect;
  return tool;
}

bool TipVisible(const CPPToolTip& tip) { return ::IsWindowVisible(tip.GetSafeHwnd()) != FALSE; }

bool WaitShown(CPPToolTip& tip) {
  return live::PumpUntil([&] { return TipVisible(tip) && TooltipProbe::State(tip) == TooltipProbe::kShown; }, kWaitMs);
}

bool WaitHidden(CPPToolTip& tip) {
  return live::PumpUntil([&] { return !TipVisible(tip) && TooltipProbe::State(tip) == TooltipProbe::kHidden; }, kWaitMs);
}

POINT ScreenPoint(HWND window, POINT client) {
  ::ClientToScreen(window, &client);
  return client;
}

CRect ScreenRectOf(HWND window) {
  CRect r;
  ::GetWindowRect(window, &r);
  return r;
}

void SaveTipCapture(const TipDialog& dialog, const wchar_t* name) {
  CRect area = ScreenRectOf(dialog.GetSafeHwnd());
  area.UnionRect(area, ScreenRectOf(dialog.tip.GetSafeHwnd()));
  area.IntersectRect(area, CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
  gui::SaveCapture(gui::CaptureScreenRect(area), name);
}

class HtmlTooltip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Open(MakeTemplate(), 200, 200));
    ASSERT_TRUE(dialog.tip.Create(&dialog));
    // The program's owners' settings, with shorter delays.
    CPPToolTip& tip = dialog.tip;
    SetUpOwnerTooltip(tip, &dialog);
    tip.m_initialDelay = 200;
    tip.m_autoHideDelay = 1000;
    live::BringToFront(dialog.GetSafeHwnd());
  }
  void TearDown() override {
    ctltest::HoverAway();
    dialog.tip.DestroyWindow();
    dialog.DestroyWindow();
  }
  HWND Item(WORD id) { return ::GetDlgItem(dialog.GetSafeHwnd(), id); }
  CWnd* Wnd(WORD id) { return dialog.GetDlgItem(id); }
  // Moves the real cursor to a point of a control (its client coordinates).
  void MoveOver(WORD id, POINT client) { live::MoveTo(Item(id), client); }

  TipDialog dialog;
};

TEST(HtmlTooltipPlacement, DirectionsFlipToStayOnTheScreen) {
  CPPToolTip tip;  // defaults: tail 16 long at 16 from the corner, margins 12
  const SIZE screen = {1000, 800};
  const SIZE text = {100, 20};  // body 124 × 44
  const struct {
    UINT from;
    POINT point;
    UINT to;
    POINT anchor;
  } kCases[] = {
      // Above the point, tail near the left: stays in the open, flips near the edges.
      {TIPD_ABOVE_TAIL_LEFT, {500, 400}, TIPD_ABOVE_TAIL_LEFT, {16, 60}},
      {TIPD_ABOVE_TAIL_LEFT, {950, 400}, TIPD_ABOVE_TAIL_RIGHT, {124 - 16, 60}},
      {TIPD_ABOVE_TAIL_LEFT, {500, 30}, TIPD_BELOW_TAIL_LEFT, {16, 0}},
      {TIPD_ABOVE_TAIL_LEFT, {990, 10}, TIPD_BELOW_TAIL_RIGHT, {124 - 16, 0}},
      {TIPD_BELOW_TAIL_LEFT, {500, 790}, TIPD_ABOVE_TAIL_LEFT, {16, 60}},
      {TIPD_BELOW_TAIL_RIGHT, {20, 400}, TIPD_BELOW_TAIL_LEFT, {16, 0}},
      // Centred tails move to the end variants at the very edges and shift with the window.
      {TIPD_ABOVE_TAIL_CENTRE, {10, 400}, TIPD_ABOVE_TAIL_LEFT, {16, 60}},
      {TIPD_ABOVE_TAIL_CENTRE, {995, 400}, TIPD_ABOVE_TAIL_RIGHT, {124 - 16, 60}},
      {TIPD_ABOVE_TAIL_CENTRE, {40, 400}, TIPD_ABOVE_TAIL_CENTRE, {40, 60}},
      {TIPD_ABOVE_TAIL_CENTRE, {960, 400}, TIPD_ABOVE_TAIL_CENTRE, {124 - 40, 60}},
      {TIPD_ABOVE_TAIL_CENTRE, {500, 400}, TIPD_ABOVE_TAIL_CENTRE, {62, 60}},
      // Beside the point: the side flips, the tail moves along the side.
      {TIPD_RIGHT_TAIL_TOP, {950, 400}, TIPD_LEFT_TAIL_TOP, {140, 16}},
      {TIPD_LEFT_TAIL_TOP, {50, 400}, TIPD_RIGHT_TAIL_TOP, {0, 16}},
      {TIPD_RIGHT_TAIL_TOP, {500, 790}, TIPD_RIGHT_TAIL_BOTTOM, {0, 790 + 44 - 800}},
      {TIPD_RIGHT_TAIL_BOTTOM, {500, 10}, TIPD_RIGHT_TAIL_TOP, {0, 10}},
      {TIPD_LEFT_TAIL_CENTRE, {500, 5}, TIPD_LEFT_TAIL_TOP, {140, 5}},
      {TIPD_LEFT_TAIL_CENTRE, {500, 795}, TIPD_LEFT_TAIL_BOTTOM, {140, 795 + 44 - 800}},
      // Values outside the twelve directions: above the point with the tail near the left.
      {0x47, {500, 400}, TIPD_ABOVE_TAIL_LEFT, {16, 60}},
      {0x03, {500, 400}, TIPD_ABOVE_TAIL_LEFT, {16, 60}},
  };
  for (const auto& c : kCases) {
    const auto p = TooltipProbe::Place(tip, c.from, c.point, text, screen);
    EXPECT_EQ(p.direction, c.to) << std::hex << c.from << std::dec << " at " << c.point.x << "," << c.point.y;
    EXPECT_EQ(p.anchor, CPoint(c.anchor)) << std::hex << c.from << std::dec << " at " << c.point.x << "," << c.point.y;
  }
}

TEST(HtmlTooltipPlacement, BodyAndTextLeaveRoomForTheTail) {
  CPPToolTip tip;
  const SIZE screen = {1000, 800};
  const SIZE text = {100, 20};
  const struct {
    UINT direction;
    CSize window;
    CRect body;
  } kCases[] = {
      {TIPD_BELOW_TAIL_LEFT, {124, 60}, {0, 16, 124, 60}},
      {TIPD_ABOVE_TAIL_LEFT, {124, 60}, {0, 0, 124, 44}},
      {TIPD_RIGHT_TAIL_TOP, {140, 44}, {16, 0, 140, 44}},
      {TIPD_LEFT_TAIL_TOP, {140, 44}, {0, 0, 124, 44}},
  };
  for (const auto& c : kCases) {
    const auto p = TooltipProbe::Place(tip, c.direction, {500, 400}, text, screen);
    EXPECT_EQ(p.direction, c.direction);
    EXPECT_EQ(p.window, c.window) << std::hex << c.direction;
    EXPECT_EQ(p.body, c.body) << std::hex << c.direction;
    EXPECT_EQ(p.text, CRect(c.body.left + 12, c.body.top + 12, c.body.left + 112, c.body.top + 32)) << std::hex
                                                                                                      << c.direction;
  }
  // The tail's length is taken as it is set, also below 0.
  tip.m_tailLength = -4;
  const auto p = TooltipProbe::Place(tip, TIPD_BELOW_TAIL_LEFT, {500, 400}, text, screen);
  EXPECT_EQ(p.window, CSize(124, 40));
  EXPECT_EQ(p.body, CRect(0, -4, 124, 40));
}

// Create lays the balloon out afresh: what was set before it does not last.
TEST(HtmlTooltipSettings, CreateSetsTheLayoutDefaults) {
  const struct {
    const char* name;
    int CPPToolTip::*member;
    int value;
  } kLayout[] = {
      {"border width", &CPPToolTip::m_borderWidth, 1},     {"border height", &CPPToolTip::m_borderHeight, 1},
      {"soft shadow", &CPPToolTip::m_shadowSoft, TRUE},    {"shadow x", &CPPToolTip::m_shadowOffsetX, 6},
      {"shadow y", &CPPToolTip::m_shadowOffsetY, 6},       {"blur x", &CPPToolTip::m_shadowBlurX, 7},
      {"blur y", &CPPToolTip::m_shadowBlurY, 7},           {"darkness", &CPPToolTip::m_shadowDarkness, 50},
      {"corner width", &CPPToolTip::m_cornerWidth, 16},    {"corner height", &CPPToolTip::m_cornerHeight, 16},
      {"margin x", &CPPToolTip::m_marginX, 12},            {"margin y", &CPPToolTip::m_marginY, 12},
      {"tail width", &CPPToolTip::m_tailWidth, 12},        {"tail length", &CPPToolTip::m_tailLength, 16},
      {"tail distance", &CPPToolTip::m_tailDistance, 16},
  };
  CPPToolTip tip;
  for (const auto& s : kLayout) {
    EXPECT_EQ(tip.*(s.member), s.value) << s.name << " at construction";
    tip.*(s.member) = s.value + 3;
  }
  ASSERT_TRUE(tip.Create(nullptr));
  for (const auto& s : kLayout) EXPECT_EQ(tip.*(s.member), s.value) << s.name;
  tip.DestroyWindow();
}

TEST_F(HtmlTooltip, ShowsAfterTheDelayAtTheToolAndHidesAfterTheTimeOut) {
  RecordingTip& tip = dialog.tip;
  tip.AddTool(Wnd(kButton), Tool(7, L"<b>Bold</b> tool text"));
  const DWORD moved = ::GetTickCount();
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  const DWORD shown = tip.firstPaintTick;
  EXPECT_GE(shown - moved, tip.m_initialDelay - kTimerSlackMs);
  ASSERT_FALSE(dialog.notes.empty());
  EXPECT_EQ(dialog.notes.back().toolWnd, Item(kButton));
  EXPECT_EQ(dialog.notes.back().id, 7u);

  // Above the cursor with the tail's tip on it.
  POINT cursor;
  ::GetCursorPos(&cursor);
  const CRect window = ScreenRectOf(tip.GetSafeHwnd());
  EXPECT_EQ(TooltipProbe::Direction(tip), static_cast<UINT>(TIPD_ABOVE_TAIL_LEFT));
  EXPECT_EQ(window.TopLeft() + TooltipProbe::Anchor(tip), CPoint(cursor));
  EXPECT_EQ(window.Width(), TooltipProbe::WindowSize(tip).cx + tip.m_shadowOffsetX);

  // Drawn: the border in the info text colour, the text, the white-to-grey background.
  const gui::Image image = gui::CaptureWindow(tip.GetSafeHwnd());
  const CRect body = TooltipProbe::Body(tip);
  EXPECT_GT(gui::CountColours(image, RECT{body.left + 12, body.top + 12, body.right - 12, body.bottom - 12}), 3);
  const COLORREF border = ::GetSysColor(COLOR_INFOTEXT);
  const std::uint32_t px = image.At(body.left + body.Width() / 2, body.top);
  EXPECT_EQ(px & 0xFFFFFF, static_cast<std::uint32_t>((GetRValue(border) << 16) | (GetGValue(border) << 8) | GetBValue(border)));
  // The shadow beside the body darkens the dialog that lay beneath (half as bright), not black:
  // the tip's own pixels before its first paint are not what lies beneath.
  const std::uint32_t shade = image.At(body.right + 2, body.top + body.Height() / 2);
  for (int shift : {0, 8, 16}) EXPECT_GE((shade >> shift) & 0xFF, 48u) << std::hex << shade;
  SaveTipCapture(dialog, L"tooltip_shown");
  // Repaints (here the drawer's hot-link message) leave the same pixels: neither the text nor
  // the shadow is drawn again over the last paint's.
  for (int i = 0; i < 4; ++i) tip.SendMessageW(kHotLinkMessage, 0, 0);
  const gui::Image again = gui::CaptureWindow(tip.GetSafeHwnd());
  ASSERT_EQ(again.pixels.size(), image.pixels.size());
  size_t changed = 0;
  for (size_t i = 0; i < image.pixels.size(); ++i) changed += image.pixels[i] != again.pixels[i];
  EXPECT_EQ(changed, 0u);

  ASSERT_TRUE(WaitHidden(tip));
  EXPECT_GE(::GetTickCount() - shown, tip.m_autoHideDelay - kTimerSlackMs);
  // Resting on the same tool does not bring it back; leaving and returning does.
  live::Pump(2 * tip.m_initialDelay);
  EXPECT_FALSE(TipVisible(tip));
  MoveOver(kDisabled, {5, 5});
  MoveOver(kButton, {35, 30});
  EXPECT_TRUE(WaitShown(tip));
}

TEST_F(HtmlTooltip, FlipsAtEveryCornerOfTheScreen) {
  RecordingTip& tip = dialog.tip;
  tip.AddTool(Wnd(kButton), Tool(1, L"A tip near a corner of the screen"));
  const int W = ::GetSystemMetrics(SM_CXSCREEN), H = ::GetSystemMetrics(SM_CYSCREEN);
  const CRect dialogRect = ScreenRectOf(dialog.GetSafeHwnd());
  CRect client, button;
  dialog.GetClientRect(&client);
  ::GetClientRect(Item(kButton), &button);
  const struct {
    const wchar_t* name;
    bool right, bottom;
    UINT direction;
  } kCorners[] = {
      {L"tooltip_corner_top_left", false, false, TIPD_BELOW_TAIL_LEFT},
      {L"tooltip_corner_top_right", true, false, TIPD_BELOW_TAIL_RIGHT},
      {L"tooltip_corner_bottom_left", false, true, TIPD_ABOVE_TAIL_LEFT},
      {L"tooltip_corner_bottom_right", true, true, TIPD_ABOVE_TAIL_RIGHT},
  };
  for (const auto& c : kCorners) {
    SCOPED_TRACE(testing::Message() << "corner " << (c.bottom ? "bottom " : "top ") << (c.right ? "right" : "left"));
    // The dialog in the corner, its tool in the client area's corner nearest to the screen's.
    const int x = c.right ? W - dialogRect.Width() : 0, y = c.bottom ? H - dialogRect.Height() : 0;
    dialog.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(Item(kButton), HWND_TOP, c.right ? client.right - button.Width() : 0,
                   c.bottom ? client.bottom - button.Height() : 0, 0, 0, SWP_NOSIZE);
    live::Pump(50);
    MoveOver(kDisabled, {5, 5});
    ASSERT_TRUE(WaitHidden(tip));
    // Across, the tail's tip sits 16 pixels in from the balloon's end: the cursor stays further
    // in than that so the whole balloon can be on the screen.
    MoveOver(kButton, {c.right ? button.right - 20 : 20, c.bottom ? button.bottom - 3 : 3});
    ASSERT_TRUE(WaitShown(tip));
    EXPECT_EQ(TooltipProbe::Direction(tip), c.direction);
    const CRect window = ScreenRectOf(tip.GetSafeHwnd());
    const CSize balloon = TooltipProbe::WindowSize(tip);
    EXPECT_GE(window.left, 0);
    EXPECT_GE(window.top, 0);
    EXPECT_LE(window.left + balloon.cx, W);
    EXPECT_LE(window.top + balloon.cy, H);
    POINT cursor;
    ::GetCursorPos(&cursor);
    EXPECT_EQ(window.TopLeft() + TooltipProbe::Anchor(tip), CPoint(cursor));
    SaveTipCapture(dialog, c.name);
  }
}

TEST_F(HtmlTooltip, TheWidthLimitWrapsLongTexts) {
  RecordingTip& tip = dialog.tip;
  const wchar_t* kLong =
      L"A long tooltip text that has far more words than fit on one line of the narrow tip, so the drawer "
      L"breaks it at blanks into several lines.";
  tip.AddTool(Wnd(kButton), Tool(1, kLong));
  tip.m_drawer.SetMaxWidth(0);
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  const CRect oneLine = TooltipProbe::Text(tip);

  tip.m_drawer.SetMaxWidth(160);
  MoveOver(kDisabled, {5, 5});
  ASSERT_TRUE(WaitHidden(tip));
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  const CRect wrapped = TooltipProbe::Text(tip);
  EXPECT_GT(oneLine.Width(), 160);
  EXPECT_LE(wrapped.Width(), 161);
  EXPECT_GE(wrapped.Height(), 4 * (oneLine.Height() - 1));
  EXPECT_EQ(TooltipProbe::Body(tip).Width(), wrapped.Width() + 24);
  SaveTipCapture(dialog, L"tooltip_wrapped");
}

TEST_F(HtmlTooltip, TheOwnerFillsTheTextAndAnEmptyTextShowsNothing) {
  RecordingTip& tip = dialog.tip;
  tip.AddTool(Wnd(kRects), Tool(21, L"", CRect(0, 0, 60, 70)));
  tip.AddTool(Wnd(kRects), Tool(22, L"", CRect(60, 0, 200, 70)));
  dialog.textFor = [](UINT id, POINT) { return id == 21 ? std::wstring(L"Left half") : std::wstring(); };

  MoveOver(kRects, {20, 20});
  ASSERT_TRUE(WaitShown(tip));
  ASSERT_FALSE(dialog.notes.empty());
  EXPECT_EQ(dialog.notes.back().id, 21u);
  EXPECT_EQ(dialog.notes.back().toolWnd, Item(kRects));
  EXPECT_EQ(CPoint(dialog.notes.back().point), CPoint(ScreenPoint(Item(kRects), {20, 20})));
  EXPECT_EQ(dialog.notes.back().text, CString(L"Left half"));

  // The other rectangle's tool is asked too, but its empty text shows no tip.
  MoveOver(kRects, {100, 20});
  ASSERT_TRUE(live::PumpUntil([&] { return dialog.notes.back().id == 22u; }, kWaitMs));
  live::Pump(2 * tip.m_initialDelay);
  EXPECT_FALSE(TipVisible(tip));
  EXPECT_EQ(TooltipProbe::State(tip), TooltipProbe::kHidden);

  // A disabled control and the dialog's own background have no tool.
  const size_t asked = dialog.notes.size();
  MoveOver(kDisabled, {10, 10});
  live::Pump(2 * tip.m_initialDelay);
  EXPECT_EQ(dialog.notes.size(), asked);
  EXPECT_FALSE(TipVisible(tip));
}

// An owner that closes the tip while it asks for the text: nothing shows and the tip stays
// hidden instead of counting itself shown without a window.
TEST_F(HtmlTooltip, ATipClosedByItsOwnerWhileAskingStaysHidden) {
  RecordingTip& tip = dialog.tip;
  tip.AddTool(Wnd(kButton), Tool(1, L"Never shown"));
  dialog.destroyOnShowing = true;
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(live::PumpUntil([&] { return !dialog.notes.empty(); }, kWaitMs));
  live::Pump(2 * tip.m_initialDelay);
  EXPECT_EQ(tip.GetSafeHwnd(), nullptr);
  EXPECT_EQ(TooltipProbe::State(tip), TooltipProbe::kHidden);
  EXPECT_TRUE(tip.painted.empty());
}

TEST_F(HtmlTooltip, KeysAndClicksHideTheTipAtOnce) {
  RecordingTip& tip = dialog.tip;
  tip.m_autoHideDelay = 0;  // it would stay for good otherwise
  tip.AddTool(Wnd(kButton), Tool(1, L"Stays until a key or a click"));
  tip.AddTool(Wnd(kRects), Tool(2, L"Second tool"));
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  live::Key(VK_SHIFT);
  EXPECT_TRUE(WaitHidden(tip));

  MoveOver(kRects, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  live::ButtonDown();
  live::ButtonUp();
  EXPECT_TRUE(WaitHidden(tip));
}

TEST_F(HtmlTooltip, FadingStepsAndPerToolTransparency) {
  RecordingTip& tip = dialog.tip;
  PPToolInfo half = Tool(1, L"Half transparent");
  half.mask = TIPM_TRANSPARENCY;
  half.transparency = 40;
  tip.AddTool(Wnd(kButton), half);
  tip.AddTool(Wnd(kRects), Tool(2, L"Opaque"));

  // Without fade steps the tip paints straight at its transparency.
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  EXPECT_EQ(TooltipProbe::Transparency(tip), 40);
  for (int t : tip.painted) EXPECT_EQ(t, 40);
  SaveTipCapture(dialog, L"tooltip_transparent");

  // With them it passes through steps of 20 on the way in and out.
  tip.m_fadeInStep = 20;
  tip.m_fadeOutStep = 20;
  MoveOver(kRects, {30, 30});
  ASSERT_TRUE(WaitHidden(tip));
  tip.painted.clear();
  ASSERT_TRUE(WaitShown(tip));
  const std::vector<int> in = tip.painted;
  ASSERT_TRUE(WaitHidden(tip));
  const std::vector<int> out(tip.painted.begin() + static_cast<long>(in.size()), tip.painted.end());
  ASSERT_GE(in.size(), 3u);
  EXPECT_EQ(in.front(), 100);
  EXPECT_EQ(in.back(), 0);
  for (size_t i = 1; i < in.size(); ++i) EXPECT_LE(in[i], in[i - 1]);
  ASSERT_FALSE(out.empty());
  for (size_t i = 1; i < out.size(); ++i) EXPECT_GE(out[i], out[i - 1]);
  EXPECT_GT(out.front(), 0);
  EXPECT_LT(out.back(), 100);
}

// A tool prepared while the old tip fades out waits for the fade-out. Leaving every tool, or a
// key during the fade-out, drops it: it never shows where the pointer has no tool or is back
// on the first one.
TEST_F(HtmlTooltip, ADroppedPendingToolDoesNotShowAfterTheFadeOut) {
  const struct {
    const char* name;
    bool key;
    WORD last;
    POINT lastPoint;
  } kCases[] = {
      {"left during the fade-out", false, kDisabled, {5, 5}},
      {"a key during the fade-out, then left", true, kDisabled, {5, 5}},
      {"a key during the fade-out, then back on the first tool", true, kButton, {35, 30}},
  };
  RecordingTip& tip = dialog.tip;
  tip.m_initialDelay = 200;
  tip.m_fadeOutStep = 300;  // five steps: 1.5 s
  tip.AddTool(Wnd(kButton), Tool(1, L"First tool"));
  tip.AddTool(Wnd(kRects), Tool(2, L"Second tool"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MoveOver(kDisabled, {10, 10});
    ASSERT_TRUE(WaitHidden(tip));
    live::Pump(5 * tip.m_fadeOutStep);
    dialog.notes.clear();
    MoveOver(kButton, {30, 30});
    ASSERT_TRUE(WaitShown(tip));
    MoveOver(kRects, {30, 30});  // the first tip fades out, the second tool waits
    live::Pump(100);
    ASSERT_TRUE(TipVisible(tip));
    if (c.key) live::Key(VK_SHIFT);
    MoveOver(c.last, c.lastPoint);
    live::Pump(5 * tip.m_fadeOutStep + 1000);
    EXPECT_FALSE(TipVisible(tip));
    for (const Note& n : dialog.notes) EXPECT_NE(n.id, 2u);
  }
}

// A repaint while the tip fades out for the tool waiting to show makes that tool the current
// one: back on the first tool, the first tool's tip shows there, not the waiting one's.
TEST_F(HtmlTooltip, ARepaintDuringTheFadeOutTakesTheWaitingTool) {
  RecordingTip& tip = dialog.tip;
  tip.m_fadeOutStep = 300;  // five steps: 1.5 s
  tip.AddTool(Wnd(kButton), Tool(1, L"First tool"));
  tip.AddTool(Wnd(kRects), Tool(2, L"Second tool"));
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  MoveOver(kRects, {30, 30});  // the first tip fades out, the second tool waits
  live::Pump(100);
  ASSERT_TRUE(TipVisible(tip));
  ::RedrawWindow(tip.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  dialog.notes.clear();
  MoveOver(kButton, {35, 30});
  ASSERT_TRUE(WaitShown(tip));
  ASSERT_FALSE(dialog.notes.empty());
  EXPECT_EQ(dialog.notes.back().id, 1u);
}

// A repaint while the tip fades out after the pointer left every tool takes no tool back: the
// tool left shows its tip again when the pointer returns to it.
TEST_F(HtmlTooltip, ARepaintAfterLeavingEveryToolKeepsTheToolFreeToShowAgain) {
  RecordingTip& tip = dialog.tip;
  tip.m_fadeOutStep = 300;  // five steps: 1.5 s
  tip.AddTool(Wnd(kButton), Tool(1, L"First tool"));
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  MoveOver(kDisabled, {5, 5});  // no tool there: the tip fades out
  live::Pump(100);
  ASSERT_TRUE(TipVisible(tip));
  ::RedrawWindow(tip.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_TRUE(WaitHidden(tip));
  dialog.notes.clear();
  MoveOver(kButton, {35, 30});
  ASSERT_TRUE(WaitShown(tip)) << "the first tool's tip shows again";
  ASSERT_FALSE(dialog.notes.empty());
  EXPECT_EQ(dialog.notes.back().id, 1u);
}

// A view whose contents are taller than its window and move under its scroll bar.
class ScrolledView : public CScrollView {
 public:
  void OnDraw(CDC*) override {}
};

TEST_F(HtmlTooltip, AScrolledViewsToolsMoveWithItsContents) {
  RecordingTip& tip = dialog.tip;
  // Room below the controls for a view 120 pixels high over 300 pixels of contents.
  CRect client;
  dialog.GetClientRect(&client);
  CRect window = ScreenRectOf(dialog.GetSafeHwnd());
  dialog.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + 150, SWP_NOMOVE | SWP_NOZORDER);
  auto* view = new ScrolledView;  // deletes itself with its window
  ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                           CRect(10, client.bottom + 10, 210, client.bottom + 130), &dialog, 105));
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 299, 120, 100, 0};
  ::SetScrollInfo(view->GetSafeHwnd(), SB_VERT, &info, TRUE);
  // Tool rectangles in the contents' coordinates: the upper one at 0-59, the lower one at 100-159.
  tip.AddTool(view, Tool(1, L"Upper part", CRect(0, 0, 200, 60)));
  tip.AddTool(view, Tool(2, L"Lower part", CRect(0, 100, 200, 160)));

  // Scrolled down by 100: the window's top shows the lower tool.
  live::MoveTo(view->GetSafeHwnd(), {50, 20});
  ASSERT_TRUE(WaitShown(tip));
  EXPECT_EQ(dialog.notes.back().id, 2u);

  // Scrolled back to the top, the same place shows the upper tool.
  info.fMask = SIF_POS;
  info.nPos = 0;
  ::SetScrollInfo(view->GetSafeHwnd(), SB_VERT, &info, TRUE);
  live::MoveTo(view->GetSafeHwnd(), {52, 22});
  ASSERT_TRUE(live::PumpUntil([&] { return TipVisible(tip) && dialog.notes.back().id == 1; }, kWaitMs));
  view->DestroyWindow();
}

TEST_F(HtmlTooltip, ADropDownComboBoxIsOneToolWithItsEditField) {
  RecordingTip& tip = dialog.tip;
  tip.AddTool(Wnd(kCombo), Tool(3, L"Combo box"));
  HWND edit = ::GetWindow(Item(kCombo), GW_CHILD);
  ASSERT_NE(edit, nullptr);
  live::MoveTo(edit, {5, 5});
  ASSERT_TRUE(WaitShown(tip));
  ASSERT_FALSE(dialog.notes.empty());
  EXPECT_EQ(dialog.notes.back().toolWnd, Item(kCombo));
}

TEST_F(HtmlTooltip, AReshowToolShowsAgainWhereTheCursorRests) {
  RecordingTip& tip = dialog.tip;
  PPToolInfo tool = Tool(5, L"");
  tool.mask = TIPM_BEHAVIOUR;
  tool.behaviour = TIPB_RESHOW;
  tip.m_autoHideDelay = 0;
  tip.AddTool(Wnd(kButton), tool);
  dialog.textFor = [](UINT, POINT point) { return L"Shown at " + std::to_wstring(point.x); };
  MoveOver(kButton, {20, 30});
  ASSERT_TRUE(WaitShown(tip));
  const CRect first = ScreenRectOf(tip.GetSafeHwnd());
  ASSERT_EQ(dialog.notes.size(), 1u);
  // A move inside the tool hides the tip and shows it again (a new showing request) where
  // the cursor rests.
  MoveOver(kButton, {60, 30});
  ASSERT_TRUE(live::PumpUntil([&] { return dialog.notes.size() == 2 && TipVisible(tip); }, kWaitMs));
  const CRect second = ScreenRectOf(tip.GetSafeHwnd());
  POINT cursor;
  ::GetCursorPos(&cursor);
  EXPECT_EQ(second.TopLeft() + TooltipProbe::Anchor(tip), CPoint(cursor));
  EXPECT_EQ(second.left - first.left, 40);
  EXPECT_EQ(dialog.notes.back().text, CString(("Shown at " + std::to_string(cursor.x)).c_str()));
}

TEST_F(HtmlTooltip, EscapedUserTextShowsItsSpecialCharacters) {
  RecordingTip& tip = dialog.tip;
  const std::wstring escaped = html::EscapeText(L"AA<KK & QQ>JJ");
  tip.AddTool(Wnd(kButton), Tool(1, escaped.c_str()));
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  // The drawer keeps the text as it will draw it: the escapes turned back into the characters.
  const std::wstring& prepared = tip.m_drawer.Renderer().PreparedText();
  EXPECT_NE(prepared.find(L"AA<<KK & QQ>JJ"), std::wstring::npos);
  SaveTipCapture(dialog, L"tooltip_escaped");
}

TEST_F(HtmlTooltip, WindowInformationModeDescribesTheWindowUnderTheCursor) {
  RecordingTip& tip = dialog.tip;
  tip.m_windowInfoMode = TRUE;
  tip.AddTool(Wnd(kButton), Tool(1, L"unused"));
  MoveOver(kButton, {30, 30});
  ASSERT_TRUE(WaitShown(tip));
  ASSERT_FALSE(dialog.notes.empty());
  const CString text = dialog.notes.back().text;
  EXPECT_NE(text.Find(L"<td width=130 bgcolor=window>Button</td>"), -1);
  EXPECT_NE(text.Find(L"<td width=130 bgcolor=window>101</td>"), -1);
  EXPECT_NE(text.Find(L"<td width=130 bgcolor=window>Yes</td>"), -1);
  EXPECT_NE(text.Find(L"<td width=130 bgcolor=window>Tooltip host</td>"), -1);
  SaveTipCapture(dialog, L"tooltip_window_info");

  // Values lose their markup and long ones are cut.
  ::SetWindowTextW(Item(kButton), L"<b>A title that is far too long to show</b>");
  const CString described = TooltipProbe::DescribeWindow(Item(kButton), {1, 2}, false);
  EXPECT_NE(described.Find(L">?b&gt;A title that is fa ...</td>"), -1) << described.GetString();
  EXPECT_NE(described.Find(L">No</td>"), -1);
  // An entity in a title stays as typed: escaped for the markup, not read as one.
  ::SetWindowTextW(Item(kButton), L"R&amp;D");
  const CString entity = TooltipProbe::DescribeWindow(Item(kButton), {1, 2}, false);
  EXPECT_NE(entity.Find(L">R&amp;amp;D</td>"), -1) << entity.GetString();
}

// A hidden control inside a visible window (a layout hides what it does not use, tools and all)
// shows no tip there: the tip is the visible window's.
TEST_F(HtmlTooltip, HiddenChildrenArePassedOver) {
  RecordingTip& tip = dialog.tip;
  HWND panel = Item(kRects);
  CRect r;
  ::GetClientRect(panel, &r);
  HWND hidden = ::CreateWindowExW(0, L"Button", L"Hidden", WS_CHILD | BS_PUSHBUTTON, 0, 0, r.Width(), r.Height(),
                                  panel, nullptr, nullptr, nullptr);
  ASSERT_NE(hidden, nullptr);
  tip.AddTool(CWnd::FromHandle(hidden), Tool(7, L"Hidden"));
  tip.AddTool(CWnd::FromHandle(panel), Tool(2, L"Panel"));
  MoveOver(kRects, {30, 20});
  ASSERT_TRUE(WaitShown(tip));
  EXPECT_EQ(dialog.notes.back().toolWnd, panel);
  EXPECT_EQ(dialog.notes.back().text, CString(L"Panel"));
  live::Key(VK_SHIFT);  // hides it at once
  EXPECT_TRUE(WaitHidden(tip));
  ::DestroyWindow(hidden);
}

}  // namespace
