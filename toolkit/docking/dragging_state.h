// The record of one drag step: where the dragged bar would go for the latest cursor point. The
// drag loop keeps two of them for the whole process, the state shown on screen and the state
// just computed; a step is applied or redrawn only when the two differ.
#pragma once

#include "toolkit/docking/control_bar.h"

// Target kinds of a drag step. The numbers are shared with the dock-marker windows, which report
// the kind they stand for; within each group of four the order is top, bottom, left, right.
enum DockTargetKind : int {
  DTK_FLOAT = 0,
  DTK_HALF_TOP = 1,
  DTK_HALF_BOTTOM = 2,
  DTK_HALF_LEFT = 3,
  DTK_HALF_RIGHT = 4,
  DTK_INNER_TOP = 5,
  DTK_INNER_BOTTOM = 6,
  DTK_INNER_LEFT = 7,
  DTK_INNER_RIGHT = 8,
  DTK_OUTER_TOP = 9,
  DTK_OUTER_BOTTOM = 10,
  DTK_OUTER_LEFT = 11,
  DTK_OUTER_RIGHT = 12,
  DTK_KEEP = 13,
  DTK_MARKER_OUTER_TOP = 14,
  DTK_MARKER_OUTER_BOTTOM = 15,
  DTK_MARKER_OUTER_LEFT = 16,
  DTK_MARKER_OUTER_RIGHT = 17,
  DTK_MARKER_INNER_TOP = 18,
  DTK_MARKER_INNER_BOTTOM = 19,
  DTK_MARKER_INNER_LEFT = 20,
  DTK_MARKER_INNER_RIGHT = 21,
  DTK_MARKER_BESIDE_TOP = 22,
  DTK_MARKER_BESIDE_BOTTOM = 23,
  DTK_MARKER_BESIDE_LEFT = 24,
  DTK_MARKER_BESIDE_RIGHT = 25,
};

class CExtControlBar::InternalDraggingState_t : public CObject {
 public:
  InternalDraggingState_t() = default;
  InternalDraggingState_t(const InternalDraggingState_t& other) : CObject() { AssignFrom(other); }
  InternalDraggingState_t& operator=(const InternalDraggingState_t& other) {
    AssignFrom(other);
    return *this;
  }

  bool m_bVoid : 1 = true;       // holds no step
  bool m_bSplitFlag : 1 = false; // detail of the beside kinds; only compared
  int m_nKind = DTK_FLOAT;
  int m_nCursorHint = 0;         // 0 none, 1 moved along a horizontal row, 2 a vertical one
  int m_nCircle = 0;
  CRect m_rcTrack{0, 0, 0, 0};   // empty for DTK_KEEP and the marker kinds
  CExtControlBar* m_pBarDragged = nullptr;
  CExtControlBar* m_pBarTarget = nullptr;

  // Stores the target bar and answers the one stored before.
  CExtControlBar* SetTarget(CExtControlBar* bar) {
    CExtControlBar* previous = m_pBarTarget;
    m_pBarTarget = bar;
    return previous;
  }
  void AssignFrom(const InternalDraggingState_t& other) {
    m_bVoid = other.m_bVoid;
    m_bSplitFlag = other.m_bSplitFlag;
    m_nKind = other.m_nKind;
    m_nCursorHint = other.m_nCursorHint;
    m_nCircle = other.m_nCircle;
    m_rcTrack = other.m_rcTrack;
    m_pBarDragged = other.m_pBarDragged;
    m_pBarTarget = other.m_pBarTarget;
  }
  void Reset(bool makeVoid) {
    m_nCursorHint = 0;
    m_bVoid = makeVoid;
    if (makeVoid) {
      m_pBarTarget = nullptr;
      m_rcTrack.SetRectEmpty();
    }
  }
  // The target search (dragging_search*.cpp): fills the step for a cursor point in screen
  // coordinates; fixed bars are re-docked or floated by the search itself.
  void ComputeDraggingState(int x, int y, bool bNoDock);
  // Draws or erases the outline of m_rcTrack (control_bar_dragging*.cpp).
  void DrawTrackingOutline(bool bErase);

  // The cursor hint is not part of a step's identity.
  bool operator==(const InternalDraggingState_t& other) const {
    return m_bVoid == other.m_bVoid && m_nKind == other.m_nKind && m_nCircle == other.m_nCircle &&
           ::EqualRect(&m_rcTrack, &other.m_rcTrack) != FALSE && m_pBarDragged == other.m_pBarDragged &&
           m_pBarTarget == other.m_pBarTarget && m_bSplitFlag == other.m_bSplitFlag;
  }
  bool operator!=(const InternalDraggingState_t& other) const { return !(*this == other); }

 private:
  // The fixed-bar search of ComputeDraggingState (dragging_search_fixed.cpp,
  // dragging_search_rows.cpp).
  void ComputeFixedBarState(int x, int y, bool bNoDock);
  bool TryDockFixedBarInto(int x, int y, CDockBar* pDockBar);
  void FloatFixedBar(int x, int y);
};
