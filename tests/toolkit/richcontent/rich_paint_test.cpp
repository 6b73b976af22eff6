// Painting laid-out documents into a 32-bit surface under GDI: backgrounds, borders, run text
// inside its laid-out rectangle and images, probed pixel by pixel and captured.
#include <gtest/gtest.h>

#include <string>

#include "emf_font_records.h"
#include "tahoma_canvas.h"
#include "toolkit/richcontent/rich_doc_objects.h"
#include "toolkit/richcontent/rich_layout.h"
#include "toolkit/richcontent/rich_paint_index.h"

namespace {

using richtest::kWhite;

class PaintCanvas : public richtest::TahomaCanvas {
 public:
  PaintCanvas(int width, int height) : richtest::TahomaCanvas(width, height, FW_NORMAL, false) {}
  // Pixels in the rectangle that are not the background.
  int Ink(const RichRect& r, COLORREF background = kWhite) const {
    int n = 0;
    for (int y = std::max(0, r.top); y < std::min(height(), r.bottom); ++y)
      for (int x = std::max(0, r.left); x < std::min(width(), r.right); ++x) n += At(x, y) != background;
    return n;
  }
};

struct Page {
  CExtRichContentLayout doc{nullptr, kRichTextDetect, 0};
  void Paint(PaintCanvas& canvas, const char16_t* html, int width) {
    doc.ParseHtml(html, false);  // keeps the images a test put in the local container
    doc.Layout(canvas.Hdc(), RichRect{0, 0, width, canvas.height()});
    doc.Paint(canvas.Hdc(), RichRect{0, 0, canvas.width(), canvas.height()}, RichPoint{});
  }
  const RichRect& Box(const char16_t* id) { return doc.FindById(id)->m_rcItem; }
};

// Background inside the borders, each border in its colour, and nothing outside the box.
TEST(RichPaint, BackgroundAndSolidBorders) {
  PaintCanvas canvas(200, 100);
  Page page;
  page.Paint(canvas,
             u"<div id=b style='display:block;width:80px;height:40px;margin:5px;background-color:#ff0000;"
             u"border-style:solid;border-width:3px;border-color:#0000ff'></div>",
             200);
  canvas.Save(L"rich_paint_box");
  const RichRect b = page.Box(u"b");
  // The border box starts inside the margin.
  const int l = b.left + 5, t = b.top + 5, r = b.right - 5, bo = b.bottom - 5;
  ASSERT_GT(r - l, 10);
  EXPECT_EQ(canvas.At(l + 1, (t + bo) / 2), RGB(0, 0, 255)) << ctltest::ColorText(canvas.At(l + 1, (t + bo) / 2));
  EXPECT_EQ(canvas.At((l + r) / 2, t + 1), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(r - 1, (t + bo) / 2), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At((l + r) / 2, bo - 1), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At((l + r) / 2, (t + bo) / 2), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(l + 3, t + 3), RGB(255, 0, 0));
  // The margin stays untouched.
  EXPECT_EQ(canvas.At(l - 1, t - 1), kWhite);
  EXPECT_EQ(canvas.At(r, bo), kWhite);
}

// Double, dotted and inset edges: the pattern each style describes; noshade fills the inside; an
// edge whose style draws nothing leaves its neighbours square to the outer corner.
TEST(RichPaint, BorderStyles) {
  PaintCanvas canvas(200, 180);
  Page page;
  page.Paint(canvas,
             u"<div id=d style='display:block;width:60px;height:20px;border:3px double #000000'></div>"
             u"<div id=t style='display:block;width:60px;height:20px;border-top:2px dotted #000000'></div>"
             u"<div id=i style='display:block;width:60px;height:20px;border:4px inset #808080'></div>"
             u"<div id=n noshade=1 style='display:block;width:60px;height:20px;border:3px solid #000000;"
             u"border-bottom-color:#00ff00'></div>"
             u"<div id=x style='display:block;width:60px;height:20px;border:3px solid transparent;"
             u"background-color:#ff0000'></div>"
             u"<div id=m style='display:block;width:60px;height:20px;border:3px solid #000000;"
             u"border-left-style:none'></div>",
             200);
  canvas.Save(L"rich_paint_border_styles");
  const RichRect d = page.Box(u"d");
  const int midY = (d.top + d.bottom) / 2;
  // Double, 3 pixels: line, gap, line.
  EXPECT_EQ(canvas.At(d.left, midY), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(d.left + 1, midY), kWhite);
  EXPECT_EQ(canvas.At(d.left + 2, midY), RGB(0, 0, 0));
  // Dotted, 2 pixels: 2 on, 2 off from the left end.
  const RichRect t = page.Box(u"t");
  EXPECT_EQ(canvas.At(t.left, t.top), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(t.left + 1, t.top + 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(t.left + 2, t.top), kWhite);
  EXPECT_EQ(canvas.At(t.left + 3, t.top), kWhite);
  EXPECT_EQ(canvas.At(t.left + 4, t.top), RGB(0, 0, 0));
  // Inset: the left edge darker than the right one.
  const RichRect i = page.Box(u"i");
  const COLORREF left = canvas.At(i.left + 1, (i.top + i.bottom) / 2);
  const COLORREF right = canvas.At(i.right - 2, (i.top + i.bottom) / 2);
  EXPECT_LT(GetRValue(left), GetRValue(right)) << ctltest::ColorText(left) << " " << ctltest::ColorText(right);
  // Noshade: no edges, the inside in the bottom colour.
  const RichRect n = page.Box(u"n");
  EXPECT_EQ(canvas.At(n.left + 1, (n.top + n.bottom) / 2), kWhite);
  EXPECT_EQ(canvas.At((n.left + n.right) / 2, (n.top + n.bottom) / 2), RGB(0, 255, 0));
  // Transparent: the edges keep their room and show nothing; the background starts inside them.
  const RichRect x = page.Box(u"x");
  const int midX = (x.left + x.right) / 2, midXY = (x.top + x.bottom) / 2;
  EXPECT_EQ(canvas.At(x.left + 1, midXY), kWhite) << ctltest::ColorText(canvas.At(x.left + 1, midXY));
  EXPECT_EQ(canvas.At(midX, x.top + 1), kWhite);
  EXPECT_EQ(canvas.At(x.left + 3, midXY), RGB(255, 0, 0));
  // Left edge none: no mitre towards it, the top and bottom edges run to the box's left end.
  const RichRect m = page.Box(u"m");
  const int midM = (m.top + m.bottom) / 2;
  EXPECT_EQ(canvas.At(m.left + 1, midM), kWhite) << ctltest::ColorText(canvas.At(m.left + 1, midM));
  EXPECT_EQ(canvas.At(m.left, m.top + 2), RGB(0, 0, 0)) << ctltest::ColorText(canvas.At(m.left, m.top + 2));
  EXPECT_EQ(canvas.At(m.left, m.bottom - 3), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(m.right - 1, m.top + 2), RGB(0, 0, 0));
}

// Noshade without a bottom colour fills nothing and draws no edges, though the other edges have
// a colour: what lies under the box shows through all of it.
TEST(RichPaint, NoshadeWithoutABottomColourLeavesTheBoxAsItWas) {
  constexpr COLORREF kUnder = RGB(255, 0, 0);
  PaintCanvas canvas(200, 80);
  Page page;
  page.Paint(canvas,
             u"<div style='display:block;width:120px;height:60px;background-color:#ff0000'>"
             u"<div id=n noshade=1 style='display:block;width:60px;height:20px;border:3px solid #0000ff;"
             u"border-bottom-color:transparent'></div></div>",
             200);
  canvas.Save(L"rich_paint_noshade_without_colour");
  const RichRect n = page.Box(u"n");
  ASSERT_GT(n.right - n.left, 6 + 40);  // room inside the edges
  ASSERT_GT(n.bottom - n.top, 6 + 10);
  const COLORREF middle = canvas.At((n.left + n.right) / 2, (n.top + n.bottom) / 2);
  EXPECT_EQ(middle, kUnder) << ctltest::ColorText(middle);
  EXPECT_EQ(canvas.Ink(n, kUnder), 0);
}

// Boxes inside a box that clips its content keep their own frames.
TEST(RichPaint, FramesInsideAClippingBox) {
  PaintCanvas canvas(200, 100);
  Page page;
  page.Paint(canvas,
             u"<div id=o style='display:block;width:150px;height:80px;overflow:hidden'>"
             u"<div id=f style='display:block;width:60px;height:20px;border:3px solid #0000ff'></div></div>",
             200);
  const RichRect f = page.Box(u"f");
  EXPECT_EQ(canvas.At(f.left + 1, (f.top + f.bottom) / 2), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At((f.left + f.right) / 2, f.top + 1), RGB(0, 0, 255));
}

// A box whose overflow scrolls keeps its content inside and shows its bar.
TEST(RichPaint, ScrollingOverflowIsClipped) {
  PaintCanvas canvas(200, 140);
  Page page;
  page.Paint(canvas,
             u"<div id=o style='display:block;width:150px;height:40px;overflow:scroll'>"
             u"<div style='display:block;width:100px;height:100px;background-color:#ff0000'></div></div>",
             200);
  canvas.Save(L"rich_paint_scrolling_overflow");
  const RichRect o = page.Box(u"o");
  CExtRichContentItem* box = page.doc.FindById(u"o");
  EXPECT_EQ(box->GetScrollBarModeV(), 2);
  EXPECT_EQ(canvas.At(o.left + 10, o.top + 10), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(o.left + 10, o.bottom + 10), kWhite);
}

// A box that clips its content paints it through a surface of its own: text without a colour of
// its own keeps the device context's, and a box far larger than any surface that could be made
// still shows the part in view.
TEST(RichPaint, ClippingBoxesPaintTheirContentAsOnTheDeviceContext) {
  const COLORREF green = RGB(0, 128, 0);
  struct Case {
    const char* what;
    const char16_t* html;
  } cases[] = {
      {"text in the context's colour",
       u"<div id=o style='display:block;width:150px;height:40px;overflow:hidden'>Green text</div>"},
      {"a box of 32000 by 32000",
       u"<div id=o style='display:block;width:32000px;height:32000px;overflow:hidden'>"
       u"<div style='display:block;width:100px;height:100px;background-color:#008000'></div></div>"},
  };
  for (const Case& c : cases) {
    PaintCanvas canvas(200, 120);
    ::SetTextColor(canvas.Hdc(), green);
    Page page;
    page.Paint(canvas, c.html, 200);
    const RichRect o = page.Box(u"o");
    int inGreen = 0;
    for (int y = std::max(0, o.top); y < std::min(canvas.height(), o.bottom); ++y)
      for (int x = std::max(0, o.left); x < std::min(canvas.width(), o.right); ++x) inGreen += canvas.At(x, y) == green;
    EXPECT_GT(inGreen, 20) << c.what;
  }
}

// Run text is drawn inside the run's laid-out rectangle in the style's colour.
TEST(RichPaint, TextInkInsideTheRunRectangles) {
  PaintCanvas canvas(200, 60);
  Page page;
  page.Paint(canvas, u"<p id=p style='display:block;color:#008000'>Hello <b>bold</b> world</p>", 200);
  canvas.Save(L"rich_paint_text");
  CExtRichContentItem* p = page.doc.FindById(u"p");
  RichRect all{1000, 1000, -1000, -1000};
  int words = 0;
  for (CExtRichContentItem* item = p->GetNextItem(); item && item != p->m_pNext; item = item->GetNextItem()) {
    if (item->m_nKind != kRichItemText) continue;
    ++words;
    EXPECT_GT(canvas.Ink(item->m_rcItem), 5) << "no ink in a run";
    all.left = std::min(all.left, item->m_rcItem.left);
    all.top = std::min(all.top, item->m_rcItem.top);
    all.right = std::max(all.right, item->m_rcItem.right);
    all.bottom = std::max(all.bottom, item->m_rcItem.bottom);
  }
  EXPECT_EQ(words, 3);
  EXPECT_EQ(canvas.Ink(RichRect{0, 0, 200, 60}), canvas.Ink(all)) << "ink outside the runs";
  bool green = false;
  for (int y = all.top; y < all.bottom && !green; ++y)
    for (int x = all.left; x < all.right && !green; ++x) green = canvas.At(x, y) == RGB(0, 128, 0);
  EXPECT_TRUE(green);
}

// An image element shows its picture over its box; a background colour fills a list marker's box.
TEST(RichPaint, ImageElementAndListMarker) {
  PaintCanvas canvas(200, 100);
  Page page;
  auto* image = new CExtRichDocObjectImage(u"dot.bmp");
  image->GetBitmap().Create(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) image->GetBitmap().SetPixel(x, y, x < 5 ? 0xFFFF0000u : 0xFF0000FFu);
  page.doc.GetLocalContainer()->Add(image, false);
  page.Paint(canvas,
             u"<img id=i src='dot.bmp'><ul style='display:block;margin-left:30px'>"
             u"<li id=l style='display:list-item;list-style-type:square'>item</li></ul>",
             200);
  canvas.Save(L"rich_paint_image");
  const RichRect i = page.Box(u"i");
  ASSERT_EQ(i.Width(), 10);
  EXPECT_EQ(canvas.At(i.left + 2, i.top + 5), RGB(255, 0, 0)) << ctltest::ColorText(canvas.At(i.left + 2, i.top + 5));
  EXPECT_EQ(canvas.At(i.left + 7, i.top + 5), RGB(0, 0, 255));
  // The square marker lies left of the item's content.
  const RichRect l = page.Box(u"l");
  EXPECT_GT(canvas.Ink(RichRect{0, l.top, l.left, l.bottom}), 10);
}


// A background image without a position is stretched over the whole box; tiles with a
// percentage position start that share of the box (not of the free space) in.
TEST(RichPaint, BackgroundImages) {
  PaintCanvas canvas(200, 120);
  Page page;
  auto* image = new CExtRichDocObjectImage(u"bg.bmp");
  image->GetBitmap().Create(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) image->GetBitmap().SetPixel(x, y, 0xFFFF0000u);
  page.doc.GetLocalContainer()->Add(image, false);
  auto* halves = new CExtRichDocObjectImage(u"halves.bmp");
  halves->GetBitmap().Create(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) halves->GetBitmap().SetPixel(x, y, x < 10 ? 0xFFFF0000u : 0xFF0000FFu);
  page.doc.GetLocalContainer()->Add(halves, false);
  page.Paint(canvas,
             u"<div id=s style='display:block;width:100px;height:40px;background-image:url(bg.bmp)'></div>"
             u"<div id=p style='display:block;width:100px;height:40px;background-image:url(bg.bmp);"
             u"background-repeat:repeat;background-position:50% 50%'></div>"
             u"<div id=v style='display:block;width:100px;height:40px;ui-sbv:visible;"
             u"background-image:url(halves.bmp)'></div>",
             200);
  canvas.Save(L"rich_paint_background_images");
  const RichRect s = page.Box(u"s");
  ASSERT_EQ(s.Width(), 100);
  EXPECT_EQ(canvas.At(s.left + 1, s.top + 1), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(s.right - 1, s.bottom - 1), RGB(255, 0, 0));
  const RichRect p = page.Box(u"p");
  EXPECT_EQ(canvas.At(p.left + 49, p.top + 25), kWhite);
  EXPECT_EQ(canvas.At(p.left + 50, p.top + 20), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(p.left + 99, p.top + 39), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(p.left + 60, p.top + 19), kWhite);
  // A box with a vertical bar: the picture is stretched over the part left of the bar, so its
  // two halves meet in the middle of that part.
  const RichRect v = page.Box(u"v");
  ASSERT_EQ(v.Width(), 100);
  const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
  ASSERT_GE(bar, 14);
  const int middle = v.left + (100 - bar) / 2;
  const COLORREF before = canvas.At(middle - 5, v.top + 20), after = canvas.At(middle + 5, v.top + 20);
  EXPECT_GT(GetRValue(before), GetBValue(before)) << ctltest::ColorText(before);
  EXPECT_GT(GetBValue(after), GetRValue(after)) << ctltest::ColorText(after);
}

}  // namespace

// An element's frame is drawn once around its box: the words inside, which share its
// description, get none of their own.
TEST(RichPaint, WordsInsideAFramedBoxHaveNoFrames) {
  PaintCanvas canvas(200, 60);
  Page page;
  page.Paint(canvas,
             u"<div id=b style='display:block;width:150px;padding:8px;border:1px solid #0000ff'>aa bb cc</div>",
             200);
  const RichRect b = page.Box(u"b");
  int blue = 0;
  for (int y = b.top + 1; y < b.bottom - 1; ++y)
    for (int x = b.left + 1; x < b.right - 1; ++x) blue += canvas.At(x, y) == RGB(0, 0, 255);
  EXPECT_EQ(blue, 0);
  EXPECT_EQ(canvas.At(b.left, (b.top + b.bottom) / 2), RGB(0, 0, 255));
}

// Painting part of a long listing (the page view's clip while it scrolls) leaves every pixel of
// that part as painting the whole page does: items outside the clip are passed over, but not a
// moved one whose ink reaches into it, nor overhanging glyphs of a line just outside. The listing
// is long enough to be passed over in chunks, some holding groups of nested words; what the
// painter keeps of the chunks from one paint to the next must follow a new layout at another
// width and a page moved after its layout.
TEST(RichPaint, ClippedPaintMatchesTheWholePage) {
  std::u16string html = u"<div style='display:block'>";
  const char16_t* const colours[] = {u"#0000EE", u"#EE0000", u"#000000", u"#00EE00"};
  for (int i = 0; i < 160; ++i) {
    if (i == 120) html += u"<span style='position:relative;top:-48px;background-color:#FFFF00'>Moved up</span>, ";
    if (i % 10 == 5) html += u"<b><i>Kd</i>Q<u>s</u></b>, ";
    html += u"<font color=";
    html += colours[i % 4];
    html += u">A";
    html += u"hdsc"[i % 4];
    html += u"</font><font color=#EE0000>7h</font>, ";
  }
  html += u"</div>";
  constexpr int kWidth = 220, kHeight = 420;
  Page page;
  page.doc.ParseHtml(html.c_str(), false);

  struct Case {
    RECT band;   // on the canvas
    int scroll;  // page pixels above the canvas's top
  };
  const Case cases[] = {
      {{0, 100, kWidth, 140}, 0},   {{0, 0, kWidth, 7}, 0},     {{30, 181, 90, 203}, 0},
      {{0, 0, kWidth, 60}, 150},    {{0, 95, kWidth, 96}, 100}, {{0, 200, kWidth, 260}, 20},
  };
  auto compare = [&](const char* stage, const wchar_t* capture) {
    PaintCanvas whole(kWidth, kHeight);
    page.doc.Paint(whole.Hdc(), RichRect{0, 0, kWidth, kHeight}, RichPoint{});
    whole.Save(capture);
    ASSERT_GT(whole.Ink(RichRect{0, 150, kWidth, 250}), 100) << stage;
    ASSERT_FALSE(page.doc.GetPaintIndex().IsEmpty()) << stage << ": the listing was painted child by child";
    for (const Case& c : cases) {
      PaintCanvas part(kWidth, kHeight);
      HDC dc = part.Hdc();
      const int saved = ::SaveDC(dc);
      ::IntersectClipRect(dc, c.band.left, c.band.top, c.band.right, c.band.bottom);
      ::OffsetViewportOrgEx(dc, 0, -c.scroll, nullptr);
      page.doc.Paint(dc, RichRect{c.band.left, c.band.top + c.scroll, c.band.right, c.band.bottom + c.scroll},
                     RichPoint{});
      ::RestoreDC(dc, saved);
      int differ = 0;
      for (int y = c.band.top; y < c.band.bottom; ++y)
        for (int x = c.band.left; x < c.band.right; ++x)
          if (y + c.scroll < kHeight) differ += part.At(x, y) != whole.At(x, y + c.scroll);
      EXPECT_EQ(differ, 0) << stage << ": band " << c.band.left << "," << c.band.top << " scrolled " << c.scroll;
    }
  };

  PaintCanvas canvas(kWidth, kHeight);
  page.doc.Layout(canvas.Hdc(), RichRect{0, 0, kWidth, kHeight});
  ASSERT_GT(page.doc.GetRoot()->m_rcItem.Height(), 200);
  compare("laid out", L"rich_paint_clip_whole");
  // Other line breaks: every chunk's ink moves.
  page.doc.Layout(canvas.Hdc(), RichRect{0, 0, kWidth - 70, kHeight});
  compare("narrower", L"rich_paint_clip_narrower");
  // The page moved down after its layout, as the drawing entry moves an aligned text.
  page.doc.GetRoot()->OffsetItem(RichPoint{0, 37}, true, true, true);
  compare("moved", L"rich_paint_clip_moved");
}

namespace {

DWORD GdiObjects() { return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS); }

}  // namespace

