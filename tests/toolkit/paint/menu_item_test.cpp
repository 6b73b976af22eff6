// Popup-menu rows in the classic look with the probe manager, and the row record itself.
#include <vector>

#include "menu_test_sources.h"
#include "menu_test_util.h"
#include "toolkit/foundation/cmd_icon.h"

namespace {

using namespace pmtest;

// An object of no class the drawing knows.
struct PlainObject : CObject {};
using menutest::BoxOf;
using menutest::IsEmptyBox;
using Request = CExtPaintManager::MenuItemPaintRequest;

// The sizes make the icon arithmetic below easy to follow. A 16-pixel icon has (26 - 16) / 2 = 5
// pixels beside it in the gutter and (24 - 16) / 2 = 4 above it in the row.
constexpr int kW = 200, kH = 24, kGutter = 26;

// Builds a plain row that the tests then alter field by field. The item and row rectangles are the
// same, and of the nine flags only the sixth, m_enabled, is set. Tests of disabled rows have to
// clear it themselves.
Request Item(CObject* source, const RECT& row = RECT{0, 0, kW, kH}, LPCWSTR text = L"") {
  return Request(source, row, row, kGutter, text, nullptr, nullptr, false, false, false, false, false, true, false,
                 false, false, 0, nullptr);
}

TEST(MenuItemPaintRequest, ConstructorsStartFromNeutralValues) {
  const Request blank;
  EXPECT_STREQ(blank.m_text, L"");
  EXPECT_STREQ(blank.m_accelText, L"");
  EXPECT_STREQ(blank.m_extraText, L"");
  EXPECT_EQ(blank.m_clrText, kColorNone);
  EXPECT_EQ(blank.m_clrIconBackground, kColorNone);
  EXPECT_FALSE(blank.m_enabled || blank.m_popup || blank.m_submenuOpen || blank.m_noBackground);
  EXPECT_TRUE(blank.m_inplaceText.IsEmpty());

  PlainObject source;
  const RECT item{1, 2, 30, 20}, row{0, 0, 32, 22};
  // The handle is made up. The record only has to store it and give it back, and nothing here
  // draws with it.
  HFONT font = reinterpret_cast<HFONT>(static_cast<INT_PTR>(0x1234));
  // The nine flags follow the order popup, selected, checked, radio, indeterminate, enabled, then
  // rarely used for this, the previous and the next item. True and false are mixed so that most
  // swaps of neighbouring arguments would show.
  const Request full(&source, item, row, 24, nullptr, nullptr, nullptr, true, true, false, true, true, true, false,
                     true, false, 61536, font);
  EXPECT_EQ(full.m_source, &source);
  EXPECT_TRUE(::EqualRect(&full.m_rect, &item));
  EXPECT_TRUE(::EqualRect(&full.m_rowRect, &row));
  EXPECT_EQ(full.m_iconAreaWidth, 24);
  EXPECT_STREQ(full.m_text, L"");  // null texts become the empty string
  EXPECT_STREQ(full.m_accelText, L"");
  EXPECT_STREQ(full.m_extraText, L"");
  EXPECT_EQ(full.m_lParam, 0);
  EXPECT_TRUE(full.m_popup && full.m_selected && full.m_radio && full.m_indeterminate && full.m_enabled &&
              full.m_prevRarelyUsed);
  EXPECT_FALSE(full.m_checked || full.m_rarelyUsed || full.m_nextRarelyUsed);
  // The constructor has no parameters for these flags, so they must start out false even when the
  // others are given.
  EXPECT_FALSE(full.m_noBackground || full.m_glyphArrow || full.m_splitArrow || full.m_extraCheckColumn ||
               full.m_extraChecked || full.m_itemStyleBit || full.m_submenuOpen);
  EXPECT_TRUE(::IsRectEmpty(&full.m_inplaceRect));
  EXPECT_EQ(full.m_commandId, 61536u);
  EXPECT_EQ(full.m_font, font);
  EXPECT_EQ(full.m_clrText, kColorNone);
}

TEST(BasePopupItem, HighlightStartsOnePixelInAndSkipsTheGutterOfMarkedItems) {
  // The four numbers are the ids expected in row 1 at x 0, 1, 26 and 27. In a hot checked item the
  // highlight begins only at 27, one pixel past the gutter, while a hot item without a mark is
  // highlighted from x 1.
  struct Case {
    const char* name;
    bool selected, checked;
    int atZero, atOne, atGutterEnd, middle;
  } cases[] = {
      {"plain", false, false, 1000, 1000, 1000, 1000},
      {"hot", true, false, 1000, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT},
      {"hot checked", true, true, 1000, kNotProbe, 1000, COLOR_HIGHLIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menutest::Probe<CExtPaintManager> pm;
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request r = Item(nullptr, RECT{0, 0, kW, kH}, L"W");
    r.m_selected = c.selected;
    r.m_checked = c.checked;
    pm.DrawPopupItem(*canvas.dc(), r);
    EXPECT_EQ(ProbeIdAt(canvas, 0, 1), c.atZero);
    // Here kNotProbe means that the pixel is not compared. It is used for the hot checked row,
    // where x 1 is left open.
    if (c.atOne != kNotProbe) { EXPECT_EQ(ProbeIdAt(canvas, 1, 1), c.atOne); }
    EXPECT_EQ(ProbeIdAt(canvas, kGutter, 1), c.atGutterEnd);
    EXPECT_EQ(ProbeIdAt(canvas, kGutter + 1, 1), c.middle);
    // Text 6 pixels inside the highlight, which for an item without a mark skips the gutter too.
    const RECT text = BoxOf(canvas, c.selected ? 1019 : 1018, RECT{kGutter, 0, 120, kH});
    ASSERT_FALSE(IsEmptyBox(text));
    // The text starts at 26 + 1 + 6 = 33, and two more pixels are allowed because a letter's ink
    // need not begin at the edge of its cell.
    EXPECT_GE(text.left, kGutter + 1 + 6);
    EXPECT_LE(text.left, kGutter + 1 + 8);
  }
}

TEST(BasePopupItem, RarelyUsedRunOfThreeAndOfOne) {
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    menutest::Probe<CExtPaintManager> pm;
    ctltest::Canvas canvas(kW, kH * count, kProbeBackground);
    for (int i = 0; i < count; ++i) {
      Request r = Item(nullptr, RECT{0, kH * i, kW, kH * (i + 1)});
      r.m_rarelyUsed = true;
      // The neighbour flags join the items into one run. In a run of three, the first has only a
      // next, the last only a previous and the middle one both; a single item has neither and so
      // must draw both edges itself.
      r.m_prevRarelyUsed = i > 0;
      r.m_nextRarelyUsed = i < count - 1;
      pm.DrawPopupItem(*canvas.dc(), r);
    }
    EXPECT_EQ(ProbeIdAt(canvas, 100, 0), COLOR_BTNSHADOW);
    // The run closes with a highlight line in its last row, which is y 23 for one item and y 71
    // for three.
    EXPECT_EQ(ProbeIdAt(canvas, 100, kH * count - 1), COLOR_BTNHIGHLIGHT);
    // No edge line may appear between the items, and the plain menu colour 1000 may not show
    // either, so the run has to look like one filled block.
    for (int y = 1; y < kH * count - 1; ++y) {
      const int id = ProbeIdAt(canvas, 100, y);
      EXPECT_TRUE(id != COLOR_BTNSHADOW && id != COLOR_BTNHIGHLIGHT && id != 1000) << y;
    }
  }
}

TEST(BasePopupItem, DisabledTextEmbossedRightToLeftThroughTheRecordLeftToRight) {
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "rtl" : "ltr");
    CExtPopupMenuWnd menu;
    // The reading direction is taken from the source object, so the menu is passed to the request
    // instead of a flag.
    menu.rtl = rtl;
    menutest::Probe<CExtPaintManager> pm;
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request r = Item(&menu, RECT{0, 0, kW, kH}, L"WWW");
    r.m_enabled = false;
    pm.DrawPopupItem(*canvas.dc(), r);
    const RECT body = BoxOf(canvas, 1020);
    const RECT light = BoxOf(canvas, COLOR_BTNHIGHLIGHT);
    if (rtl) {
      ASSERT_FALSE(IsEmptyBox(body));
      ASSERT_FALSE(IsEmptyBox(light));
      EXPECT_EQ(light.right, body.right + 1);  // the highlight copy moved by (1, 1)
      EXPECT_EQ(light.bottom, body.bottom + 1);
      EXPECT_GT(body.left, kW / 2);  // right-aligned
    } else {
      EXPECT_TRUE(IsEmptyBox(body));  // the disabled-text record draws it, not the plain colour
      // The left-to-right text has no single known colour, so anything in the text area that
      // differs from the menu face counts as ink. More than 10 such pixels are enough to show that
      // something was written.
      int ink = 0;
      for (int x = kGutter; x < 120; ++x)
        for (int y = 0; y < kH; ++y) ink += ProbeIdAt(canvas, x, y) != 1000;
      EXPECT_GT(ink, 10);
    }
  }
}

