// Saving the equity graph as an image: the default file name, the format by the file's ending,
// the folder remembered for the next time, and the chart drawn into an image.
#include "app/app_shell.h"
#include "app/settings.h"
#include "dialogs/equity_graph_dialog.h"
#include "dialogs/equity_graph_image_probe.h"
#include "framework/image.h"
#include "resource.h"

namespace {

constexpr int kNameTextLength = 8;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The image format of a path's ending (".png", ".jpg", ".bmp", ".gif", exactly so); false for
// any other ending.
bool EquityGraphImageFormat(const CString& path, GUID* format) {
  if (path.GetLength() < 4) return false;
  const CString ending = path.Right(4);
  static const struct {
    const wchar_t* ending;
    const GUID* format;
  } kFormats[] = {{L".bmp", &Gdiplus::ImageFormatBMP},
                  {L".png", &Gdiplus::ImageFormatPNG},
                  {L".jpg", &Gdiplus::ImageFormatJPEG},
                  {L".gif", &Gdiplus::ImageFormatGIF}};
  for (const auto& f : kFormats) {
    if (ending == f.ending) {
      *format = *f.format;
      return true;
    }
  }
  return false;
}

// The folder part of a path (before its last "/", else its last "\"); empty without either.
CString EquityGraphImageFolder(const CString& path) {
  int at = path.ReverseFind(L'/');
  if (at < 0) at = path.ReverseFind(L'\\');
  return at < 0 ? CString() : path.Left(at);
}

// The chart window's pixels from its top-left corner as a 32-bit image of width x height pixels.
bool CopyDiagramImage(COwnerdrawedDiagramm& diagram, int width, int height, CImage& image) {
  image.Destroy();
  if (!diagram.GetSafeHwnd() || !image.Create(width, height, 32)) return false;
  HDC dc = image.GetDC();
  HDC window = ::GetDC(diagram.GetSafeHwnd());
  const BOOL copied = ::BitBlt(dc, 0, 0, width, height, window, 0, 0, SRCCOPY);
  ::ReleaseDC(diagram.GetSafeHwnd(), window);
  image.ReleaseDC();
  return copied != FALSE;
}

}  // namespace

CString CEquityGraphDialog::BuildImageFileName() const {
  CString name;
  for (int i = 0; i < kPlayers; ++i) {
    CString text = m_rangeTexts[i];
    if (text.IsEmpty()) continue;
    if (text.GetLength() > kNameTextLength) text = text.Left(kNameTextLength) + L"...";
    if (!name.IsEmpty()) name += L" vs. ";
    name += L"[" + text + L"]";
  }
  if (!m_boardText.IsEmpty()) {
    CString board = LoadText(IDS_BOARD);
    board.Replace(L':', L'=');
    name += L" " + board + m_boardText;
  }
  name.Replace(L'*', L'x');
  name.Replace(L'/', L'-');
  return name;
}

CString CEquityGraphDialog::AskImagePath() {
  CString initial = ReadProfileString(kSectionGlobal, kKeyDirectoryEquityGraph);
  if (!initial.IsEmpty()) initial += L"\\";
  initial += BuildImageFileName() + L".png";
  CFileDialog dialog(FALSE, L"png", initial, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LoadText(IDS_CHART_FILE_FILTER),
                     this);
  if (dialog.DoModal() != IDOK) return CString();
  return dialog.GetPathName();
}

void CEquityGraphDialog::OnSaveScreenshot() {
  // The file dialog may change the current folder; the table files and the predefined ranges
  // are read from it.
  wchar_t folder[MAX_PATH] = L"";
  const DWORD length = ::GetCurrentDirectoryW(MAX_PATH, folder);
  const CString path = AskImagePath();
  if (!path.IsEmpty()) SaveGraphImage(path);
  if (length > 0 && length < MAX_PATH) ::SetCurrentDirectoryW(folder);
}

bool CEquityGraphDialog::SaveGraphImage(const CString& path) {
  if (m_diagram.GetSafeHwnd()) {
    m_diagram.Invalidate(TRUE);
    m_diagram.UpdateWindow();
  }
  bool saved = false;
  GUID format;
  if (EquityGraphImageFormat(path, &format)) {
    CImage image;
    saved = CopyDiagramImage(m_diagram, kImageWidth, kImageHeight, image) && SUCCEEDED(image.Save(path, format));
    if (!saved) ShowMessageBox(this, LoadText(IDS_CHART_SAVE_ERROR), MB_OK | MB_ICONWARNING, path);
  }
  // A path at the root of the drive has an empty folder part, and that is remembered too.
  if (path.FindOneOf(L"/\\") >= 0)
    AfxGetApp()->WriteProfileString(kSectionGlobal, kKeyDirectoryEquityGraph, EquityGraphImageFolder(path));
  return saved;
}

namespace equitygraphimageprobe {

bool ImageFormat(const CString& path, GUID* format) { return EquityGraphImageFormat(path, format); }

CString ImageFolder(const CString& path) { return EquityGraphImageFolder(path); }

}  // namespace equitygraphimageprobe
