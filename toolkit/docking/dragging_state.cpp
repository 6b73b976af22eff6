// The process-wide drag steps and the query for the bar being dragged.
#include "toolkit/docking/dragging_state.h"

CExtControlBar::InternalDraggingState_t CExtControlBar::g_DragStateShown;
CExtControlBar::InternalDraggingState_t CExtControlBar::g_DragStateNew;

CExtControlBar* CExtControlBar::GetDraggedBar() {
  return g_DragStateShown.m_bVoid ? nullptr : g_DragStateShown.m_pBarDragged;
}