TEST(BasePopupItem, SplitArrowPartAndColours) {
  // Both rows are selected, yet the arrow part takes the highlight only while its submenu is open.
  // When closed it keeps the menu face 1000 and the normal text colour 1018.
  struct Case {
    bool open;
    int arrow, part;
  } cases[] = {{false, 1018, 1000}, {true, 1006, COLOR_HIGHLIGHT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open ? "open" : "closed");
    menutest::Probe<CExtPaintManager> pm;
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request r = Item(nullptr);
    r.m_popup = r.m_splitArrow = r.m_selected = true;
    r.m_submenuOpen = c.open;
    pm.DrawPopupItem(*canvas.dc(), r);
    EXPECT_EQ(ProbeIdAt(canvas, kW - 19, 1), c.part);  // from the arrow box's leading edge
    // The arrow part begins at x 181, so x 180 still belongs to the main part and is highlighted
    // in both cases.
    EXPECT_EQ(ProbeIdAt(canvas, kW - 20, 1), COLOR_HIGHLIGHT);
    EXPECT_FALSE(IsEmptyBox(BoxOf(canvas, c.arrow, RECT{kW - 19, 3, kW - 3, kH - 3})));
  }
}

TEST(BasePopupItem, CheckMarkInASunkenBoxAroundTheCentredIconArea) {
  menutest::Probe<CExtPaintManager> pm;
  ctltest::Canvas canvas(kW, kH, kProbeBackground);
  Request r = Item(nullptr);
  r.m_checked = true;
  pm.DrawPopupItem(*canvas.dc(), r);
  // Icon area 16 x 16 moved (26 - 16) / 2 = 5 right and 4 down; box grown by 2: x 3..22, y 2..21.
  EXPECT_EQ(ProbeIdAt(canvas, 3, 2), 1009);
  // The dark colour 1009 on the left and top with the light 1006 on the right and bottom makes the
  // box look sunken. The frame around a hot icon uses the same pair the other way round.
  EXPECT_EQ(ProbeIdAt(canvas, 3, 12), 1009);
  EXPECT_EQ(ProbeIdAt(canvas, 22, 21), 1006);
  EXPECT_EQ(ProbeIdAt(canvas, 22, 5), 1006);
  EXPECT_EQ(ProbeIdAt(canvas, 10, 12), 1018);  // check mark at (10, 10), first stroke pixel (0, 2)
}

