// The theme gallery: every cell keeps to its rectangle in every theme, the sheet keeps cells and
// labels apart, and each theme's PNG reads back as the pixels that were drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "framework/image.h"
#include "gallery_sheet.h"
#include "gallery_themes.h"

namespace {

using gallery::Cell;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string NameOf(const Cell& cell) { return Narrow(cell.sheet) + " / " + Narrow(cell.label); }

bool Overlap(const RECT& a, const RECT& b) {
  RECT common;
  return ::IntersectRect(&common, &a, &b) != FALSE;
}

bool Inside(const RECT& inner, int width, int height) {
  return inner.left >= 0 && inner.top >= 0 && inner.right <= width && inner.bottom <= height;
}

TEST(GalleryCells, EachNamedOnceWithASizeAndADrawing) {
  ASSERT_FALSE(gallery::AllCells().empty());
  std::set<std::pair<std::wstring, std::wstring>> seen;
  for (const Cell& cell : gallery::AllCells()) {
    ASSERT_TRUE(cell.sheet && *cell.sheet && cell.label && *cell.label);
    EXPECT_GT(cell.cx, 0) << NameOf(cell);
    EXPECT_GT(cell.cy, 0) << NameOf(cell);
    EXPECT_NE(cell.draw, nullptr) << NameOf(cell);
    EXPECT_TRUE(seen.insert({cell.sheet, cell.label}).second) << "twice: " << NameOf(cell);
  }
}

// Each cell drawn alone, twice, into canvases prefilled with two different colours: a pixel the
// cell drew differs from the fill in at least one of them, whatever colour it drew.
TEST(GalleryCells, EachDrawsInsideItsRectangleAndNothingOutsideInEveryTheme) {
  constexpr int kPad = 16;
  const COLORREF sentinels[2] = {RGB(255, 0, 255), RGB(0, 255, 64)};
  for (const gallery::Variant& variant : gallery::AllVariants()) {
    ASSERT_TRUE(gallery::InstallVariant(variant));
    for (const Cell& cell : gallery::AllCells()) {
      SCOPED_TRACE(Narrow(variant.Name()) + ": " + NameOf(cell));
      const RECT rc{kPad, kPad, kPad + cell.cx, kPad + cell.cy};
      ctltest::Canvas a(cell.cx + 2 * kPad, cell.cy + 2 * kPad, sentinels[0]);
      ctltest::Canvas b(cell.cx + 2 * kPad, cell.cy + 2 * kPad, sentinels[1]);
      for (ctltest::Canvas* canvas : {&a, &b}) {
        HDC hdc = canvas->dc()->GetSafeHdc();
        const HGDIOBJ before[4] = {::GetCurrentObject(hdc, OBJ_PEN), ::GetCurrentObject(hdc, OBJ_BRUSH),
                                   ::GetCurrentObject(hdc, OBJ_FONT), ::GetCurrentObject(hdc, OBJ_BITMAP)};
        cell.draw(*canvas->dc(), rc);
        const HGDIOBJ after[4] = {::GetCurrentObject(hdc, OBJ_PEN), ::GetCurrentObject(hdc, OBJ_BRUSH),
                                  ::GetCurrentObject(hdc, OBJ_FONT), ::GetCurrentObject(hdc, OBJ_BITMAP)};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << "object " << i << " left selected";
      }
      int inside = 0, outside = 0;
      POINT firstOutside{-1, -1};
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
          if (a.At(x, y) == sentinels[0] && b.At(x, y) == sentinels[1]) continue;
          const POINT pt{x, y};
          if (::PtInRect(&rc, pt)) {
            ++inside;
          } else if (outside++ == 0) {
            firstOutside = pt;
          }
        }
      EXPECT_GT(inside, 0) << "drew nothing";
      EXPECT_EQ(outside, 0) << "drew outside its rectangle, first at " << firstOutside.x - kPad << ","
                            << firstOutside.y - kPad << " of the cell";
    }
  }
  gallery::LeaveScheme();
}

