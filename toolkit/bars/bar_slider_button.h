// CExtBarSliderButton, a tool-bar cell with its own small scroll control: a label (icon and
// caption, drawn like a flat tool-bar button) and, at the far end along the bar, a track with a
// thumb and optionally an arrow button at each end. With arrows it behaves like a scroll bar,
// without them like a trackbar channel. The button owns its position and delivers no command:
// whoever needs to react overrides SetScrollPosition, which every mouse change goes through.
//
// Files: bar_slider_button.cpp (values, part geometry, size, the switched-off base behaviour),
// bar_slider_button_paint.cpp (the label and the parts), bar_slider_button_track.cpp (the
// press and its modal tracking loop).
#pragma once

#include "toolkit/bars/bar_button.h"

class CExtBarSliderButton : public CExtBarButton {
  DECLARE_DYNCREATE(CExtBarSliderButton)

 public:
  // Part indexes of m_partRects.
  enum : int {
    kPartLabel = 0,
    kPartControl = 1,
    kPartTrack = 2,
    kPartPageBack = 3,
    kPartPageForward = 4,
    kPartArrowBack = 5,
    kPartArrowForward = 6,
    kPartThumb = 7,
    kPartCount = 8,
  };
  // What dynamic creation makes: no bar, no command, empty range, no arrows, control areas of 50.
  CExtBarSliderButton();
  CExtBarSliderButton(CExtToolControlBar* bar, UINT cmdId, DWORD style, ULONG totalRange, ULONG position,
                      ULONG pageSize, int arrowExtentH, int arrowExtentV, int controlExtentH, int controlExtentV);

  // ---- values; no setter redraws or relays the bar ----
  virtual ULONG GetScrollTotalRange() const { return m_scrollTotalRange; }
  // Keeps the position within the new maximum; returns the old range.
  virtual ULONG SetScrollTotalRange(ULONG range);
  virtual ULONG GetScrollPosition() const { return m_scrollPosition; }
  // Stores the value as given (no clamping); returns the old one.
  virtual ULONG SetScrollPosition(ULONG position);
  virtual ULONG GetScrollPageSize() const { return m_scrollPageSize; }
  virtual ULONG SetScrollPageSize(ULONG pageSize);
  virtual int GetArrowExtentH() const { return m_arrowExtentH; }
  virtual int SetArrowExtentH(int extent);
  virtual int GetArrowExtentV() const { return m_arrowExtentV; }
  virtual int SetArrowExtentV(int extent);
  virtual int GetControlExtentH() const { return m_controlExtentH; }
  virtual int SetControlExtentH(int extent);
  virtual int GetControlExtentV() const { return m_controlExtentV; }
  virtual int SetControlExtentV(int extent);
  // Recomputes the part rectangles from the button rectangle and the values.
  virtual void RecalcSliderParts();
  virtual void PaintSliderPart(CDC& dc, int part, bool horizontal);

  // 0 when the page is not below the range; else the range without arrows, range - page with.
  ULONG GetScrollMaxPosition() const;
  int GetPressedPart() const { return m_pressedPart; }
  // Empty for an index outside 0..7.
  CRect GetSliderPartRect(int part) const;

  // ---- overridden bar-button behaviour ----
  bool IsSeparatedDropDown() const override { return false; }
  void SetSeparatedDropDown(bool /*on*/) override {}
  bool IsAutoChangeCmdId() const override { return false; }
  void SetAutoChangeCmdId(bool /*on*/) override {}
  void AttachChildWindow(CWnd* /*window*/, bool /*deletesItself*/) override {}
  void SetRect(const RECT& rect) override;
  void SetMenu(HMENU /*menu*/, bool /*takeFirstSubMenu*/, bool /*owned*/) override {}
  HMENU GetMenu() const override { return nullptr; }
  bool CanTrackMenuWhileDisabled() const override { return false; }
  bool IsAbleToTrackMenu(bool /*unused*/) const override { return false; }
  bool TakesFirstSubMenu() const override { return false; }
  SIZE CalculateLayout(CDC& dc, SIZE proposed, bool horizontal) override;
  void Paint(CDC& dc, bool paintParents, bool paintChildren, bool childFlag) override;
  int OnTrackPopup(CPoint /*point*/, bool /*selectAny*/, bool /*keyboard*/) override { return -1; }
  void OnHover(CPoint point, bool enter, bool* handled) override;
  void OnClick(CPoint point, bool down) override;
  void OnDeliverCmd() override;
  bool OnSetCursor(CPoint /*point*/) override { return false; }

 private:
  friend struct SliderButtonProbe;  // bar_slider_button_probe.h

  // The auto-repeat timer of a held arrow or page area, a window timer of the bar.
  enum : UINT { kStepTimerId = 401, kStepTimerPeriod = 50 };
  // The shortest track that still gets a thumb, and the shortest thumb.
  enum : int { kMinThumbExtent = 6 };

  // Parts and mouse run horizontally unless the bar is docked vertically and the button does
  // not keep a horizontal layout.
  bool IsPartLayoutHorizontal() const;
  // The control is enabled (or the bar customizes) with a page below a non-empty range.
  bool IsSliderActive() const;
  // One step of a held arrow or page area from `current`; returns the new position.
  ULONG StepFrom(ULONG current, bool forward, ULONG step);
  // The thumb dragged from the press: the position `delta` pixels from `pressPosition`; false
  // when the thumb cannot travel or the press position lies above the maximum.
  bool DragThumb(ULONG pressPosition, int delta);
  // Stores a position the mouse made and brings the parts and the face up to date.
  void ApplyTrackedPosition(ULONG position);
  // Stores a value the parts depend on, recomputes them and returns the old value.
  template <typename T>
  T StoreAndRecalc(T& field, T value) {
    const T old = field;
    field = value;
    RecalcSliderParts();
    return old;
  }

  // ---- fields, in order ----
  ULONG m_scrollTotalRange = 0;
  ULONG m_scrollPosition = 0;
  ULONG m_scrollPageSize = 0;
  int m_arrowExtentH = 0;
  int m_arrowExtentV = 0;
  int m_controlExtentH = 50;
  int m_controlExtentV = 50;
  RECT m_partRects[kPartCount]{};
  int m_trackedPart = -1;
  int m_pressedPart = -1;
};