// A solid 24-bit icon of the size in the probe colour of the id.
void SolidIcon(CExtCmdIcon& icon, int cx, int cy, int id) {
  BITMAPINFO bi{};
  // A positive height stores the rows from the bottom up, which makes no difference for a picture
  // of one colour.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP handle = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // A fatal assertion returns only from the function it stands in and needs that function to
  // return void, hence the icon is passed in by reference.
  ASSERT_NE(handle, nullptr);
  const COLORREF c = ProbeColor(id);
  // The rows of a DIB are padded to a multiple of four bytes. Sixteen pixels take 48 bytes and
  // need no padding, while 5 pixels take 15 bytes and are padded to 16.
  const int stride = (cx * 3 + 3) & ~3;
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      BYTE* p = static_cast<BYTE*>(bits) + y * stride + 3 * x;
      // 24-bit DIB pixels are stored as blue, green, red, the reverse of the order in a COLORREF.
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  icon.AssignFromHBITMAP(handle, static_cast<COLORREF>(-1), nullptr, false);
}

TEST(BasePopupItem, IconCentredInTheGutterWithARaisedFrameWhenHot) {
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "rtl" : "ltr");
    CExtPopupMenuWnd menu;
    menu.rtl = rtl;
    menutest::Probe<CExtPaintManager> pm;
    CExtCmdIcon icon;
    // Id 4321 is used for the icon alone, so the box around its pixels is exactly where the icon
    // was drawn.
    SolidIcon(icon, 16, 16, 4321);
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request r = Item(&menu);
    r.m_icon = &icon;
    r.m_selected = true;
    pm.DrawPopupItem(*canvas.dc(), r);
    // (26 - 16) / 2 = 5 from the leading edge, (24 - 16) / 2 = 4 down; the mark box 2 around it.
    const RECT expected = rtl ? RECT{kW - 21, 4, kW - 5, 20} : RECT{5, 4, 21, 20};
    const RECT got = BoxOf(canvas, 4321);
    EXPECT_TRUE(::EqualRect(&got, &expected)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    // The frame's corner lies two pixels outside the icon. At the far corner the offset is only 1,
    // because right and bottom already lie one pixel past the icon.
    EXPECT_EQ(ProbeIdAt(canvas, expected.left - 2, expected.top - 2), 1006);
    EXPECT_EQ(ProbeIdAt(canvas, expected.right + 1, expected.bottom + 1), 1009);
  }
}