TEST(GallerySheet, CellsLabelsAndHeadingsNeverOverlapAndStayInTheImage) {
  // The registered cells, and a made-up sheet that must wrap: a cell wider than a row, a row's
  // worth of small cells, a label too long for one line and a word too long to wrap.
  static const std::wstring kWideWord(40, L'W');
  std::vector<Cell> made = {
      {L"Wide", L"wider than a row", 900, 20, nullptr},
      {L"Small", L"a label long enough to need several lines under its cell", 10, 10, nullptr},
      {L"Small", kWideWord.c_str(), 10, 10, nullptr},
  };
  for (int i = 0; i < 40; ++i) made.push_back({L"Small", L"small", 24, 12 + i % 3, nullptr});
  made.push_back({L"Wide", L"back to the first sheet", 30, 30, nullptr});

  const std::vector<Cell>* cellSets[] = {&gallery::AllCells(), &made};
  for (const std::vector<Cell>* cells : cellSets) {
    const gallery::Layout layout = gallery::LayOut(*cells, L"Title");
    ASSERT_EQ(layout.cells.size(), cells->size());
    EXPECT_TRUE(Inside(layout.title.rc, layout.width, layout.height));
    std::vector<RECT> taken = {layout.title.rc};
    for (const gallery::PlacedText& heading : layout.headings) {
      EXPECT_TRUE(Inside(heading.rc, layout.width, layout.height)) << Narrow(heading.text);
      taken.push_back(heading.rc);
    }
    for (const gallery::PlacedCell& placed : layout.cells) {
      SCOPED_TRACE(NameOf(*placed.cell));
      const RECT frame = gallery::CellFrame(placed.rc);
      EXPECT_EQ(placed.rc.right - placed.rc.left, placed.cell->cx);
      EXPECT_EQ(placed.rc.bottom - placed.rc.top, placed.cell->cy);
      EXPECT_TRUE(Inside(frame, layout.width, layout.height));
      EXPECT_TRUE(Inside(placed.label, layout.width, layout.height));
      EXPECT_GE(placed.label.top, placed.rc.bottom) << "label under its cell";
      EXPECT_GT(placed.label.bottom, placed.label.top) << "label has a line";
      // The cell sits under its own sheet's heading, and above any later heading.
      for (const gallery::PlacedText& heading : layout.headings) {
        if (heading.text == placed.cell->sheet) {
          EXPECT_GE(frame.top, heading.rc.bottom);
        }
      }
      for (const RECT& other : taken) {
        EXPECT_FALSE(Overlap(frame, other));
        EXPECT_FALSE(Overlap(placed.label, other));
      }
      taken.push_back(frame);
      taken.push_back(placed.label);
    }
  }
  // Sheets are grouped: one heading per sheet, in the order their first cell came.
  const gallery::Layout layout = gallery::LayOut(made, L"Title");
  ASSERT_EQ(layout.headings.size(), 2u);
  EXPECT_EQ(layout.headings[0].text, L"Wide");
  EXPECT_EQ(layout.headings[1].text, L"Small");
  for (const gallery::PlacedCell& placed : layout.cells) {
    if (placed.cell == &made.back()) {
      EXPECT_LT(placed.rc.top, layout.headings[1].rc.top) << "joins its sheet";
    }
  }
}

