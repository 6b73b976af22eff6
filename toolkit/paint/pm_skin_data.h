// What each of the eight skin data sets stores: colours, picture ids, metrics, frame-skin
// pictures and the pictures of its scroll-bar skins. One row per data set; the R3 and plain
// classes share the row of their R2 parent.
#pragma once

#include <windows.h>

namespace extpaint {

enum SkinSet : int {
  Skin2007R1,
  Skin2007LunaBlue,
  Skin2007Silver,
  Skin2007Obsidian,
  Skin2010R1,
  Skin2010Blue,
  Skin2010Silver,
  Skin2010Black,
  SkinSetCount,
};

constexpr COLORREF kSkinNone = static_cast<COLORREF>(-1);

// Pictures of one ordinary scroll-bar skin record: button strip, gripper, the four arrows
// (up, up disabled, down, down disabled), background and pressed page. The arrows, background
// and pressed page are drawn for vertical bars.
struct SkinBarPictures {
  UINT buttons, gripper, arrows[4], background, pressedPage;
};

struct SkinSetData {
  const wchar_t* name;
  bool styleFlag;  // 2007 R1 and the 2010 skins
  bool is2010;
  COLORREF scheme[2], accent;
  COLORREF dockingFrame, captionFill, captionText[3], ncButton7;
  COLORREF windowFace[4];
  COLORREF gutterEdge[2], controlFrame, popupItemText, menuCaptionText, menuTip2;
  // Pictures of the skin rows (0: not loaded).
  UINT windowFace_, checkMarks, radioMarks, highlight[5], checkColumn, iconBox, combo, command[3], popupBackground,
      popupFrame, menuEdge[4], menuCaption, resizeGrip;
  RECT popupBorder;
  // Frame skin.
  UINT activeFrame, inactiveFrame;
  COLORREF captionActive, captionInactive;
  UINT hoverBg, pressedBg, closeHoverBg, closePressedBg;
  int bgMargin;
  SIZE glyphCell;
  UINT help, close, maximize, restore, minimize;
  int rowDisabled, rowActive, rowInactive, rowHover, rowPressed;
  // Scroll bars: the zoom strips (line-down, line-up, thumb) and the four bar records
  // (primary horizontal, primary vertical, alternate horizontal, alternate vertical).
  UINT zoom[3];
  SkinBarPictures bars[4];
};

const SkinSetData& SkinSetOf(int set);

// One row of a skin's colour-id map: the ids and the value in each data set (kSkinNone: not
// set by that set).
struct SkinColorRow {
  int ids[4];
  COLORREF values[SkinSetCount];
};
// The rows, ended by a row whose first id is 0.
const SkinColorRow* SkinColorRows();

// Frame height of the bar skins' button strips and of the 2010 gripper strips; the button
// frames of the 2007 bar loader come four to a strip, the plain loader's three.
constexpr int kSkinBarFrameHeight = 17;
constexpr int kSkinGripperFrameHeight = 8;

}  // namespace extpaint
