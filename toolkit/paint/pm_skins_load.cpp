// The skins' data: each concrete skin stores its data set's colours, margins and metrics and
// loads and prepares its pictures. A missing picture stays blank; the drawing that needs it
// falls back.
#include "toolkit/paint/pm_skin_data.h"
#include "toolkit/paint/pm_skin_pictures.h"
#include "toolkit/paint/pm_skins.h"

using namespace extpaint;

namespace {

// A colour the data set leaves out (kSkinNone) keeps the member's initial value: a set without
// menuTip2 leaves m_clrMenuTip[1] at RGB(204, 219, 240).
void Put(COLORREF& member, COLORREF value) {
  if (value != kSkinNone) member = value;
}

// The dock-bar ids of the four sides (top, bottom, left, right).
constexpr UINT kDockBarIds[4] = {0xE81B, 0xE81E, 0xE81C, 0xE81D};

}  // namespace

// Copies the plain values of the set first, then loads the pictures, and ends with the frame,
// scroll-bar and status-bar loaders. The set number indexes the colour rows here without a range
// check, so it must be a real set. Several members are overwritten only for some sets and
// otherwise keep their class initializers, so the result relies on a freshly constructed object.
// BuildColorIdMap later reads m_nSkinSet, m_clrControl2011 and m_clrControl2012 from here.
void CExtPaintManagerOffice2007_Impl::LoadSkinSet(int set) {
  const SkinSetData& d = SkinSetOf(set);
  m_nSkinSet = set;
  const bool r2 = !d.styleFlag;  // the 2007 R2 skins keep most pictures as stored
  m_bSkinStyle = d.styleFlag;
  m_bSkin2010 = d.is2010;
  m_skinSchemeBase = d.scheme[0];
  m_skinSchemeAccent = d.scheme[1];
  m_skinAccentColor = d.accent;
  m_clrDockingFrame = d.dockingFrame;
  m_clrBarCaptionFill = d.captionFill;
  for (int i = 0; i < 3; ++i) m_clrBarCaptionText[i] = d.captionText[i];
  m_clrBarNcButton[6] = d.ncButton7;
  for (int i = 0; i < 4; ++i) Put(m_clrWindowFace[i], d.windowFace[i]);
  m_bWindowFaceDark = set == Skin2007Obsidian;
  // These two colours equal the enabled colours that the Obsidian and 2010 Black overrides of
  // LookupControlTextColor pass on; a change to one belongs in the other too.
  if (set == Skin2007Obsidian) m_clrDarkFaceCaption = RGB(255, 255, 255);
  if (set == Skin2010Black) m_clrDarkFaceCaption = RGB(220, 220, 220);
  for (int i = 0; i < 2; ++i) m_clrGutterEdge[i] = d.gutterEdge[i];
  m_clrControlFrame = d.controlFrame;
  m_clrPopupItemText = d.popupItemText;
  m_clrMenuCaptionText = d.menuCaptionText;
  Put(m_clrMenuTip[1], d.menuTip2);
  m_rcPopupBorder = d.popupBorder;
  // Only the left border counts here: a left of 3 gives {3, 3, 3, 3}, even when the other sides of
  // popupBorder differ.
  const LONG side = d.popupBorder.left;
  m_rcPopupBorderNormal = RECT{side, side, side, side};
  m_sizePopupCheckCell = SIZE{16, 16};
  m_sizePopupIconCell = SIZE{20, 20};
  m_nPopupHighlightHotRow = set == Skin2007R1 ? 2 : 1;
  // Ids 2011 and 2012 of the colour map come from these two.
  COLORREF hotFrame = kSkinNone;
  // The table ends at a row whose first id is 0. Only that first id is compared, so an id listed
  // as a follower in ids[1] to ids[3] is not found here.
  for (const SkinColorRow* row = SkinColorRows(); row->ids[0] != 0; ++row) {
    if (row->ids[0] == 2011) m_clrControl2011 = row->values[set];
    if (row->ids[0] == 2012) m_clrControl2012 = row->values[set];
    if (row->ids[0] == 2008) hotFrame = row->values[set];
    // Header backgrounds run between the menu-gradient colours of the set.
    if (row->ids[0] == 3041) m_clrFaceRect[FaceRectHeaderBottom] = row->values[set];
    if (row->ids[0] == 3039) m_clrFaceRect[FaceRectHeaderTop] = row->values[set];
  }
  // Combo frames: the control frame idle, the hot frame colour (id 2008) hovered or dropped.
  m_clrComboBorder[ComboStateNormal] = d.controlFrame;
  m_clrComboBorder[ComboStateHover] = m_clrComboBorder[ComboStateDropped] = hotFrame;
  // Needs the scan above to have run, since m_clrControl2012 is filled there.
  m_clrComboBorder[ComboStateDisabled] = m_clrControl2012;
  // Starting from the initial {22, 22, 22, 22, 22, 9}, the R2 skins end with {22, 20, 22, 23, 22,
  // 10} and the 2010 skins with {43, 43, 43, 43, 43, 9}; 2007 R1 keeps the initial values.
  if (r2) {
    m_nCommandButtonMetrics[1] = 20;
    m_nCommandButtonMetrics[3] = 23;
    m_nCommandButtonMetrics[5] = 10;
  } else if (d.is2010) {
    for (int i = 0; i < 5; ++i) m_nCommandButtonMetrics[i] = 43;
  }
  if (d.is2010) {
    const RECT marks[4] = {{3, 3, 3, 16}, {1, 3, 3, 16}, {3, 3, 3, 10}, {1, 3, 3, 10}};
    for (int i = 0; i < 4; ++i) m_rcSystemMarkMargins[i] = marks[i];
  }

  // The R2 skins skip this preparation for highlights, menu captions and the resize grip, but
  // popup backgrounds, popup frames and menu edges get it in every set.
  const unsigned keyed = SkinPrepPromote | SkinPrepKey;
  LoadSkinPicture(m_bmpWindowFace, d.windowFace_);
  LoadSkinPicture(m_bmpCheckBoxMarks, d.checkMarks);
  LoadSkinPicture(m_bmpRadioMarks, d.radioMarks);
  for (int i = 0; i < 5; ++i) LoadSkinPicture(m_bmpPopupHighlight[i], d.highlight[i], r2 ? SkinPrepNone : keyed);
  // The 2007 R2 menu marks are stored premultiplied.
  const unsigned systemMarks = r2 ? SkinPrepMark : SkinPrepNone;
  LoadSkinPicture(m_bmpPopupCheckColumn, d.checkColumn, systemMarks);
  LoadSkinPicture(m_bmpPopupIconBox, d.iconBox, systemMarks);
  // Drop-button and command-button faces are drawn as stored, whole.
  LoadSkinPicture(m_bmpComboButton, d.combo);
  // Each face is held twice: as stored, and in a second bitmap that is premultiplied. The second
  // is assigned before it is prepared, so the preparation is asked for on that one alone.
  for (int i = 0; i < 3; ++i) {
    LoadSkinPicture(m_bmpCommandButton[i], d.command[i]);
    m_bmpCommandButtonPrepared[i].Assign(m_bmpCommandButton[i], false);
    PrepareSkinPicture(m_bmpCommandButtonPrepared[i], SkinPrepPremultiply);
  }
  LoadSkinPicture(m_bmpPopupBackground, d.popupBackground, keyed);
  LoadSkinPicture(m_bmpPopupFrame, d.popupFrame, keyed);
  for (int i = 0; i < 4; ++i) LoadSkinPicture(m_bmpMenuEdge[i], d.menuEdge[i], keyed);
  LoadSkinPicture(m_bmpMenuCaption, d.menuCaption, r2 ? SkinPrepNone : keyed);
  LoadSkinPicture(m_bmpResizeGrip, d.resizeGrip, r2 ? SkinPrepMark : keyed);

  LoadFrameSkin(set);
  LoadScrollBarSkins(set);
  LoadStatusBarSkin(set);
}

