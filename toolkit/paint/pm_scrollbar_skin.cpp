// Scroll-bar skins: the cell lookup and the loaders of zoom-slider and bar skins.
#include <span>

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_skin_pictures.h"

using Skin = CExtPaintManager::SCROLLBARSKINDATA;

namespace {

// Keeps a scroll-bar skin as a table of pictures, margins and colours by state and part, where
// state 0 is disabled, 1 normal, 3 hot and 4 pressed, and the column numbers equal the paint
// record's Part ids. The public loaders pack their arguments for LoadZoom or LoadBar, which empty
// the table, cut picture strips into cells and finish with MakeDisabledCells. GetPart reads the
// table and falls back to lower states, so the loaders can leave cells blank where a lower state's
// picture will do.
enum { kTrack = 0, kLineUp = 1, kLineDown = 2, kThumb = 3, kPageUp = 4, kPageDown = 5, kUpArrow = 6,
       kDownArrow = 7, kGripper = 8 };

// The dock-bar ids of the bottom, left and right dock bars.
constexpr UINT kDockBarBottom = 0xE81E, kDockBarLeft = 0xE81C, kDockBarRight = 0xE81D;

// Rotates into a second bitmap and copies the result back. The premultiplied mark is read before
// the picture is overwritten and set again afterwards. If the rotation fails, the picture stays as
// it was.
void Turn(CExtBitmap& picture, int angle) {
  if (angle == 0 || picture.IsBlank()) return;
  const CSize size = picture.GetPixelSize();
  const bool premultiplied = picture.IsPremultiplied();
  CExtBitmap turned;
  if (turned.AssignRotatedFrames(picture, angle, 1, size.cx, size.cy, false, false)) {
    picture.Assign(turned, false);
    if (premultiplied) picture.MarkPremultiplied(true);
  }
}

}  // namespace

// Starts through Empty so that the colours hold kColorNone, the "not set" mark GetPart tests for.
CExtPaintManager::SCROLLBARSKINDATA::SCROLLBARSKINDATA() { Empty(); }
CExtPaintManager::SCROLLBARSKINDATA::~SCROLLBARSKINDATA() = default;

// Both loaders call this first. A strip that fails to load leaves its cells untouched, so without
// it pictures of an earlier skin would show through.
void CExtPaintManager::SCROLLBARSKINDATA::Empty() {
  for (int s = 0; s < StateCount; ++s)
    for (int p = 0; p < PartCount; ++p) {
      m_cells[s][p].Empty();
      m_margins[s][p] = RECT{};
      m_colors[s][p] = kColorNone;
    }
  for (COLORREF& c : m_markColors) c = kColorNone;
  m_background.Empty();
  m_rcBackgroundMargins = RECT{};
  m_rcPartInsets = RECT{};
}

// Only pictures count: a skin that holds just colours or margins is still blank.
bool CExtPaintManager::SCROLLBARSKINDATA::IsBlank() const {
  if (!m_background.IsBlank()) return false;
  for (const auto& row : m_cells)
    for (const CExtBitmapCache& cell : row)
      if (!cell.IsBlank()) return false;
  return true;
}

// Looks for a picture from the asked state downwards. If a bar skin has gripper pictures in states
// 1, 3 and 4, asking for state 2 gives the picture and margins of state 1. Either out pointer may
// be null.
const CExtBitmapCache& CExtPaintManager::SCROLLBARSKINDATA::GetPart(int state, int part, RECT* margins,
                                                                   COLORREF* color) const {
  // The function returns a reference, so an index out of range needs an object that outlives the
  // call.
  static const CExtBitmapCache blank;
  if (state < 0 || state >= StateCount || part < 0 || part >= PartCount) {
    if (margins) *margins = RECT{};
    if (color) *color = kColorNone;
    return blank;
  }
  if (margins) *margins = m_margins[state][part];
  if (color) *color = m_colors[state][part];
  const CExtBitmapCache& cell = m_cells[state][part];
  // State 0 ends the search and is returned even when blank, so callers still have to check the
  // picture.
  if (!cell.IsBlank() || state == 0) return cell;
  COLORREF lower = kColorNone;
  // The recursion overwrites the margins so that they match the picture found. The colour goes to
  // a separate variable, because a colour set for the asked state wins over a lower one: a pressed
  // page area without a picture keeps its own pressed colour.
  const CExtBitmapCache& answer = GetPart(state - 1, part, margins, &lower);
  if (color && *color == kColorNone) *color = lower;
  return answer;
}

