/*
 * Both pumps drain waiting messages without blocking and give the dialog first claim on each
 * before the usual dispatch.
 */
#include "controls/message_pump.h"

int PumpDialogMessages(CDialog* dialog) {
  const HWND hDialog = dialog ? dialog->GetSafeHwnd() : nullptr;
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit belongs to the message loop outside the computation.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      // Going on would fetch the quit just posted again and loop without end.
      break;
    }
    // A handler run by an earlier message may have destroyed the dialog, so the window is tested
    // for each message.
    if (hDialog != nullptr && ::IsWindow(hDialog) && ::IsDialogMessageW(hDialog, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return 0;
}

int PumpOwnDialogMessages(CDialog* dialog) {
  const HWND hDialog = dialog ? dialog->GetSafeHwnd() : nullptr;
  MSG msg;
  while (hDialog != nullptr && ::IsWindow(hDialog) && ::PeekMessageW(&msg, hDialog, 0, 0, PM_REMOVE)) {
    if (::IsDialogMessageW(hDialog, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return 0;
}