TEST(XpPopupItemIcon, HandedToTheIconLayoutOnePixelBeforeTheGutterCentre) {
  // The override replaces the real layout and draws nothing. It only notes the arguments, so the
  // test sees what DrawPopupItem hands over and not how the icon looks in the end.
  struct Recorder : menutest::Probe<CExtPaintManagerXP> {
    void LayoutIconAndText(CDC&, bool horizontal, CExtCmdIcon* icon, const RECT& content, bool pushed, bool enabled,
                           bool hover, int align, bool rtl, RECT*, RECT*, const RECT*, COLORREF back) override {
      calls.push_back({horizontal, icon, content, pushed, enabled, hover, align, rtl, back});
    }
    // The rectangle is kept as a copy, since the reference passed to the override need not stay
    // valid once the call has returned.
    struct Call {
      bool horizontal;
      CExtCmdIcon* icon;
      RECT content;
      bool pushed, enabled, hover;
      int align;
      bool rtl;
      COLORREF back;
    };
    std::vector<Call> calls;
  } pm;
  CExtCmdIcon icon;
  SolidIcon(icon, 16, 12, 4321);  // a low icon of 18 pixels or less is laid out square
  ctltest::Canvas canvas(kW, kH, kProbeBackground);
  Request r = Item(nullptr);
  r.m_icon = &icon;
  r.m_checked = r.m_selected = true;
  r.m_clrIconBackground = RGB(9, 9, 9);
  pm.DrawPopupItem(*canvas.dc(), r);
  ASSERT_EQ(pm.calls.size(), 1u);
  const auto& call = pm.calls[0];
  // The gutter centre would put the icon at x 5, and XP starts one pixel earlier. The top is (24 -
  // 16) / 2 = 4 because the 12-pixel icon is laid out 16 high; its true height would have given 6.
  const RECT expected{4, 4, 20, 20};
  EXPECT_TRUE(::EqualRect(&call.content, &expected));
  // The checked flag arrives as pushed and the selected flag as hover, while enabled comes from
  // the default in Item.
  EXPECT_TRUE(call.horizontal && call.pushed && call.enabled && call.hover);
  EXPECT_FALSE(call.rtl);
  EXPECT_EQ(call.icon, &icon);
  EXPECT_EQ(call.align, 4);
  EXPECT_EQ(call.back, RGB(9, 9, 9));
}

// Without an icon (none, or a blank one) the command's system mark takes the icon's place.
template <class Theme>
struct MarkRecorder : menutest::Probe<Theme> {
  // Takes the place of the real drawing and stores the arguments, so the test can compare the
  // command, rectangle and state without looking at pixels.
  void DrawSystemCommandMark(CDC&, UINT command, const RECT& rc, bool hover, bool pushed, bool enabled,
                             COLORREF color) override {
    calls.push_back({command, rc, hover, pushed, enabled, color});
  }
  struct Call {
    UINT command;
    RECT rc;
    bool hover, pushed, enabled;
    COLORREF color;
  };
  std::vector<Call> calls;
};