// Runs of a few styles, mixed word by word, each drawn in its own font: each run's ink stays
// inside its own rectangle (a run drawn in its neighbour's font would overflow it), painting again
// makes no new GDI object, and the device context has its own font back afterwards.
TEST(RichPaint, RunsPaintInTheirOwnFontsAndTheCallersFontComesBack) {
  std::u16string html = u"<p style='display:block'>";
  for (int i = 0; i < 12; ++i)
    html += u"<b>WWWW</b> iiii <font size=5>MMM</font> <font face=Arial>wwww</font> ";
  html += u"</p>";
  PaintCanvas canvas(260, 400);
  Page page;
  page.Paint(canvas, html.c_str(), 260);
  canvas.Save(L"rich_paint_run_fonts");
  int runs = 0, inkInRuns = 0;
  for (CExtRichContentItem* item = page.doc.GetRoot(); item; item = item->GetNextItem()) {
    if (item->m_nKind != kRichItemText) continue;
    ++runs;
    EXPECT_GT(canvas.Ink(item->m_rcItem), 5) << "no ink in a run";
    inkInRuns += canvas.Ink(item->m_rcItem);
  }
  EXPECT_EQ(runs, 48);
  EXPECT_EQ(canvas.Ink(RichRect{0, 0, 260, 400}), inkInRuns) << "ink outside the runs";

  HDC dc = canvas.Hdc();
  HFONT own = ::CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  HGDIOBJ before = ::SelectObject(dc, own);
  const DWORD objects = GdiObjects();
  for (int i = 0; i < 3; ++i) page.doc.Paint(dc, RichRect{0, 0, 260, 400}, RichPoint{});
  EXPECT_EQ(GdiObjects(), objects);
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), own);
  ::SelectObject(dc, before);
  ::DeleteObject(own);
}

