// Reads which data set a skin theme loaded (extpaint::SkinSet), -1 for none, and reaches the
// metrics, colours and pictures it loaded.
#pragma once

#include "toolkit/paint/pm_skins.h"

// Gives outside code direct reach into the state of an Office 2007 skin without running any of its
// drawing. SkinSetIndex returns a copy of the data set number, while the other accessors return
// references to the live members, so a write through one of them changes the skin itself. The
// struct holds no data of its own, and a reference lasts no longer than the skin object it came
// from.
struct SkinsProbe {
  // Takes the skin as const and returns by value, so a caller can compare the index but can't
  // switch the data set through it.
  static int SkinSetIndex(const CExtPaintManagerOffice2007_Impl& pm) { return pm.m_nSkinSet; }
  using Skin = CExtPaintManagerOffice2007_Impl;
  // The accessors that take Skin& need a skin that isn't const. Returning auto& rather than auto
  // matters: a plain auto would hand back a copy, and an array member would decay to a pointer and
  // lose its length.
  static auto& ComboBorder(Skin& pm) { return pm.m_clrComboBorder; }
  static auto& ProgressBarInset(Skin& pm) { return pm.m_nProgressBarInset; }
  static auto& PopupBorderNormal(Skin& pm) { return pm.m_rcPopupBorderNormal; }
  static auto& WindowFaceMargins(Skin& pm) { return pm.m_rcWindowFaceMargins; }
  static auto& RoundNcFrameCorners(Skin& pm) { return pm.m_bRoundNcFrameCorners; }
  static auto& PopupHighlightRowHeight(Skin& pm) { return pm.m_nPopupHighlightRowHeight; }
  static auto& PopupHighlightEverywhere(Skin& pm) { return pm.m_bPopupHighlightEverywhere; }
  static auto& PopupHighlightHotRow(Skin& pm) { return pm.m_nPopupHighlightHotRow; }
  static auto& PopupHighlight(Skin& pm) { return pm.m_bmpPopupHighlight; }
  static auto& PopupCheckCell(Skin& pm) { return pm.m_sizePopupCheckCell; }
  static auto& PopupIconCell(Skin& pm) { return pm.m_sizePopupIconCell; }
  static auto& ComboMetrics(Skin& pm) { return pm.m_nComboMetrics; }
  static auto& ComboMargins(Skin& pm) { return pm.m_rcComboMargins; }
  static auto& ControlFrame(Skin& pm) { return pm.m_clrControlFrame; }
  static auto& FaceRect(Skin& pm) { return pm.m_clrFaceRect; }
  static auto& CommandButtonMetrics(Skin& pm) { return pm.m_nCommandButtonMetrics; }
  static auto& CommandButtonPrepared(Skin& pm) { return pm.m_bmpCommandButtonPrepared; }
  static auto& PopupFrame(Skin& pm) { return pm.m_bmpPopupFrame; }
  static auto& PopupBorder(Skin& pm) { return pm.m_rcPopupBorder; }
  // From here on the skin's type is deduced. A const skin makes S const, so the result is a
  // reference to const; a skin that isn't const gives a writable one.
  template <class S> static auto& BarNcButton(S& pm) { return pm.m_clrBarNcButton; }
  template <class S> static auto& CheckBoxMarks(S& pm) { return pm.m_bmpCheckBoxMarks; }
  template <class S> static auto& RadioMarks(S& pm) { return pm.m_bmpRadioMarks; }
  template <class S> static auto& PopupCheckColumn(S& pm) { return pm.m_bmpPopupCheckColumn; }
  template <class S> static auto& PopupIconBox(S& pm) { return pm.m_bmpPopupIconBox; }
  template <class S> static auto& ScrollSkins(S& pm) { return pm.m_scrollSkins; }
  template <class S> static auto& CommandButton(S& pm) { return pm.m_bmpCommandButton; }
  template <class S> static auto& MenuTip(S& pm) { return pm.m_bmpMenuTip; }
  template <class S> static auto& ResizeGrip(S& pm) { return pm.m_bmpResizeGrip; }
  template <class S> static auto& Progress(S& pm) { return pm.m_bmpProgress; }
  template <class S> static auto& Frame(S& pm) { return pm.m_bmpFrame; }
  template <class S> static auto& FrameMargins(S& pm) { return pm.m_rcFrameMargins; }
  template <class S> static auto& FrameCaptionHeight(S& pm) { return pm.m_nFrameCaptionHeight; }
  template <class S> static auto& FrameCaptionText(S& pm) { return pm.m_clrFrameCaptionText; }
  template <class S> static auto& FrameButtonHover(S& pm) { return pm.m_bmpFrameButtonHover; }
  template <class S> static auto& FrameGlyphCell(S& pm) { return pm.m_sizeFrameGlyphCell; }
  template <class S> static auto& FrameGlyphs(S& pm) { return pm.m_bmpFrameGlyphs; }
};
