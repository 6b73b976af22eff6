// Flags of CDialog::RunModalLoop.
#pragma once

#include <windows.h>

// The owner is not sent WM_ENTERIDLE while the loop waits.
constexpr DWORD MLF_NOIDLEMSG = 0x0001;
// The dialog, when not yet visible, is shown the first time the loop waits: it appears once its
// start-up messages have run, not half drawn.
constexpr DWORD MLF_SHOWONIDLE = 0x0002;