void CExtPaintManager::SCROLLBARSKINDATA::MakeDisabledCells() {
  for (int p = 0; p < PartCount; ++p) {
    // Leaves a disabled picture that was loaded on its own, and skips parts with no normal picture
    // to derive one from. This is why the loaders call it last.
    if (!m_cells[0][p].IsBlank() || m_cells[1][p].IsBlank()) continue;
    CExtBitmap grey(m_cells[1][p]);
    // Comes before the opacity step, which needs the alpha channel of 32-bit pixels.
    grey.PromoteTo32Bpp(false);
    grey.GrayAndTint(static_cast<COLORREF>(-1), nullptr);
    grey.ScaleOpacity(-0.25, nullptr);
    m_cells[0][p].Assign(grey, false);
    m_margins[0][p] = m_margins[1][p];
  }
}

void CExtPaintManager::SCROLLBARSKINDATA::LoadZoom(const ZoomOrder& order, UINT lineDownId, UINT lineUpId,
                                                   UINT thumbId, const COLORREF marks[4], UINT dockBarId,
                                                   bool premultiplied) {
  const auto& frames = order.frames;
  const int* frameCounts = order.counts;
  const bool greyNormal = order.greyNormal;
  Empty();
  // Has to follow Empty, which resets the mark colours.
  for (int i = 0; i < 4; ++i) m_markColors[i] = marks[i];
  // Only the thumb is turned to suit the dock bar; any other dock-bar id leaves it at 0 degrees.
  int thumbAngle = 0;
  if (dockBarId == kDockBarBottom) thumbAngle = 180;
  else if (dockBarId == kDockBarLeft) thumbAngle = 270;
  else if (dockBarId == kDockBarRight) thumbAngle = 90;
  // The index k ties together the strip id, the table column, the row of frame numbers and the
  // frame count, so their order must stay line-down, line-up, thumb.
  const UINT ids[3] = {lineDownId, lineUpId, thumbId};
  const int columns[3] = {kLineDown, kLineUp, kThumb};
  for (int k = 0; k < 3; ++k) {
    CExtBitmap strip;
    if (!extpaint::LoadSkinPicture(strip, ids[k], premultiplied ? extpaint::SkinPrepMark : extpaint::SkinPrepNone))
      continue;
    // frames[k] = {normal, hot, pressed} frame indexes.
    CExtBitmap cell;
    for (int row = 0; row < 3; ++row) {
      // With the grey-idle order the thumb strip has two frames and uses {0, 0, 1}: normal and hot
      // both come from frame 0, pressed from frame 1. A frame that cannot be cut leaves its cell
      // blank, and GetPart then falls back.
      if (!extpaint::CutSkinFrame(strip, frames[k][row], 0, cell, frameCounts[k])) continue;
      if (k == 2) Turn(cell, thumbAngle);
      if (row == 0) {
        // Greys only the cut cell, not the strip, so a hot row that uses the same frame keeps its
        // colours.
        if (greyNormal) {
          cell.PromoteTo32Bpp(false);
          cell.GrayAndTint(static_cast<COLORREF>(-1), nullptr);
        }
        // The normal frame serves states 1 and 2, which moves the later rows up by two: hot (row
        // 1) goes to state 3 and pressed (row 2) to state 4.
        m_cells[1][columns[k]].Assign(cell, false);
        m_cells[2][columns[k]].Assign(cell, false);
      } else {
        m_cells[row + 2][columns[k]].Assign(cell, false);
      }
    }
  }
  MakeDisabledCells();
}

