// The card buttons: card texts into slots, and the cards they draw in a dialog.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas.h"
#include "controls/card_buttons.h"
#include "controls/card_buttons_probe.h"
#include "controls/card_sheet.h"
#include "test_dialog.h"

namespace {

using ctltest::ColorText;

// Ranks count down from the ace at 0 to the deuce at 12. The suits are d 0, h 1, s 2 and c 3, and
// -1 marks a half that is empty or was not recognised.
struct Slot {
  int rank, suit;
};

struct CardsTextCase {
  const char* name;
  const wchar_t* text;
  std::vector<Slot> slots;  // the leading slots; every later slot is empty
};

class SetCardsTextTest : public ::testing::TestWithParam<CardsTextCase> {};

TEST_P(SetCardsTextTest, FillsTheSlots) {
  const CardsTextCase& c = GetParam();
  COwnerDrawCardButton button;
  // Starting from 5 rather than -1 shows that SetCardsText also resets the slots its text does not
  // reach.
  for (int i = 0; i < COwnerDrawCardButton::kSlots; ++i) button.m_ranks[i] = button.m_suits[i] = 5;  // stale
  button.SetCardsText(c.text);
  for (int i = 0; i < COwnerDrawCardButton::kSlots; ++i) {
    const Slot want = i < static_cast<int>(c.slots.size()) ? c.slots[i] : Slot{-1, -1};
    EXPECT_EQ(button.m_ranks[i], want.rank) << "rank of slot " << i;
    EXPECT_EQ(button.m_suits[i], want.suit) << "suit of slot " << i;
  }
}

// The two letters of a card are read independently: in "ahKd" the small a gives rank -1 while its
// h still gives suit 1. A letter left without a partner, as in "AhK", fills nothing, not even a
// rank.
const CardsTextCase kCardsTextCases[] = {
    {"FlopWithBlanks", L"Ah Kd 7c", {{0, 1}, {1, 0}, {7, 3}}},
    {"TrailingOddLetterIgnored", L"AhK", {{0, 1}}},
    {"LowerCaseRankNotRecognised", L"ahKd", {{-1, 1}, {1, 0}}},
    {"UpperCaseSuitAccepted", L"AH", {{0, 1}}},
    {"UnknownSuit", L"Ax2s", {{0, -1}, {12, 2}}},
    {"EveryRank", L"AsKsQsJsTs9s8s7s6s5s4s3s2s",
     {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}}},
    {"Empty", L"", {}},
    {"OnlyBlanks", L"   ", {}},
};