// A space between underlined words carries the underline across; a space outside draws nothing.
TEST(RichPaint, SpacesDrawOnlyTheirUnderline) {
  PaintCanvas canvas(300, 60);
  Page page;
  page.Paint(canvas, u"<p style='display:block'><u id=u>aaa bbb</u> ccc <b id=b>ddd eee</b></p>", 300);
  canvas.Save(L"rich_paint_spaces");
  auto space = [&](const char16_t* id) {
    for (CExtRichContentItem* run : page.doc.FindById(id)->m_listChildren)
      if (run->m_nKind == kRichItemWhiteSpace) return run->m_rcItem;
    return RichRect{};
  };
  const RichRect underlined = space(u"u"), plain = space(u"b");
  ASSERT_GT(underlined.Width(), 1);
  ASSERT_GT(plain.Width(), 1);
  EXPECT_GE(canvas.Ink(underlined), underlined.Width() - 1);
  EXPECT_EQ(canvas.Ink(plain), 0);
}

// Every font a paint makes, for the runs and for a list marker, is
// deleted by it: a recording device context shows as many fonts deleted as made.
TEST(RichPaint, EveryFontAPaintMakesIsDeleted) {
  PaintCanvas canvas(260, 200);
  Page page;
  page.doc.ParseHtml(u"<p style='display:block'><b>bold</b> plain <font size=5>large</font></p>"
                     u"<ul style='display:block;margin-left:30px'>"
                     u"<li style='display:list-item;list-style-type:square'>item</li></ul>",
                     false);
  page.doc.Layout(canvas.Hdc(), RichRect{0, 0, 260, 200});
  HDC recording = ::CreateEnhMetaFileW(canvas.Hdc(), nullptr, nullptr, nullptr);
  ASSERT_NE(recording, nullptr);
  page.doc.Paint(recording, RichRect{0, 0, 260, 200}, RichPoint{});
  HENHMETAFILE metafile = ::CloseEnhMetaFile(recording);
  const richtest::EmfFontRecords records = richtest::ReadFontRecords(metafile);
  ::DeleteEnhMetaFile(metafile);
  // bold, plain, large, item and the square marker (an opaque fill is a text output too)
  EXPECT_EQ(records.texts, 5);
  EXPECT_GE(records.made, 5);  // a font for each
  EXPECT_EQ(records.deleted, records.made);
}

