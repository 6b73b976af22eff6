// What the program's frame does with its tool bar: LoadToolBar (100, RGB(192, 192, 192)) gives
// every command of the toolbar resource its icon in the frame's profile, with the silver
// background left transparent, and the bar its buttons in resource order followed by the chevron.
#include "tool_bar_support.h"

#include "frame_resources.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/ext_bitmap.h"

namespace {

using tbtest::ToolBarFixture;

// The command ids of the toolbar resource as the program's resources hold them (0: separator).
std::vector<UINT> ResourceIds() {
  std::vector<UINT> ids;
  HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_TOOLBAR), MAKEINTRESOURCEW(241));
  if (found == nullptr) return ids;
  const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(nullptr, found)));
  if (words == nullptr) return ids;
  for (int i = 0; i < words[3]; ++i) ids.push_back(words[4 + i]);
  return ids;
}

class ToolBarLoadTest : public ToolBarFixture {};

TEST_F(ToolBarLoadTest, LoadingTheProgramsToolBarGivesEveryCommandItsIcon) {
  CExtToolControlBar plain;
  ASSERT_TRUE(plain.Create(L"ToolBar", frame, AFX_IDW_TOOLBAR,
                           WS_CHILD | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_GRIPPER));
  const std::vector<UINT> ids = ResourceIds();
  ASSERT_EQ(ids.size(), 38u);
  ASSERT_TRUE(plain.LoadToolBar(IDR_TOOLBAR, RGB(192, 192, 192)));
  ASSERT_EQ(plain.GetButtonsCount(), 39);
  for (int i = 0; i < 38; ++i) {
    EXPECT_EQ(plain.GetButton(i)->GetCmdId(false), ids[static_cast<size_t>(i)]) << "button " << i;
    EXPECT_EQ(plain.GetButton(i)->IsSeparator(), ids[static_cast<size_t>(i)] == 0) << "button " << i;
  }
  EXPECT_TRUE(plain.IsContentExpandButton(38));
  int silver = 0, clear = 0;
  for (UINT id : ids) {
    if (id == 0) continue;
    CExtCmdIcon* icon = g_CommandManagerHolder->FindCommandIcon(kProfile, id);
    ASSERT_NE(icon, nullptr) << "command " << id;
    ASSERT_FALSE(icon->IsBlank()) << "command " << id;
    const CExtBitmap& bitmap = icon->GetNormalBitmap();
    EXPECT_EQ(bitmap.GetPixelSize(), CSize(16, 16)) << "command " << id;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        RGBQUAD pixel{};
        if (!bitmap.ReadPixel(x, y, &pixel)) continue;
        if (pixel.rgbReserved == 0) ++clear;
        else if (pixel.rgbRed == 192 && pixel.rgbGreen == 192 && pixel.rgbBlue == 192) ++silver;
      }
  }
  EXPECT_EQ(silver, 0) << "the transparent colour shows nowhere";
  EXPECT_GT(clear, 0);
  plain.RemoveAllButtons();
  plain.DestroyWindow();
}

TEST_F(ToolBarLoadTest, AMissingResourceLeavesTheButtonsAsTheyWere) {
  const UINT ids[] = {1001, 0, 1002};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  EXPECT_FALSE(bar->LoadToolBar(4321, RGB(192, 192, 192)));
  EXPECT_EQ(bar->GetButtonsCount(), 4);
  EXPECT_EQ(bar->GetButton(0)->GetCmdId(true), 1001u);
}

// A button made without a bar, or for another bar, belongs to the bar it is inserted into: it
// must not keep redrawing, animating or delivering commands through a bar it left, which may be
// gone by then.
TEST_F(ToolBarLoadTest, AnInsertedButtonBelongsToItsNewBar) {
  const UINT ids[] = {1001};
  ASSERT_TRUE(bar->SetButtons(ids, 1));
  CExtToolControlBar other;
  auto* stray = new CExtBarButton(nullptr, 1002, 0);
  auto* moved = new CExtBarButton(&other, 1003, 0);
  ASSERT_TRUE(bar->InsertButtonObject(-1, stray, false));
  ASSERT_TRUE(bar->InsertButtonObject(0, moved, false));
  for (CExtBarButton* button : {stray, moved}) {
    EXPECT_EQ(button->OwnerBar(), bar) << button->GetCmdId(false);
    EXPECT_EQ(button->GetAnimationSite(), static_cast<CExtAnimationSite*>(bar)) << button->GetCmdId(false);
  }
}

}  // namespace