void CExtPaintManagerOffice2007_Impl::LoadFrameSkin(int set) {
  const SkinSetData& d = SkinSetOf(set);
  const bool r2 = !d.styleFlag;
  const unsigned framePrep = SkinPrepPromote | SkinPrepKey | (r2 ? 0u : unsigned{SkinPrepPremultiply});
  const UINT frames[2] = {d.activeFrame, d.inactiveFrame};
  const COLORREF captions[2] = {d.captionActive, d.captionInactive};
  for (int i = 0; i < 2; ++i) {
    // The active and inactive frames have different key colours, so each load passes its own.
    LoadSkinPicture(m_bmpFrame[i], frames[i], framePrep, m_clrFrameKey[i]);
    m_rcFrameMargins[i] = RECT{3, 4, 3, 2};
    m_nFrameCaptionHeight[i] = 26;
    m_clrFrameCaptionText[i] = captions[i];
  }
  const unsigned bgPrep = r2 ? SkinPrepNone : unsigned{SkinPrepPromote | SkinPrepKey | SkinPrepPremultiply};
  LoadSkinPicture(m_bmpFrameButtonHover, d.hoverBg, bgPrep);
  LoadSkinPicture(m_bmpFrameButtonPressed, d.pressedBg, bgPrep);
  LoadSkinPicture(m_bmpFrameCloseHover, d.closeHoverBg, bgPrep);
  LoadSkinPicture(m_bmpFrameClosePressed, d.closePressedBg, bgPrep);
  m_rcFrameButtonMargins = RECT{d.bgMargin, d.bgMargin, d.bgMargin, d.bgMargin};
  m_sizeFrameGlyphCell = d.glyphCell;
  // The order must match the FrameGlyph enum: the loop compares its index with FrameGlyphHelp.
  const UINT glyphs[5] = {d.help, d.close, d.maximize, d.restore, d.minimize};
  for (int i = 0; i < 5; ++i) {
    unsigned prep = SkinPrepNone;
    if (set == Skin2007R1) prep = SkinPrepPremultiply;
    else if (d.is2010) prep = i == FrameGlyphHelp ? SkinPrepPromote : SkinPrepMark;
    LoadSkinPicture(m_bmpFrameGlyphs[i], glyphs[i], prep);
    // The 2010 help glyph is stored straight: multiplied without the mark.
    if (d.is2010 && i == FrameGlyphHelp && !m_bmpFrameGlyphs[i].IsBlank()) {
      m_bmpFrameGlyphs[i].Premultiply(true);
      m_bmpFrameGlyphs[i].MarkPremultiplied(false);
    }
  }
  // Indexed by the FrameRow enum, giving the picture row of each state. With the initial {3, 0, 4,
  // 1, 2}, FrameRowHover (3) leads to row 1.
  const int rows[5] = {d.rowDisabled, d.rowActive, d.rowInactive, d.rowHover, d.rowPressed};
  for (int i = 0; i < 5; ++i) m_nFrameGlyphRows[i] = rows[i];
  // Must follow the loads above, as it changes the loaded pixels. Silver is an R2 skin, so these
  // pictures came in with SkinPrepNone and no key step has dealt with their magenta. The two
  // close-button backgrounds are not included.
  if (set == Skin2007Silver) {
    // Silver shares Luna Blue's button pictures; their magenta turns black.
    for (CExtBitmap* picture : {&m_bmpFrameButtonHover, &m_bmpFrameButtonPressed, &m_bmpFrameGlyphs[0],
                                &m_bmpFrameGlyphs[1], &m_bmpFrameGlyphs[2], &m_bmpFrameGlyphs[3], &m_bmpFrameGlyphs[4]})
      BlackenMagenta(*picture);
  }
}

