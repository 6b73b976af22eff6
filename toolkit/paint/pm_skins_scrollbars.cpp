// Which scroll-bar skin a bar takes, and the zoom slider's measures from its skin.
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_skins.h"

// Picks one entry of m_scrollSkins for a scroll bar and derives the zoom slider's sizes from the
// pictures of such an entry. Both methods give up under a monochrome face or when the entry has no
// pictures, returning null or false in place of a skin or sizes. The pointer handed out refers to
// the manager's own array, so the caller must not free it.
CExtPaintManager::SCROLLBARSKINDATA* CExtPaintManagerOffice2007_Impl::GetScrollBarSkinData(bool horizontal,
                                                                                          CObject* bar, int,
                                                                                          bool primary) {
  if (IsMonochromeFace()) return nullptr;
  int index = primary ? (horizontal ? ScrollSkinPrimaryH : ScrollSkinPrimaryV)
                      : (horizontal ? ScrollSkinAlternateH : ScrollSkinAlternateV);
  if (extpaint::IsSourceKindOf(bar, "CExtZoomScrollBar")) {
    const int position = extpaint::QueryOf(bar).PaintQueryZoomPosition();
    // Positions 0 to 3 are added to ScrollSkinZoomTop, so the zoom entries must stay consecutive
    // and in the order of the positions. Any other position falls back on the bar's orientation.
    index = position >= 0 && position <= 3 ? ScrollSkinZoomTop + position
                                           : (horizontal ? ScrollSkinZoomTop : ScrollSkinZoomLeft);
  }
  // A skin without pictures would leave the bar to its fill colours: the drawn look shows.
  SCROLLBARSKINDATA& skin = m_scrollSkins[index];
  return skin.IsBlank() ? nullptr : &skin;
}

bool CExtPaintManagerOffice2007_Impl::MeasureSkinnedScrollBar(int* horzBarHeight, int* vertBarWidth,
                                                              int* horzButtonWidth, int* vertButtonHeight,
                                                              int* horzThumbMin, int* vertThumbMin, CObject* bar,
                                                              int /*value*/) {
  // Same order as the values array below; the two are matched by index.
  int* outputs[6] = {horzBarHeight, vertBarWidth, horzButtonWidth, vertButtonHeight, horzThumbMin, vertThumbMin};
  bool any = false;
  for (int* out : outputs) any = any || out != nullptr;
  if (IsMonochromeFace() || !any || !extpaint::IsSourceKindOf(bar, "CExtZoomScrollBar")) return false;
  const SCROLLBARSKINDATA& skin = m_scrollSkins[ScrollSkinZoomTop];
  // Without pictures every size would come out of the "+ 2" alone.
  if (skin.IsBlank()) return false;
  const CSize button = skin.GetPart(2, PAINTSCROLLBARDATA::PartLineDown, nullptr, nullptr).GetPixelSize();
  const CSize thumb = skin.GetPart(2, PAINTSCROLLBARDATA::PartThumb, nullptr, nullptr).GetPixelSize();
  // For a button of 16 by 18 pixels the bar is 20 high when horizontal and 18 wide when vertical:
  // the 2 goes on the bar's thickness, not on the button or thumb lengths.
  const int values[6] = {button.cy + 2, button.cx + 2, button.cx, button.cy, thumb.cx, thumb.cy};
  for (int i = 0; i < 6; ++i) {
    if (outputs[i] == nullptr) continue;
    // Null outputs are skipped before this test, so a missing thumb picture fails the call only
    // when a thumb size was asked for.
    if (values[i] < 1) return false;
    *outputs[i] = values[i];
  }
  return true;
}