// Painting a band of a long page (the page view scrolled) draws the runs in and near the band
// only: a recording device context clipped to the band keeps a few lines' texts, not the
// page's, so painting one screen of a long listing does not cost the whole listing.
TEST(RichPaint, ABandOfALongPageDrawsOnlyTheRunsNearIt) {
  std::u16string html = u"<p style='display:block'>";
  for (int i = 0; i < 200; ++i) html += u"line <b>of</b> words<br>";
  html += u"</p>";
  PaintCanvas canvas(260, 200);
  Page page;
  page.doc.ParseHtml(html.c_str(), false);
  page.doc.Layout(canvas.Hdc(), RichRect{0, 0, 260, 200});
  int runs = 0;
  for (CExtRichContentItem* item = page.doc.GetRoot(); item; item = item->GetNextItem())
    runs += item->m_nKind == kRichItemText;
  ASSERT_EQ(runs, 600);
  ASSERT_GT(page.doc.GetRoot()->m_rcItem.Height(), 1000);
  HDC recording = ::CreateEnhMetaFileW(canvas.Hdc(), nullptr, nullptr, nullptr);
  ASSERT_NE(recording, nullptr);
  ::IntersectClipRect(recording, 0, 100, 260, 140);
  page.doc.Paint(recording, RichRect{0, 100, 260, 140}, RichPoint{});
  HENHMETAFILE metafile = ::CloseEnhMetaFile(recording);
  const richtest::EmfFontRecords records = richtest::ReadFontRecords(metafile);
  ::DeleteEnhMetaFile(metafile);
  EXPECT_GT(records.texts, 0);
  EXPECT_LT(records.texts, 60) << "of " << runs << " runs";
}