// Fills the eight records in enum order: four zoom sliders, then four ordinary bars.
void CExtPaintManagerOffice2007_Impl::LoadScrollBarSkins(int set) {
  const SkinSetData& d = SkinSetOf(set);
  const COLORREF marks[4] = {RGB(255, 255, 255), d.dockingFrame, RGB(240, 240, 240), RGB(141, 141, 141)};
  for (int side = 0; side < 4; ++side) {
    // The side number picks both the record and the dock-bar id, so kDockBarIds and the zoom enum
    // must keep the same order: top, bottom, left, right.
    SCROLLBARSKINDATA& skin = m_scrollSkins[ScrollSkinZoomTop + side];
    // The 2010 test comes first because those skins carry the style flag as well and would
    // otherwise take the 2007 R1 loader.
    if (d.is2010)
      skin.LoadZoomSkinHotFirst(d.zoom[0], d.zoom[1], d.zoom[2], marks[0], marks[1], marks[2], marks[3],
                                kDockBarIds[side], false);
    else if (d.styleFlag)
      skin.LoadZoomSkin(d.zoom[0], d.zoom[1], d.zoom[2], marks[0], marks[1], marks[2], marks[3], kDockBarIds[side],
                        false);
    else
      skin.LoadZoomSkinGreyIdle(d.zoom[0], d.zoom[1], d.zoom[2], marks[0], marks[1], marks[2], marks[3],
                                kDockBarIds[side], false);
  }
  const RECT buttonMargins{3, 3, 3, 3}, backgroundMargins{3, 3, 3, 3};
  // Even k is horizontal, and k from 2 up is an alternate bar. For k = 3 the bar is vertical with
  // insets of 1 and goes to record 4 + 3 = 7, ScrollSkinAlternateV.
  for (int k = 0; k < 4; ++k) {
    const SkinBarPictures& p = d.bars[k];
    const bool horizontal = k % 2 == 0;
    // The alternate bars keep their buttons and thumb a pixel off the bar's sides.
    const RECT insets = k < 2 ? RECT{} : RECT{1, 1, 1, 1};
    SCROLLBARSKINDATA& skin = m_scrollSkins[ScrollSkinPrimaryH + k];
    if (d.is2010)
      skin.LoadBarSkinPlain(p.buttons, kSkinBarFrameHeight, p.gripper, kSkinGripperFrameHeight, buttonMargins,
                            d.gutterEdge[1], d.controlFrame, p.arrows[0], p.arrows[1], p.arrows[2], p.arrows[3],
                            horizontal, p.background, p.pressedPage, backgroundMargins, insets);
    else
      skin.LoadBarSkin(p.buttons, kSkinBarFrameHeight, p.gripper, buttonMargins, d.gutterEdge[1], d.controlFrame,
                       p.arrows[0], p.arrows[1], p.arrows[2], p.arrows[3], horizontal, p.background, p.pressedPage,
                       backgroundMargins, insets);
  }
}
