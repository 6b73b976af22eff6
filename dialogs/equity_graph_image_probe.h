// The two path rules of saving the chart on their own, for checks of endings and folders that
// the file dialog would not hand over.
#pragma once

#include "framework/afxwin.h"

namespace equitygraphimageprobe {

// The image format of a path's ending (".png", ".jpg", ".bmp", ".gif", exactly so); false for
// any other ending.
bool ImageFormat(const CString& path, GUID* format);

// The folder part of a path (before its last "/", else its last "\"); empty without either.
CString ImageFolder(const CString& path);

}  // namespace equitygraphimageprobe
