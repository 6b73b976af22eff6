/*
 * Paints cards from a sheet bitmap and a mask, either as a row of slots or as a single card. Both
 * DrawItem methods first check that the bitmaps are loaded, then build a CardSources for that one
 * drawing and let it paint through cardsheet::DrawCard. The row owns its two bitmaps, while the
 * single card uses borrowed ones.
 */
#include "controls/card_buttons.h"

#include "controls/card_sheet.h"
#include "core/cards.h"

namespace {

// The sheet and the mask selected into memory device contexts for one drawing.
class CardSources {
 public:
  CardSources(CDC* target, CBitmap* faces, CBitmap* mask) {
    m_maskDC.CreateCompatibleDC(nullptr);
    m_facesDC.CreateCompatibleDC(target);
    m_oldMask = m_maskDC.SelectObject(mask);
    m_oldFaces = m_facesDC.SelectObject(faces);
  }
  ~CardSources() {
    // GDI cannot delete a bitmap that is still selected into a device context, so the old ones go
    // back before the member contexts are destroyed.
    if (m_oldMask) m_maskDC.SelectObject(m_oldMask);
    if (m_oldFaces) m_facesDC.SelectObject(m_oldFaces);
  }
  void Draw(CDC* target, int x, int y, int rank, int suit, int group) {
    cardsheet::DrawCard(target, x, y, &m_maskDC, &m_facesDC, rank, suit, group);
  }

 private:
  CDC m_maskDC;
  CDC m_facesDC;
  CBitmap* m_oldMask = nullptr;
  CBitmap* m_oldFaces = nullptr;
};

// A sheet or mask that is missing or failed to load would paint its card black.
bool Loaded(const CBitmap* bitmap) { return bitmap != nullptr && bitmap->GetSafeHandle() != nullptr; }

}  // namespace

COwnerDrawCardButton::COwnerDrawCardButton() {
  for (int i = 0; i < kSlots; ++i) {
    m_ranks[i] = -1;
    m_suits[i] = -1;
    m_dimmed[i] = 0;
  }
  m_cardFaces.LoadBitmap(cardsheet::kSheetBitmapId);
  m_cardMask.LoadBitmap(cardsheet::kMaskBitmapId);
}

COwnerDrawCardButton::~COwnerDrawCardButton() {
  m_cardFaces.DeleteObject();
  m_cardMask.DeleteObject();
}

void COwnerDrawCardButton::SetCardsText(const CString& text) {
  // m_dimmed is left alone: dimming stays with the slot when the text changes.
  for (int i = 0; i < kSlots; ++i) m_ranks[i] = m_suits[i] = -1;
  CString cards = text;
  cards.Remove(L' ');
  // "Ah Kd 7" shrinks to "AhKd7", and 5 / 2 gives 2 pairs. The cap at kSlots keeps longer texts
  // inside the arrays.
  const int pairs = std::min(cards.GetLength() / 2, kSlots);
  for (int i = 0; i < pairs; ++i) {
    const CString pair = cards.Mid(2 * i, 2);
    ParseCardText(std::wstring_view(pair.GetString(), 2), &m_ranks[i], &m_suits[i]);
  }
}

void COwnerDrawCardButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct == nullptr || !Loaded(&m_cardFaces) || !Loaded(&m_cardMask)) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CardSources sources(pDC, &m_cardFaces, &m_cardMask);
  for (int i = 0; i < kSlots; ++i) {
    if (m_ranks[i] < 0 || m_suits[i] < 0) continue;
    // Slot 2 starts at x = 45; with cells 20 wide, the step of 22 leaves a gap of 2 pixels.
    sources.Draw(pDC, 1 + 22 * i, 1, m_ranks[i], m_suits[i], m_dimmed[i] ? cardsheet::kDimmed : cardsheet::kNormal);
  }
}

void COwnerDrawOneCardButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct == nullptr || !cardsheet::IsCard(m_rank, m_suit) || !Loaded(m_faces) || !Loaded(m_mask)) return;
  const int group = !IsWindowEnabled() ? cardsheet::kDimmed
                    : m_selected       ? cardsheet::kSelected
                    : m_marked         ? cardsheet::kMarked
                                       : cardsheet::kNormal;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  // Other buttons may borrow the same bitmaps, so they stay selected only until sources goes out
  // of scope.
  CardSources sources(pDC, m_faces, m_mask);
  sources.Draw(pDC, 0, 0, m_rank, m_suit, group);
}