// By loader (plain, grey idle, hot first): the frames of each strip (line-down, line-up,
// thumb) for the normal, hot and pressed rows, the frames per strip, and whether the normal
// frame is greyed.
const Skin::ZoomOrder Skin::kZoomOrders[3] = {
    {{{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}, {3, 3, 3}, false},
    {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {3, 3, 2}, true},
    {{{2, 0, 1}, {2, 0, 1}, {2, 0, 1}}, {3, 3, 3}, false},
};

void CExtPaintManager::SCROLLBARSKINDATA::LoadZoomSkin(UINT lineDownId, UINT lineUpId, UINT thumbId,
                                                       COLORREF markLight, COLORREF markDark,
                                                       COLORREF markLightDisabled, COLORREF markDarkDisabled,
                                                       UINT dockBarId, bool premultiplied) {
  // The array order is the index order of m_markColors: light, dark, then the same two for the
  // disabled bar.
  const COLORREF marks[4] = {markLight, markDark, markLightDisabled, markDarkDisabled};
  LoadZoom(kZoomOrders[0], lineDownId, lineUpId, thumbId, marks, dockBarId, premultiplied);
}

void CExtPaintManager::SCROLLBARSKINDATA::LoadZoomSkinGreyIdle(UINT lineDownId, UINT lineUpId, UINT thumbId,
                                                               COLORREF markLight, COLORREF markDark,
                                                               COLORREF markLightDisabled, COLORREF markDarkDisabled,
                                                               UINT dockBarId, bool premultiplied) {
  const COLORREF marks[4] = {markLight, markDark, markLightDisabled, markDarkDisabled};
  // Order 1 expects three frames in each button strip but only two in the thumb strip.
  LoadZoom(kZoomOrders[1], lineDownId, lineUpId, thumbId, marks, dockBarId, premultiplied);
}

void CExtPaintManager::SCROLLBARSKINDATA::LoadZoomSkinHotFirst(UINT lineDownId, UINT lineUpId, UINT thumbId,
                                                               COLORREF markLight, COLORREF markDark,
                                                               COLORREF markLightDisabled, COLORREF markDarkDisabled,
                                                               UINT dockBarId, bool premultiplied) {
  const COLORREF marks[4] = {markLight, markDark, markLightDisabled, markDarkDisabled};
  // Order 2 expects strips that run hot, pressed, normal, so the normal row is cut from frame 2.
  LoadZoom(kZoomOrders[2], lineDownId, lineUpId, thumbId, marks, dockBarId, premultiplied);
}

void CExtPaintManager::SCROLLBARSKINDATA::LoadBar(bool plain, UINT buttonStripId, int frameHeight, UINT gripperId,
                                                  int gripperFrameHeight, const RECT& buttonMargins,
                                                  COLORREF cellColor, COLORREF pressedPageColor,
                                                  const UINT arrows[4], bool horizontal, UINT backgroundId,
                                                  UINT pressedPageId, const RECT& backgroundMargins,
                                                  const RECT& partInsets) {
  Empty();
  // Gives each cell the base colour, blank cells included, so a part without a picture still has a
  // colour to report. The pressed page colour has to come after this loop or it would be
  // overwritten.
  for (auto& row : m_colors)
    for (COLORREF& c : row) c = cellColor;
  m_colors[4][kPageUp] = m_colors[4][kPageDown] = pressedPageColor;
  m_rcBackgroundMargins = backgroundMargins;
  m_rcPartInsets = partInsets;
  // The arrow, background and pressed-page pictures are turned 270 degrees for a horizontal bar;
  // the button strip and the gripper are used as they come.
  const int turn = horizontal ? 270 : 0;

  CExtBitmap strip, cell;
  if (extpaint::LoadSkinPicture(strip, buttonStripId, extpaint::SkinPrepMark)) {
    // {state, frame} pairs; the bar loader leaves the buttons without a state-1 picture.
    struct Use { int state, frame; bool buttons, thumb; };
    // In the bar table the buttons start at state 2, so asking for a line button in state 1 falls
    // through to state 0 and finds no picture; MakeDisabledCells adds none, as it copies from
    // state 1. Frame 0 of the strip is not used. The plain table puts frame 0 in states 1 and 2
    // for buttons and thumb alike.
    static const Use kBar[] = {{1, 1, false, true}, {2, 1, true, true}, {3, 2, true, true}, {4, 3, true, true}};
    static const Use kPlain[] = {{1, 0, true, true}, {2, 0, true, true}, {3, 1, true, true}, {4, 2, true, true}};
    for (const Use& use : plain ? std::span<const Use>(kPlain) : std::span<const Use>(kBar)) {
      if (!extpaint::CutSkinFrame(strip, use.frame, frameHeight, cell)) continue;
      for (int column : {kLineUp, kLineDown, kThumb}) {
        if (column == kThumb ? !use.thumb : !use.buttons) continue;
        m_cells[use.state][column].Assign(cell, false);
        m_margins[use.state][column] = buttonMargins;
      }
    }
    // Also covers the states that got no picture, so a lookup ending on a blank button cell still
    // reports the margins. If the strip did not load, they stay zero.
    for (int state = 0; state < StateCount; ++state)
      for (int column : {kLineUp, kLineDown, kThumb}) m_margins[state][column] = buttonMargins;
  }
  if (extpaint::LoadSkinPicture(strip, gripperId, extpaint::SkinPrepMark)) {
    // A plain gripper strip holds three frames for states 1, 3 and 4; otherwise one whole picture
    // serves those three states. State 2 is left blank in both cases and falls back to state 1.
    if (plain) {
      const int states[3] = {1, 3, 4};
      for (int f = 0; f < 3; ++f)
        if (extpaint::CutSkinFrame(strip, f, gripperFrameHeight, cell)) m_cells[states[f]][kGripper].Assign(cell, false);
    } else {
      for (int state : {1, 3, 4}) m_cells[state][kGripper].Assign(strip, false);
    }
  }
  const unsigned arrowPrep = plain ? extpaint::SkinPrepMark : extpaint::SkinPrepNone;
  // Pairs of state and column, in the order of the arrows array. The enabled arrow is stored only
  // in state 1, and states 2 to 4 reach it through GetPart. The disabled arrow goes to state 0; if
  // it does not load, MakeDisabledCells greys the enabled one instead.
  const int arrowCells[4][2] = {{1, kUpArrow}, {0, kUpArrow}, {1, kDownArrow}, {0, kDownArrow}};
  for (int i = 0; i < 4; ++i)
    if (extpaint::LoadSkinPicture(strip, arrows[i], arrowPrep)) {
      Turn(strip, turn);
      m_cells[arrowCells[i][0]][arrowCells[i][1]].Assign(strip, false);
    }
  if (extpaint::LoadSkinPicture(strip, backgroundId)) {
    Turn(strip, turn);
    m_background.Assign(strip, false);
  }
  if (extpaint::LoadSkinPicture(strip, pressedPageId)) {
    Turn(strip, turn);
    // Only state 4 gets a page picture. In the other states GetPart returns a blank picture with
    // the cell colour.
    m_cells[4][kPageUp].Assign(strip, false);
    m_cells[4][kPageDown].Assign(strip, false);
  }
  // Comes last because it copies from the state 1 cells and must see which disabled arrows were
  // loaded.
  MakeDisabledCells();
}

void CExtPaintManager::SCROLLBARSKINDATA::LoadBarSkin(UINT buttonStripId, int frameHeight, UINT gripperId,
                                                      const RECT& buttonMargins, COLORREF cellColor,
                                                      COLORREF pressedPageColor, UINT lineUpArrowId,
                                                      UINT lineUpArrowDisabledId, UINT lineDownArrowId,
                                                      UINT lineDownArrowDisabledId, bool horizontal,
                                                      UINT backgroundId, UINT pressedPageId,
                                                      const RECT& backgroundMargins, const RECT& partInsets) {
  const UINT arrows[4] = {lineUpArrowId, lineUpArrowDisabledId, lineDownArrowId, lineDownArrowDisabledId};
  // The gripper frame height is 0 because this loader uses the gripper picture whole and never
  // cuts it.
  LoadBar(false, buttonStripId, frameHeight, gripperId, 0, buttonMargins, cellColor, pressedPageColor, arrows,
          horizontal, backgroundId, pressedPageId, backgroundMargins, partInsets);
}

void CExtPaintManager::SCROLLBARSKINDATA::LoadBarSkinPlain(UINT buttonStripId, int frameHeight, UINT gripperId,
                                                           int gripperFrameHeight, const RECT& buttonMargins,
                                                           COLORREF cellColor, COLORREF pressedPageColor,
                                                           UINT lineUpArrowId, UINT lineUpArrowDisabledId,
                                                           UINT lineDownArrowId, UINT lineDownArrowDisabledId,
                                                           bool horizontal, UINT backgroundId, UINT pressedPageId,
                                                           const RECT& backgroundMargins, const RECT& partInsets) {
  const UINT arrows[4] = {lineUpArrowId, lineUpArrowDisabledId, lineDownArrowId, lineDownArrowDisabledId};
  // Passes a real gripper frame height, since the plain loader cuts the gripper strip by state.
  LoadBar(true, buttonStripId, frameHeight, gripperId, gripperFrameHeight, buttonMargins, cellColor,
          pressedPageColor, arrows, horizontal, backgroundId, pressedPageId, backgroundMargins, partInsets);
}