INSTANTIATE_TEST_SUITE_P(CardButton, SetCardsTextTest, ::testing::ValuesIn(kCardsTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text holds more cards than there are slots, so filling has to stop at the last slot and not
// run past the arrays. Even slots hold the ace of diamonds (0, 0), odd ones the deuce of clubs
// (12, 3).
TEST(CardButton, MoreThan52CardsFillEverySlotAndStop) {
  CString text;
  for (int i = 0; i < 60; ++i) text += (i % 2) ? L"2c " : L"Ad ";
  COwnerDrawCardButton button;
  button.SetCardsText(text);
  for (int i = 0; i < COwnerDrawCardButton::kSlots; ++i) {
    EXPECT_EQ(button.m_ranks[i], (i % 2) ? 12 : 0);
    EXPECT_EQ(button.m_suits[i], (i % 2) ? 3 : 0);
  }
}

TEST(CardButton, SetCardsTextLeavesDimmingAlone) {
  COwnerDrawCardButton button;
  button.m_dimmed[1] = 1;
  button.SetCardsText(L"AhKh");
  // Slot 1 keeps its mark although it receives a new card. Dimming is separate state that the
  // caller sets and clears.
  EXPECT_EQ(button.m_dimmed[1], 1);
  EXPECT_EQ(button.m_dimmed[0], 0);
}

// A dialog with a board button (five slots wide) and three one-card buttons.
class CardButtonWindows : public ::testing::Test {
 protected:
  static constexpr UINT kBoardId = 1016;
  // Slots are 22 pixels apart and start at x = 1, so the five begin at 1, 23, 45, 67 and 89. The
  // last 20-pixel card ends before x = 109, inside the width of 112.
  static constexpr int kBoardWidth = 5 * 22 + 2;

  void SetUp() override {
    ASSERT_TRUE(m_faces.LoadBitmap(cardsheet::kSheetBitmapId));
    ASSERT_TRUE(m_mask.LoadBitmap(cardsheet::kMaskBitmapId));
    // A bitmap is selected into one device context at a time: the reference has its own copy.
    ASSERT_TRUE(m_reference.LoadBitmap(cardsheet::kSheetBitmapId));
    m_sheetDC.CreateCompatibleDC(nullptr);
    m_oldSheet = m_sheetDC.SelectObject(&m_reference);
    ctltest::DialogTemplate t(L"Cards", 200, 80);
    t.Add(L"BUTTON", L"", BS_OWNERDRAW, 4, 4, 80, 20, kBoardId);
    // Set before Open, because the controls can only be subclassed and created once the dialog
    // window exists.
    m_host.m_onInit = [this](ctltest::HostDialog& dlg) {
      m_board.SubclassDlgItem(kBoardId, &dlg);
      m_board.MoveWindow(10, 10, kBoardWidth, 29);
      for (int i = 0; i < 3; ++i) {
        // Each window is bound to its C++ object, so the objects must not move. Held by pointer,
        // they stay where they are when the vector grows.
        auto card = std::make_unique<COwnerDrawOneCardButton>();
        // The card only borrows the sheet and the mask. The fixture owns both and has to keep them
        // alive as long as the card may draw.
        card->m_faces = &m_faces;
        card->m_mask = &m_mask;
        card->m_rank = 0;
        card->m_suit = i;
        // Each button is exactly one cell, 20 by 27 pixels, so its card starts at (0, 0) of its
        // own capture. The IDs are 2000 to 2002.
        card->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10 + 30 * i, 60, 30 + 30 * i, 87), &dlg,
                     2000 + i);
        m_cards.push_back(std::move(card));
      }
    };
    ASSERT_TRUE(m_host.Open(t));
  }
  // The windows go first, while the control objects and the bitmaps they draw from still exist.
  // Then the reference sheet is deselected, so that it can be deleted.
  void TearDown() override {
    m_host.DestroyWindow();
    m_sheetDC.SelectObject(m_oldSheet);
  }

  // Pixels of the capture at (x, y) equal the sheet cell of the card, corners excluded.
  int DifferencesFromCell(const gui::Image& shot, int x, int y, int rank, int suit, int group) {
    const CPoint cell = cardsheet::CellOrigin(rank, suit, group);
    int wrong = 0;
    for (int dy = 0; dy < cardsheet::kCellHeight; ++dy)
      for (int dx = 0; dx < cardsheet::kCellWidth; ++dx) {
        // 19 and 26 are the last column and row of a cell. The corners are left out because the
        // background shows through there and would not match the sheet.
        const bool corner = (dx == 0 || dx == 19) && (dy == 0 || dy == 26);
        if (!corner) wrong += ctltest::PixelOf(shot, x + dx, y + dy) != m_sheetDC.GetPixel(cell.x + dx, cell.y + dy);
      }
    return wrong;
  }

  // The drawing request the dialog sends for the whole button, into the given device context.
  static void DrawInto(CButton& button, CDC& dc) {
    // Zeroing the structure leaves itemState without flags. Calling DrawItem directly makes the
    // drawing land in the given device context at once, with no paint message in between.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = button.GetDlgCtrlID();
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = button.m_hWnd;
    item.hDC = dc.GetSafeHdc();
    button.GetClientRect(&item.rcItem);
    button.DrawItem(&item);
  }

  // Declared before the cards so that they are destroyed after them: the cards hold pointers to
  // m_faces and m_mask.
  CBitmap m_faces, m_mask, m_reference;
  CDC m_sheetDC;
  CBitmap* m_oldSheet = nullptr;
  COwnerDrawCardButton m_board;
  std::vector<std::unique_ptr<COwnerDrawOneCardButton>> m_cards;
  ctltest::HostDialog m_host;
};

