/*
 * Hands the window straight to the system's mouse capture call.
 */
#include "toolkit/docking/mouse_capture_sink.h"

void CExtMouseCaptureSink::SetCapture(HWND hWnd) { ::SetCapture(hWnd); }