// Every theme and scheme is rendered and saved; each PNG decodes (through GDI+, not our writer)
// to the rendered pixels, and each cell shows there as it draws alone at the same place.
TEST(GalleryCaptures, OnePngPerThemeAndSchemeHoldingEveryCell) {
  std::set<std::wstring> names;
  for (const gallery::Variant& variant : gallery::AllVariants()) {
    const std::wstring name = variant.Name();
    SCOPED_TRACE(Narrow(name));
    EXPECT_TRUE(names.insert(name).second) << "two renderings share a file name";
    ASSERT_TRUE(gallery::InstallVariant(variant));
    const auto canvas = gallery::RenderGallery(name);
    const std::wstring path = gui::SaveCapture(canvas->ToImage(), L"gallery\\" + name);
    ASSERT_FALSE(path.empty());

    CImage png;
    ASSERT_EQ(png.Load(path.c_str()), S_OK);
    ASSERT_EQ(png.GetWidth(), canvas->width());
    ASSERT_EQ(png.GetHeight(), canvas->height());
    const gui::Image sheet = canvas->ToImage();
    int differing = 0;
    for (int y = 0; y < sheet.height; ++y)
      for (int x = 0; x < sheet.width; ++x) differing += png.GetPixel(x, y) != ctltest::PixelOf(sheet, x, y);
    EXPECT_EQ(differing, 0);

    const gallery::Layout layout = gallery::LayOut(gallery::AllCells(), name);
    ASSERT_EQ(layout.width, sheet.width);
    ASSERT_EQ(layout.height, sheet.height);
    // Cells draw only inside their rectangles (tested above), so one canvas serves them all: each
    // cell gets a clean background at the same place, keeping its device coordinates.
    ctltest::Canvas alone(sheet.width, sheet.height, gallery::kBackground);
    for (const gallery::PlacedCell& placed : layout.cells) {
      alone.dc()->FillSolidRect(&placed.rc, gallery::kBackground);
      placed.cell->draw(*alone.dc(), placed.rc);
      int cellDiffering = 0;
      for (int y = placed.rc.top; y < placed.rc.bottom; ++y)
        for (int x = placed.rc.left; x < placed.rc.right; ++x)
          cellDiffering += alone.At(x, y) != ctltest::PixelOf(sheet, x, y);
      EXPECT_EQ(cellDiffering, 0) << NameOf(*placed.cell);
    }
  }
  gallery::LeaveScheme();
}

// A theme with schemes renders once per scheme; each scheme's facts are set only while its
// rendering is installed.
std::vector<std::string> g_events;
const gallery::Scheme kSchemes[] = {
    {L"one", [] { g_events.push_back("enter one"); }, [] { g_events.push_back("leave one"); }},
    {L"two", [] { g_events.push_back("enter two"); }, [] { g_events.push_back("leave two"); }},
};
class ProbeTheme : public CExtPaintManager {
 public:
  ProbeTheme() { g_events.push_back("create"); }
};
const gallery::Theme kProbeThemes[] = {
    {L"plain", &gallery::Create<CExtPaintManager>, {}},
    {L"probe", &gallery::Create<ProbeTheme>, kSchemes},
};

TEST(GalleryThemes, ASchemedThemeRendersPerSchemeWithItsFactsSetAroundTheInstall) {
  const std::vector<gallery::Variant> variants = gallery::VariantsOf(kProbeThemes);
  std::vector<std::wstring> names;
  for (const gallery::Variant& v : variants) names.push_back(v.Name());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"plain", L"probe-one", L"probe-two"}));

  g_events.clear();
  for (const gallery::Variant& v : variants) ASSERT_TRUE(gallery::InstallVariant(v));
  EXPECT_NE(dynamic_cast<ProbeTheme*>(g_PaintManagerHolder.CurrentManager()), nullptr);
  gallery::LeaveScheme();
  gallery::LeaveScheme();  // nothing left to leave
  EXPECT_EQ(g_events, (std::vector<std::string>{"enter one", "create", "leave one", "enter two", "create",
                                                "leave two"}));

  // The real table: every theme installs a manager of its own class.
  std::set<std::string> classes;
  for (const gallery::Variant& v : gallery::AllVariants()) {
    ASSERT_TRUE(gallery::InstallVariant(v));
    classes.insert(g_PaintManagerHolder.CurrentManager()->GetRuntimeClass()->m_lpszClassName);
  }
  gallery::LeaveScheme();
  EXPECT_EQ(classes.size(), gallery::AllThemes().size());
}

}  // namespace