TEST_F(CardButtonWindows, BoardShowsTheCardsOfItsText) {
  m_board.SetCardsText(L"Ah Kd 7c");
  m_board.RedrawWindow();
  gui::Image shot = ctltest::Capture(m_board.m_hWnd);
  gui::SaveCapture(shot, L"controls_card_button_flop");
  // The first three slots start at x = 1, 23 and 45, one pixel below the top edge.
  EXPECT_EQ(DifferencesFromCell(shot, 1, 1, 0, 1, 0), 0) << "Ah";
  EXPECT_EQ(DifferencesFromCell(shot, 23, 1, 1, 0, 0), 0) << "Kd";
  EXPECT_EQ(DifferencesFromCell(shot, 45, 1, 7, 3, 0), 0) << "7c";
  // The empty slots leave the face of the button alone.
  const COLORREF face = ctltest::PixelOf(shot, 80, 10);
  // 67 is 1 + 3 * 22, the start of the first empty slot. From there to the right edge, row 14 must
  // have the one face colour.
  for (int x = 67; x < kBoardWidth; ++x) EXPECT_EQ(ctltest::PixelOf(shot, x, 14), face) << x;
}

TEST_F(CardButtonWindows, DimmedCardComesFromTheThirdGroupUntilCleared) {
  m_board.SetCardsText(L"AhKd7c");
  // Writing the field does not repaint anything, so RedrawWindow has to follow. Only slot 1, the
  // Kd at x = 23, is marked; the ace in slot 0 must stay normal, which shows that dimming works
  // per slot.
  m_board.m_dimmed[1] = 1;
  m_board.RedrawWindow();
  gui::Image dimmed = ctltest::Capture(m_board.m_hWnd);
  gui::SaveCapture(dimmed, L"controls_card_button_dimmed");
  EXPECT_EQ(DifferencesFromCell(dimmed, 23, 1, 1, 0, cardsheet::kDimmed), 0);
  EXPECT_EQ(DifferencesFromCell(dimmed, 1, 1, 0, 1, cardsheet::kNormal), 0);
  m_board.m_dimmed[1] = 0;
  m_board.RedrawWindow();
  gui::Image normal = ctltest::Capture(m_board.m_hWnd);
  EXPECT_EQ(DifferencesFromCell(normal, 23, 1, 1, 0, cardsheet::kNormal), 0);
}

TEST_F(CardButtonWindows, SlotsWithOnlyARankOrOnlyASuitAreNotDrawn) {
  // Gives slot 0 a suit without a rank (-1, 1) and slot 1 a rank without a suit (1, -1), so each
  // half is missing once.
  m_board.SetCardsText(L"ahKx");
  m_board.RedrawWindow();
  gui::Image shot = ctltest::Capture(m_board.m_hWnd);
  // Pixel (0, 0) lies outside the slots and so gives the plain face colour. The loop below crosses
  // both slots, which cover x = 1 to 20 and 23 to 42.
  const COLORREF face = ctltest::PixelOf(shot, 0, 0);
  for (int x = 1; x < 45; ++x) EXPECT_EQ(ctltest::PixelOf(shot, x, 14), face) << x;
}

TEST_F(CardButtonWindows, OneCardNormalSelectedAndDisabled) {
  COwnerDrawOneCardButton& normal = *m_cards[0];
  COwnerDrawOneCardButton& selected = *m_cards[1];
  COwnerDrawOneCardButton& disabled = *m_cards[2];
  selected.m_selected = 1;
  // Selected as well as disabled, so that the capture shows which of the two states wins.
  disabled.m_selected = 1;
  disabled.EnableWindow(FALSE);
  for (auto& c : m_cards) c->RedrawWindow();
  gui::Image dlg = ctltest::Capture(m_host.m_hWnd);
  gui::SaveCapture(dlg, L"controls_one_card_buttons");
  EXPECT_EQ(DifferencesFromCell(ctltest::Capture(normal.m_hWnd), 0, 0, 0, 0, cardsheet::kNormal), 0);
  EXPECT_EQ(DifferencesFromCell(ctltest::Capture(selected.m_hWnd), 0, 0, 0, 1, cardsheet::kSelected), 0);
  EXPECT_EQ(DifferencesFromCell(ctltest::Capture(disabled.m_hWnd), 0, 0, 0, 2, cardsheet::kDimmed), 0)
      << "a disabled card is dimmed even when selected";
}