// Runs the same check for a null icon and for an icon object without an image, since the two must
// lead to the same mark. The rectangle is a parameter because the themes place it differently.
template <class Theme>
void ExpectSystemMarkInPlaceOfTheIcon(const RECT& iconRect) {
  CExtCmdIcon blank;
  for (CExtCmdIcon* icon : {static_cast<CExtCmdIcon*>(nullptr), &blank}) {
    SCOPED_TRACE(icon ? "blank icon" : "no icon");
    ASSERT_TRUE(blank.IsBlank());
    MarkRecorder<Theme> pm;
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request r = Item(nullptr);
    r.m_icon = icon;
    r.m_commandId = SC_CLOSE;
    r.m_selected = true;
    // Selected and disabled are combined on purpose. The mark must still be told that it is hot,
    // so hover does not depend on the item being enabled.
    r.m_enabled = false;
    pm.DrawPopupItem(*canvas.dc(), r);
    ASSERT_EQ(pm.calls.size(), 1u);
    const auto& call = pm.calls[0];
    EXPECT_EQ(call.command, static_cast<UINT>(SC_CLOSE));
    EXPECT_TRUE(::EqualRect(&call.rc, &iconRect));
    EXPECT_TRUE(call.hover);
    EXPECT_FALSE(call.pushed || call.enabled);
    EXPECT_EQ(call.color, kColorNone);
  }
}

TEST(PopupItemIconColumn, SystemMarkInPlaceOfAMissingOrBlankIcon) {
  {
    SCOPED_TRACE("base");
    // The base theme uses the exact gutter centre, x 5. The XP call below expects x 4, the same
    // one-pixel offset as for a real icon.
    ExpectSystemMarkInPlaceOfTheIcon<CExtPaintManager>(RECT{5, 4, 21, 20});
  }
  {
    SCOPED_TRACE("xp");
    ExpectSystemMarkInPlaceOfTheIcon<CExtPaintManagerXP>(RECT{4, 4, 20, 20});
  }
}

TEST(BasePopupSeparator, EtchedLineInsetByHalfASmallIcon) {
  // The inset follows the system's small icon width and is not a fixed number. With 16-pixel icons
  // it is 8, so the line is sampled at x 10 and must be absent at x 7.
  const int inset = ::GetSystemMetrics(SM_CXSMICON) / 2;
  for (bool rarely : {false, true}) {
    SCOPED_TRACE(rarely ? "rarely used" : "plain");
    menutest::Probe<CExtPaintManager> pm;
    ctltest::Canvas canvas(kW, 10, kProbeBackground);
    pm.DrawPopupSeparator(*canvas.dc(), RECT{0, 0, kW, 10}, kGutter, rarely, false, nullptr, 0);
    // In a separator 10 pixels high the etched pair lies in rows 4 and 5. Among rarely used items
    // the upper line is drawn in 1000 instead of 1009, while the lower one stays 1006.
    EXPECT_EQ(ProbeIdAt(canvas, inset + 2, 4), rarely ? 1000 : 1009);
    EXPECT_EQ(ProbeIdAt(canvas, inset + 2, 5), 1006);
    EXPECT_NE(ProbeIdAt(canvas, inset - 1, 4), rarely ? 1000 : 1009);
    EXPECT_NE(ProbeIdAt(canvas, inset + 2, 3), 1009);
    if (!rarely) { EXPECT_EQ(ProbeIdAt(canvas, 100, 2), 1000); }
  }
}

