// A zoom slider laid out and drawn from a real zoom scroll bar under a skin: with the test
// module its buttons and thumb take the sizes of the skin's pictures and show their cells;
// without pictures the bar's own metrics and the drawn slider serve.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "canvas.h"
#include "skin_module.h"
#include "skin_module_layout.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/paint/pm_skin_data.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using Data = CExtPaintManager::PAINTSCROLLBARDATA;
auto& holder = g_PaintManagerHolder;

int Width(const RECT& rc) { return rc.right - rc.left; }
POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// Whether the colour is the centre of one of the strip's cells.
bool IsCellCentre(UINT id, COLORREF color) {
  const skintest::PictureLayout* p = skintest::FindPicture(id);
  if (p == nullptr) return false;
  for (int cell = 0; cell < p->cells; ++cell)
    if (skintest::SkinCellColor(id, cell, skintest::PartCentre) == color) return true;
  return false;
}

class SkinZoomBarTest : public testing::Test {
 protected:
  void SetUp() override {
    holder.m_facts.Clear();
    holder.m_facts.dpiX = holder.m_facts.dpiY = 96;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
  }
  void TearDown() override {
    parent.DestroyWindow();
    holder.ReplaceManager(new CExtPaintManager);
    holder.m_facts.Clear();
  }

  // A horizontal zoom slider on the bottom dock bar's side, range 0-100 at 50.
  void MakeZoom(CExtZoomScrollBar& zoom) {
    ASSERT_TRUE(zoom.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 200, 17), &parent, 1));
    zoom.m_nOrientation = 1;
    zoom.m_nMetricHButtonWidth = 17;
    zoom.m_nMetricHMinThumb = 11;
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 0, 50, 50};
    ::SetScrollInfo(zoom.m_hWnd, SB_CTL, &info, FALSE);
  }
  CWnd parent;
};

TEST_F(SkinZoomBarTest, WithTheModuleButtonsAndThumbAreTheSkinsPictures) {
  skintest::SkinModule module;
  ASSERT_TRUE(module.Loaded());
  for (int set : {extpaint::Skin2007R1, extpaint::Skin2007LunaBlue, extpaint::Skin2010Blue}) {
    const extpaint::SkinSetData& d = extpaint::SkinSetOf(set);
    SCOPED_TRACE(std::string(d.name, d.name + std::wcslen(d.name)));
    CExtPaintManager* skin = nullptr;
    if (set == extpaint::Skin2007R1)
      skin = new CExtPaintManagerOffice2007_R1;
    else if (set == extpaint::Skin2007LunaBlue)
      skin = new CExtPaintManagerOffice2007_R2_LunaBlue;
    else
      skin = new CExtPaintManagerOffice2010_R2_Blue;
    ASSERT_TRUE(holder.ReplaceManager(skin));
    CExtZoomScrollBar zoom;
    MakeZoom(zoom);
    Data data(&zoom, false, -1, 0);
    const skintest::PictureLayout* lineUp = skintest::FindPicture(d.zoom[1]);
    const skintest::PictureLayout* thumb = skintest::FindPicture(d.zoom[2]);
    ASSERT_NE(lineUp, nullptr);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(Width(data.m_rcButtonUp), lineUp->cellCx);
    EXPECT_EQ(Width(data.m_rcButtonDown), lineUp->cellCx);
    EXPECT_EQ(Width(data.m_rcThumb), thumb->cellCx);
    Canvas canvas(200, 17, RGB(7, 7, 7));
    holder->DrawScrollBar(*canvas.dc(), data);
    // Idle parts: a cell of their strip, or its grey copy in the 2007 R2 skins.
    const bool greyIdle = !d.styleFlag;
    const struct {
      RECT rc;
      UINT id;
    } parts[] = {{data.m_rcButtonDown, d.zoom[0]}, {data.m_rcButtonUp, d.zoom[1]}, {data.m_rcThumb, d.zoom[2]}};
    for (const auto& part : parts) {
      const POINT at = Centre(part.rc);
      const COLORREF c = canvas.At(at.x, at.y);
      if (greyIdle)
        EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && c != RGB(7, 7, 7)) << ColorText(c);
      else
        EXPECT_TRUE(IsCellCentre(part.id, c)) << ColorText(c);
    }
    zoom.DestroyWindow();
  }
}

TEST_F(SkinZoomBarTest, WithoutPicturesTheBarsMetricsAndTheDrawnSlider) {
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2007_R1));
  CExtZoomScrollBar zoom;
  MakeZoom(zoom);
  Data data(&zoom, false, -1, 0);
  EXPECT_EQ(Width(data.m_rcButtonUp), 17);
  EXPECT_EQ(Width(data.m_rcThumb), 11);
  Canvas canvas(200, 17, RGB(7, 7, 7));
  holder->DrawScrollBar(*canvas.dc(), data);
  // The drawn slider: a plus on the line-down button in the button text colour.
  const POINT down = Centre(data.m_rcButtonDown);
  EXPECT_EQ(ColorText(canvas.At(down.x, down.y)), ColorText(CExtPaintManager::SysColor(COLOR_BTNTEXT)));
  zoom.DestroyWindow();
}

}  // namespace