TEST_F(CardButtonWindows, MarkedCardComesFromTheFourthGroup) {
  COwnerDrawOneCardButton& card = *m_cards[0];
  card.m_marked = 1;
  // No RedrawWindow comes between the change and the capture, so the expected picture depends on
  // Capture making the control draw again.
  EXPECT_EQ(DifferencesFromCell(ctltest::Capture(card.m_hWnd), 0, 0, 0, 0, cardsheet::kMarked), 0);
  card.m_selected = 1;
  EXPECT_EQ(DifferencesFromCell(ctltest::Capture(card.m_hWnd), 0, 0, 0, 0, cardsheet::kSelected), 0)
      << "selected wins over marked";
}

TEST_F(CardButtonWindows, OneCardClickReachesTheParent) {
  gui::ClickAt(m_cards[0]->m_hWnd, 10, 10);
  ctltest::Pump(30);
  // 2000 is the ID the first card was created with; the host counts notifications by control ID
  // and code.
  EXPECT_EQ(m_host.Count(2000, BN_CLICKED), 1);
}

TEST_F(CardButtonWindows, OneCardWithoutACardDrawsNothing) {
  COwnerDrawOneCardButton& card = *m_cards[0];
  gui::Image before = ctltest::Capture(card.m_hWnd);
  // The values lie just outside the valid ranges, 0 to 12 for ranks and 0 to 3 for suits. Each is
  // paired with a valid other half, so both checks are exercised separately.
  for (auto [rank, suit] : {std::pair{13, 0}, std::pair{-1, 0}, std::pair{0, 4}, std::pair{0, -1}}) {
    card.m_rank = rank;
    card.m_suit = suit;
    // Paint over the button first: a card that is no card must not draw (not even a background).
    CClientDC dc(&card);
    dc.FillSolidRect(0, 0, 20, 27, RGB(1, 2, 3));
    DrawInto(card, dc);
    EXPECT_EQ(dc.GetPixel(10, 13), RGB(1, 2, 3)) << rank << "/" << suit;
  }
  (void)before;
  // A card whose creator lent no sheet or no mask, or one that failed to load, draws nothing
  // either.
  card.m_rank = card.m_suit = 0;
  // An object without a GDI bitmap behind it. Unlike the null cases, the pointer is valid here, so
  // a check of the pointer alone would not stop the drawing.
  CBitmap unloaded;
  const struct {
    const char* name;
    CBitmap* faces;
    CBitmap* mask;
  } lent[] = {{"no sheet", nullptr, &m_mask},
              {"no mask", &m_faces, nullptr},
              {"sheet not loaded", &unloaded, &m_mask},
              {"mask not loaded", &m_faces, &unloaded}};
  for (const auto& l : lent) {
    card.m_faces = l.faces;
    card.m_mask = l.mask;
    CClientDC dc(&card);
    dc.FillSolidRect(0, 0, 20, 27, RGB(1, 2, 3));
    DrawInto(card, dc);
    EXPECT_EQ(dc.GetPixel(10, 13), RGB(1, 2, 3)) << l.name;
  }
}

// A card row whose sheet or mask resource did not load leaves its cards undrawn.
TEST_F(CardButtonWindows, BoardWithoutItsBitmapsDrawsNoCards) {
  m_board.SetCardsText(L"AhKd");
  // The board owns its bitmaps, so the probe is needed to reach them. The first pass draws without
  // the sheet, the second with the mask deleted too.
  for (CBitmap* missing : {&COwnerDrawCardButtonProbe::Faces(m_board), &COwnerDrawCardButtonProbe::Mask(m_board)}) {
    missing->DeleteObject();
    CClientDC dc(&m_board);
    dc.FillSolidRect(0, 0, kBoardWidth, 29, RGB(1, 2, 3));
    DrawInto(m_board, dc);
    // 5 and 11 lie in the first card, 27 and 33 in the second. The marker colour has to survive at
    // each of them.
    for (int x : {5, 11, 27, 33}) EXPECT_EQ(dc.GetPixel(x, 14), RGB(1, 2, 3)) << x;
  }
}

}  // namespace