TEST(BasePopupItem, TextFieldFrames) {
  struct Recorder : menutest::Probe<CExtPaintManager> {
    // A fixed width keeps the geometry independent of the system. The drop button then covers x
    // 140 to 152, right behind the field.
    int MeasureDropButtonWidth(CObject*, LPARAM) override { return 12; }
    // Only records the rectangle and two flags, so a test can tell whether the combo box border
    // was requested at all.
    void DrawComboBoxBorder(CDC&, ComboFramePaintRequest& f) override {
      frames.push_back(f.m_rect);
      embedded = f.m_embedded;
      pushed = f.m_pushed;
    }
    std::vector<RECT> frames;
    bool embedded = false, pushed = false;
  };
  struct Case {
    const char* name;
    bool popup, selected, enabled;
    // The points step outwards and inwards from the field at (60, 4). (59, 3) and (58, 2) lie one
    // and two pixels outside it, and (100, 10) is well inside.
    POINT at;
    int id;
  } cases[] = {
      {"field", false, false, true, {58, 2}, COLOR_BTNFACE},
      {"field inner", false, false, true, {59, 3}, COLOR_BTNFACE},
      {"field hot", false, true, true, {59, 3}, COLOR_BTNSHADOW},
      {"field hot corner", false, true, true, {140, 21}, COLOR_BTNHIGHLIGHT},
      {"field disabled", false, false, false, {60, 4}, COLOR_WINDOW},
      {"field disabled fill", false, false, false, {100, 10}, COLOR_BTNFACE},
      {"drop-down disabled", true, false, false, {60, 4}, COLOR_WINDOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder pm;
    ctltest::Canvas canvas(kW, kH + 4, kProbeBackground);
    Request r = Item(nullptr);
    r.m_inplaceRect = RECT{60, 4, 140, 20};
    r.m_popup = c.popup;
    // Hot cases are also open, as one flag sets both fields. Only the plain field is tested this
    // way here; the open drop-down follows after the loop.
    r.m_selected = r.m_submenuOpen = c.selected;
    r.m_enabled = c.enabled;
    pm.DrawPopupItemInplaceEdit(*canvas.dc(), r);
    EXPECT_EQ(ProbeIdAt(canvas, c.at.x, c.at.y), c.id);
    // None of these cases may use the combo box border: they are either without a drop-down or
    // disabled.
    EXPECT_TRUE(pm.frames.empty());
    if (c.popup) { EXPECT_FALSE(IsEmptyBox(BoxOf(canvas, 1018, RECT{140, 4, 152, 21}))); }  // the down arrow
  }
  Recorder pm;
  ctltest::Canvas canvas(kW, kH + 4, kProbeBackground);
  Request r = Item(nullptr);
  r.m_inplaceRect = RECT{60, 4, 140, 20};
  // An enabled, open drop-down is the case that goes through the combo box border. The item is
  // enabled by default from Item.
  r.m_popup = r.m_selected = r.m_submenuOpen = true;
  pm.DrawPopupItemInplaceEdit(*canvas.dc(), r);
  ASSERT_EQ(pm.frames.size(), 1u);
  // The border surrounds the field and its button: 60 - 2 = 58 on the left, 4 - 2 = 2 at the top,
  // 140 + 12 + 2 = 154 on the right. At the bottom it reaches 23, three below the field's 20.
  const RECT field{58, 2, 154, 23};
  EXPECT_TRUE(::EqualRect(&pm.frames[0], &field));
  EXPECT_TRUE(pm.embedded);
  EXPECT_TRUE(pm.pushed);
}

TEST(MenuCombinedWithOwner, ThemeByTheme) {
  CExtToolControlBar bar;
  PlainObject other;
  // The three answers are for no owner, a toolbar and an object of an unrelated class. Only the
  // Office 2007 skin tells them apart, joining a menu to the toolbar alone.
  struct Case {
    CExtPaintManager* pm;
    const char* name;
    bool nullAnswer, barAnswer, otherAnswer;
  };
  // The themes are used directly and not as probes, because the test asks a question and draws
  // nothing.
  CExtPaintManager base;
  CExtPaintManagerXP xp;
  CExtPaintManagerOffice2003 office;
  CExtPaintManagerOffice2003NoThemes officePlain;
  CExtPaintManagerNativeXP native;
  CExtPaintManagerStudio2005 studio2005;
  CExtPaintManagerStudio2008 studio2008;
  CExtPaintManagerStudio2010 studio2010;
  CExtPaintManagerOffice2007_R1 skin;
  const Case cases[] = {
      {&base, "base", false, false, false},         {&native, "native", false, false, false},
      {&studio2008, "studio 2008", false, false, false}, {&xp, "xp", true, true, true},
      {&office, "office 2003", true, true, true},   {&officePlain, "office 2003 plain", true, true, true},
      {&studio2005, "studio 2005", true, true, true}, {&studio2010, "studio 2010", true, true, true},
      {&skin, "office 2007", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.pm->IsMenuCombinedWithOwner(nullptr), c.nullAnswer);
    EXPECT_EQ(c.pm->IsMenuCombinedWithOwner(&bar), c.barAnswer);
    EXPECT_EQ(c.pm->IsMenuCombinedWithOwner(&other), c.otherAnswer);
  }
  // A monochrome face makes the skins join every menu.
  auto& facts = g_PaintManagerHolder.m_facts;
  facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  // The same call with no owner returned false in the table above, so the face colour alone
  // changes the answer.
  EXPECT_TRUE(skin.IsMenuCombinedWithOwner(nullptr));
  // The colour override sits in the global holder and is removed so that it does not stay behind
  // after this test.
  facts.sysColors[COLOR_BTNFACE].reset();
}

}  // namespace
