/*
 * Connects the platform-neutral markup renderer to GDI. Each measuring or painting call builds a
 * short-lived surface on a device context and hands it to the renderer, which calls back for
 * fonts, text, images, backgrounds and frames. Image parameters are resolved to bitmaps or icons
 * from resources, files, libraries, the image list or registered handles, and drawn by the shared
 * draw manager. The drawer holds what outlasts a pass: the handle table, blur and shadow colour,
 * resource module and last device context. A text has to be measured before it can be painted,
 * because painting takes the text the renderer has prepared.
 */
#include "controls/html/html_drawer.h"

#include <algorithm>
#include <memory>

#include "controls/html/markup_scanner.h"
#include "controls/html/style_sheet.h"

namespace {

// A library named by a text, mapped for its resources only (no code of it runs).
HMODULE LoadResourceLibrary(const std::wstring& name) {
  return ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

}  // namespace

// One image of a tag: a bitmap, an icon or an image-list icon, released with it unless it is a
// registered handle.
class CPPHtmlDrawer::GdiImage : public html::InlineImage {
 public:
  // The image keeps a reference to the drawer and the raw device context, so it must not outlive
  // either. OpenImage passes either a bitmap or an icon and null for the other.
  GdiImage(CPPHtmlDrawer& drawer, HDC hdc, html::ImageKind kind, HBITMAP bitmap, HICON icon, bool owned,
           bool fromList)
      : m_drawer(drawer), m_hdc(hdc), m_kind(kind), m_bitmap(bitmap), m_icon(icon), m_owned(owned),
        m_fromList(fromList) {}
  ~GdiImage() override {
    // A registered handle belongs to whoever registered it and may be drawn again by a later pass,
    // so it must survive this object.
    if (!m_owned) return;
    if (m_bitmap) ::DeleteObject(m_bitmap);
    if (m_icon) ::DestroyIcon(m_icon);
  }
  // The size before any width or height of the tag is applied: the configured cell for an
  // image-list icon, otherwise the size read from the handle itself.
  html::Size NaturalSize() const override {
    SIZE size = {0, 0};
    if (m_fromList) {
      size.cx = m_drawer.m_imageCellWidth;
      size.cy = m_drawer.m_imageCellHeight;
      // Both sides are replaced when either is missing: a configured cell of 24 × 0 takes the
      // list's own width as well as its height.
      if (size.cx <= 0 || size.cy <= 0) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_drawer.m_imageList, &cx, &cy);
        size.cx = cx;
        size.cy = cy;
      }
    } else if (m_icon) {
      CPPDrawManager::GetIconSize(m_icon, size);
    } else {
      CPPDrawManager::GetBitmapSize(m_bitmap, size);
    }
    return {size.cx, size.cy};
  }
  bool FromImageList() const override { return m_fromList; }
  void Draw(const html::ImageDraw& d, const html::ImageParams& p) override {
    CPPHtmlDrawer& dr = m_drawer;
    // With colours enabled the effects and shadows use the grey set by SetShadow; with colours
    // disabled they use the disabled colour instead.
    const COLORREF colour = dr.m_renderer.Colours().enabled ? dr.m_shadowColour : dr.m_renderer.Colours().disabled;
    const int dx = dr.m_renderer.Settings().shadowDx, dy = dr.m_renderer.Settings().shadowDy;
    // The icon is tested before the kind because an image-list entry arrives with kind ImageStrip
    // but holds an icon and no bitmap; the strip branch would get a null bitmap.
    if (m_icon) {
      dr.m_drawManager.PaintIcon(m_hdc, d.x, d.y, d.width, d.height, m_icon, d.shadow, dx, dy,
                                 dr.m_blurX, dr.m_blurY, colour, d.flags);
    } else if (m_kind == html::ImageKind::ImageStrip) {
      // The frame number chosen by the renderer picks the cell, so an animated strip advances
      // without the image being changed here.
      dr.m_drawManager.PaintImageListCell(m_hdc, d.x, d.y, d.width, d.height, m_bitmap, d.frame, d.cellWidth,
                                          d.cellHeight, p.mask != 0, p.maskColour, d.flags, d.shadow, dx,
                                          dy, dr.m_blurX, dr.m_blurY, colour);
    } else {
      dr.m_drawManager.PaintBitmap(m_hdc, d.x, d.y, d.width, d.height, m_bitmap, p.mask != 0, p.maskColour, d.flags,
                                   d.shadow, dx, dy, dr.m_blurX, dr.m_blurY, colour);
    }
  }

 private:
  CPPHtmlDrawer& m_drawer;
  HDC m_hdc;
  html::ImageKind m_kind;
  HBITMAP m_bitmap;
  HICON m_icon;
  bool m_owned;
  bool m_fromList;
};

// The renderer's surface on a device context: the pass's font, colours and justification, and
// the drawer's images, strings, backgrounds and frames.
class CPPHtmlDrawer::Surface : public html::HtmlSurface {
 public:
  Surface(HDC hdc, CPPHtmlDrawer& drawer) : m_hdc(hdc), m_drawManager(drawer.m_drawManager), m_drawer(drawer) {}
  ~Surface() override { FreeFont(); }

  // Remembers the font, modes and colours of the device context so that EndPass can put them back.
  // ApplyStyle relies on the font saved here, so this has to run first.
  html::FontMetrics BeginPass() override {
    m_oldFont = ::GetCurrentObject(m_hdc, OBJ_FONT);
    m_oldMode = ::GetBkMode(m_hdc);
    m_oldText = ::GetTextColor(m_hdc);
    m_oldBack = ::GetBkColor(m_hdc);
    m_saved = true;
    return Metrics();
  }
  void EndPass() override {
    // Makes a second call, or a call without BeginPass, harmless: there is no saved state to
    // restore.
    if (!m_saved) return;
    ::SetBkMode(m_hdc, m_oldMode);
    ::SetBkColor(m_hdc, m_oldBack);
    ::SetTextColor(m_hdc, m_oldText);
    ::SelectObject(m_hdc, m_oldFont);
    // The old font is selected again before this, since GDI does not delete a font that is still
    // selected into a device context.
    FreeFont();
    m_saved = false;
  }
  // Replaces the current font and colours and returns the metrics of the new font, which the
  // caller needs for line heights and baselines.
  html::FontMetrics ApplyStyle(const html::TextStyle& style) override {
    // The previous style's font must leave the device context before FreeFont deletes it.
    if (m_font) ::SelectObject(m_hdc, m_oldFont);
    FreeFont();
    LOGFONTW lf = {};
    // The sign is passed on unchanged: GDI reads a positive height as the cell height and a
    // negative one as the character height.
    lf.lfHeight = style.fontSize;
    lf.lfWeight = style.weight;
    lf.lfItalic = style.italic ? TRUE : FALSE;
    lf.lfUnderline = style.underline ? TRUE : FALSE;
    lf.lfStrikeOut = style.strikeout ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters and a terminating null, so a longer face name is cut rather
    // than overrunning the array.
    lstrcpynW(lf.lfFaceName, style.faceName.c_str(), LF_FACESIZE);
    m_font = ::CreateFontIndirectW(&lf);
    // If the font can't be created, the saved font stays selected and the metrics returned below
    // are those of that font.
    if (m_font) ::SelectObject(m_hdc, m_font);
    ::SetBkMode(m_hdc, style.backgroundMode == html::kOpaque ? OPAQUE : TRANSPARENT);
    ::SetTextColor(m_hdc, style.textColour);
    ::SetBkColor(m_hdc, style.backgroundColour);
    return Metrics();
  }
  html::Size MeasureText(const std::wstring& text) override {
    SIZE s = {0, 0};
    if (!text.empty()) ::GetTextExtentPoint32W(m_hdc, text.c_str(), static_cast<int>(text.size()), &s);
    else s.cy = Metrics().height;
    return {s.cx, s.cy};
  }
  // The extra width stays in force for later measuring and drawing on this device context until
  // another call replaces it; zero extra turns it off.
  void SetJustification(int extra, int spaces) override { ::SetTextJustification(m_hdc, extra, spaces); }
  void DrawText(int x, int y, const std::wstring& text) override {
    ::TextOutW(m_hdc, x, y, text.c_str(), static_cast<int>(text.size()));
  }
  void DrawLine(int x1, int y1, int x2, int y2, html::Colour colour, int style, int width) override {
    m_drawManager.PaintLine(m_hdc, x1, y1, x2, y2, colour, style, width);
  }
  int DpiY() override { return ::GetDeviceCaps(m_hdc, LOGPIXELSY); }

  // Finds the source of an image and decides who releases it. Registered handles are wrapped as
  // not owned; everything loaded or extracted here is owned by the returned object. Null means
  // there is nothing to draw.
  std::unique_ptr<html::InlineImage> OpenImage(html::ImageKind kind, const html::ImageParams& p) override {
    CPPHtmlDrawer& d = m_drawer;
    if (kind == html::ImageKind::Icon) {
      // The handle counts only when no resource, library or file is named. An unregistered number
      // falls through to LoadIconImage, which finds no source and returns null.
      const auto found = p.handle != 0 && p.idres == 0 && p.iddll == 0 && p.file.empty() ? d.m_handles.find(p.handle)
                                                                                          : d.m_handles.end();
      // A number registered for a bitmap has no icon, so asking for it as an icon gives null.
      if (found != d.m_handles.end())
        return found->second.icon ? std::make_unique<GdiImage>(d, m_hdc, kind, nullptr, found->second.icon, false, false)
                                  : nullptr;
      HICON icon = d.LoadIconImage(p);
      return icon ? std::make_unique<GdiImage>(d, m_hdc, kind, nullptr, icon, true, false) : nullptr;
    }
    if (kind == html::ImageKind::ImageStrip && !p.HasSource()) {
      // Valid indexes run from 0 to the count less one; a list of 4 images accepts 0 to 3.
      if (!d.m_imageList || p.index < 0 || p.index >= ::ImageList_GetImageCount(d.m_imageList)) return nullptr;
      ::InitCommonControls();
      // The image list creates a new icon for each call, which is why the image owns it although
      // the list stays the owner's.
      HICON icon = ::ImageList_GetIcon(d.m_imageList, p.index, 0);
      return icon ? std::make_unique<GdiImage>(d, m_hdc, kind, nullptr, icon, true, true) : nullptr;
    }
    if (p.idres == 0 && p.file.empty() && p.iddll == 0) {
      const auto found = d.m_handles.find(p.handle);
      // The table is the gate for handles written in a text: an unknown number, or one registered
      // for an icon, is never passed to GDI.
      if (found == d.m_handles.end() || !found->second.bitmap) return nullptr;
      return std::make_unique<GdiImage>(d, m_hdc, kind, found->second.bitmap, nullptr, false, false);
    }
    HBITMAP bitmap = d.LoadBitmapImage(p);
    return bitmap ? std::make_unique<GdiImage>(d, m_hdc, kind, bitmap, nullptr, true, false) : nullptr;
  }
  std::wstring LoadResourceString(int id) override {
    CString text;
    if (id == 0 || !text.LoadString(static_cast<UINT>(id))) return {};
    return std::wstring(static_cast<LPCTSTR>(text), text.GetLength());
  }
  void PaintBackground(const html::Rect& r, int kind, html::Colour begin, html::Colour mid,
                       html::Colour end) override {
    // Negative kinds are transparent and paint nothing. Below, 5 is the granularity and 0 the tint
    // for pattern kinds.
    if (kind < 0) return;
    m_drawManager.PaintBackground(m_hdc, RECT{r.left, r.top, r.right, r.bottom}, kind, begin, mid, end, 5, 0);
  }
  void PaintFrame(const html::Rect& r, html::Colour light, html::Colour dark, int style, int width) override {
    m_drawManager.PaintFrame(m_hdc, r.left, r.top, r.right, r.bottom, light, dark, style, width);
  }
  void PaintTableBackgroundImage(const html::Rect& r, const std::wstring& text) override {
    // One declaration: the kind up to a space or ':', then its value as a style declaration's.
    std::size_t pos = 0;
    while (pos < text.size() && !html::IsNameStart(text[pos])) ++pos;
    // For "idres:120" the name starts at 0 and the separator is at 5, so the kind is "idres" and
    // the value is read from position 5 on.
    const std::size_t kindEnd = text.find_first_of(L" :", pos);
    if (kindEnd == std::wstring::npos) return;
    const std::wstring kind = text.substr(pos, kindEnd - pos);
    pos = kindEnd;
    const std::wstring value = html::ReadDeclarationValue(text, pos);
    HBITMAP bitmap = nullptr;
    // Read for every kind but used only by the two resource kinds; a file value is taken as a
    // name.
    const long long id = html::LeadingNumber(value);
    if (kind == L"idres" && id != 0)
      bitmap = static_cast<HBITMAP>(
          ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    else if (kind == L"iddll" && id != 0 && m_drawer.m_resourceModule)
      bitmap = static_cast<HBITMAP>(::LoadImageW(m_drawer.m_resourceModule, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0,
                                                 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    else if (kind == L"file" && !value.empty())
      bitmap = static_cast<HBITMAP>(::LoadImageW(nullptr, value.c_str(), IMAGE_BITMAP, 0, 0,
                                                 LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_LOADFROMFILE));
    // The bitmap is loaded for this one call and deleted at its end, so each repaint loads it
    // again.
    if (!bitmap) return;
    SIZE size = {0, 0};
    CPPDrawManager::GetBitmapSize(bitmap, size);
    HDC memory = ::CreateCompatibleDC(m_hdc);
    if (memory && size.cx > 0 && size.cy > 0) {
      // The bitmap is selected only while tiling; it has to be out of the memory context before it
      // can be deleted.
      HGDIOBJ old = ::SelectObject(memory, bitmap);
      m_drawManager.TileBlit(m_hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, size.cx, size.cy);
      ::SelectObject(memory, old);
    }
    if (memory) ::DeleteDC(memory);
    ::DeleteObject(bitmap);
  }

 private:
  html::FontMetrics Metrics() const {
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(m_hdc, &tm);
    return {tm.tmHeight, tm.tmAscent};
  }
  // The caller must already have selected another font into the device context.
  void FreeFont() {
    if (m_font) ::DeleteObject(m_font);
    m_font = nullptr;
  }

  HDC m_hdc;
  CPPDrawManager& m_drawManager;
  CPPHtmlDrawer& m_drawer;
  // Created by ApplyStyle and owned by the surface, unlike the saved font below, which is only
  // borrowed.
  HFONT m_font = nullptr;
  HGDIOBJ m_oldFont = nullptr;
  int m_oldMode = TRANSPARENT;
  COLORREF m_oldText = 0;
  COLORREF m_oldBack = 0;
  bool m_saved = false;
};

// The renderer gets system colours through this function, so it needs no Windows call of its own.
CPPHtmlDrawer::CPPHtmlDrawer() : m_renderer([](int index) { return static_cast<html::Colour>(::GetSysColor(index)); }) {
  m_renderer.Colours().disabled = ::GetSysColor(COLOR_BTNSHADOW);
  LoadHandCursor();
  SetShadow(true, 4, 4, 7, 7, 50);
}

CPPHtmlDrawer::~CPPHtmlDrawer() {
  if (m_ownsResourceModule && m_resourceModule) ::FreeLibrary(m_resourceModule);
  if (m_handCursor) ::DestroyCursor(m_handCursor);
}

void CPPHtmlDrawer::LoadHandCursor() {
  // Repeated calls keep the cursor already held.
  if (m_handCursor) return;
  m_handCursor = ::LoadCursor(nullptr, IDC_HAND);
  if (m_handCursor) return;
  wchar_t folder[MAX_PATH] = {};
  const UINT n = ::GetWindowsDirectoryW(folder, MAX_PATH);
  // A result of MAX_PATH or more means the folder did not fit and the buffer is unusable.
  if (n == 0 || n >= MAX_PATH) return;
  HMODULE help = ::LoadLibraryW((std::wstring(folder, n) + L"\\winhlp32.exe").c_str());
  if (!help) return;
  if (HCURSOR cursor = ::LoadCursorW(help, MAKEINTRESOURCEW(106))) {
    // The copy is needed because the cursor found in the library belongs to that module, which is
    // released just below.
    m_handCursor = reinterpret_cast<HCURSOR>(::CopyIcon(reinterpret_cast<HICON>(cursor)));
  }
  ::FreeLibrary(help);
}

// The first source present wins: a resource of the program, then a file, then a library. The
// caller owns the bitmap.
HBITMAP CPPHtmlDrawer::LoadBitmapImage(const html::ImageParams& p) const {
  if (p.idres != 0)
    return static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(p.idres), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  if (!p.file.empty())
    return static_cast<HBITMAP>(::LoadImageW(nullptr, p.file.c_str(), IMAGE_BITMAP, 0, 0,
                                             LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_LOADFROMFILE));
  if (p.iddll != 0) {
    HMODULE library = p.srcdll.empty() ? m_resourceModule : LoadResourceLibrary(p.srcdll);
    if (!library) return nullptr;
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageW(library, MAKEINTRESOURCEW(p.iddll), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    // Only a library opened here is released; the drawer's resource module stays loaded. The
    // bitmap remains usable because LoadImage created it as a separate object.
    if (!p.srcdll.empty()) ::FreeLibrary(library);
    return bitmap;
  }
  return nullptr;
}

HICON CPPHtmlDrawer::LoadIconImage(const html::ImageParams& p) const {
  // The requested size; a percentage is of the system's icon size.
  auto side = [](bool percent, int value, int metric) {
    // With a system icon width of 32, 150 percent gives 48. A plain value of 0 stays 0, which
    // makes LoadImage use the size stored in the image.
    const int v = percent ? ::MulDiv(::GetSystemMetrics(metric), value, 100) : value;
    return v;
  };
  const int cx = side(p.widthPercent != 0, p.width, SM_CXICON);
  const int cy = side(p.heightPercent != 0, p.height, SM_CYICON);
  if (p.idres != 0)
    return static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(p.idres), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
  if (!p.file.empty())
    return static_cast<HICON>(::LoadImageW(nullptr, p.file.c_str(), IMAGE_ICON, cx, cy, LR_LOADFROMFILE));
  if (p.iddll != 0) {
    HMODULE library = p.srcdll.empty() ? m_resourceModule : LoadResourceLibrary(p.srcdll);
    if (!library) return nullptr;
    HICON icon = static_cast<HICON>(
        ::LoadImageW(library, MAKEINTRESOURCEW(p.iddll), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
    if (!p.srcdll.empty()) ::FreeLibrary(library);
    return icon;
  }
  return nullptr;
}

// Bitmaps and icons share one table keyed by the low 32 bits of the handle. Null returns 0 and
// registers nothing; registering the same number again replaces its entry.
std::uint32_t CPPHtmlDrawer::RegisterBitmap(HBITMAP bitmap) {
  const auto number = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(bitmap));
  if (bitmap) m_handles[number] = Registered{bitmap, nullptr};
  return number;
}

std::uint32_t CPPHtmlDrawer::RegisterIcon(HICON icon) {
  const auto number = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(icon));
  if (icon) m_handles[number] = Registered{nullptr, icon};
  return number;
}

CSize CPPHtmlDrawer::MeasureMarkup(HDC hdc, const CString& text) {
  // Kept so that a later RenderPass works on the same device context.
  m_hdc = hdc;
  Surface surface(hdc, *this);
  const html::Size s = m_renderer.MeasureMarkup(surface, std::wstring(static_cast<LPCTSTR>(text), text.GetLength()));
  return CSize(s.cx, s.cy);
}

void CPPHtmlDrawer::PaintMeasuredMarkup(HDC hdc, const RECT& rect) {
  // Nothing was measured, or the measured text was empty.
  if (m_renderer.PreparedText().empty()) return;
  m_hdc = hdc;
  Surface surface(hdc, *this);
  m_renderer.PaintMeasuredMarkup(surface, html::Rect{rect.left, rect.top, rect.right, rect.bottom});
}

// Uses the device context from SetDC or from the latest measuring or painting call, which must
// still be valid.
CSize CPPHtmlDrawer::RenderPass(const RECT& rect) {
  Surface surface(m_hdc, *this);
  const html::Size s = m_renderer.RenderPass(surface, html::Rect{rect.left, rect.top, rect.right, rect.bottom});
  return CSize(s.cx, s.cy);
}

void CPPHtmlDrawer::SetStyleSheet(LPCTSTR text) {
  if (!text) {
    m_renderer.SetStyleSheet(nullptr);
    return;
  }
  const std::wstring sheet(text);
  m_renderer.SetStyleSheet(&sheet);
}

// For "Open\nOpen file\nX" the line feeds are at 4 and 14, so the 9 characters from 5 give "Open
// file". Without a second line feed the rest is returned; without the first, or without the
// resource, an empty string.
CString CPPHtmlDrawer::LoadTipText(UINT id) {
  CString text;
  if (!text.LoadString(id)) return CString();
  const int first = text.Find(L'\n');
  if (first < 0) return CString();
  const int second = text.Find(L'\n', first + 1);
  return second < 0 ? text.Mid(first + 1) : text.Mid(first + 1, second - first - 1);
}

// HoverAt notifies only when both window and message are set, so a null window or zero message
// turns notification off.
void CPPHtmlDrawer::SetHotLinkTarget(HWND hwnd, UINT message, LPARAM lParam) {
  m_hotLinkWnd = hwnd;
  m_hotLinkMessage = message;
  m_hotLinkParam = lParam;
}

// The target text sent by ClickAt is a local copy that lives only while the message is handled; a
// receiver that needs it longer must copy it.
void CPPHtmlDrawer::SetMessageLinkTarget(HWND hwnd, UINT message, LPARAM lParam) {
  m_messageLinkWnd = hwnd;
  m_messageLinkMessage = message;
  m_messageLinkParam = lParam;
}

void CPPHtmlDrawer::EnableColours(bool enabled, COLORREF disabled) {
  m_renderer.Colours().enabled = enabled;
  m_renderer.Colours().disabled = disabled;
}

void CPPHtmlDrawer::SetImageList(HIMAGELIST list, int cellWidth, int cellHeight) {
  m_imageList = list;
  m_imageCellWidth = cellWidth;
  m_imageCellHeight = cellHeight;
}

void CPPHtmlDrawer::SetResourceModule(HMODULE module, bool owned) {
  m_resourceModule = module;
  m_ownsResourceModule = owned;
}

// Offsets and softness go to the renderer, which lays images out by them; blur and colour stay
// here because only drawing needs them.
void CPPHtmlDrawer::SetShadow(bool soft, int dx, int dy, int blurX, int blurY, int darkness) {
  m_renderer.Settings().softShadow = soft;
  m_renderer.Settings().shadowDx = dx;
  m_renderer.Settings().shadowDy = dy;
  m_blurX = blurX;
  m_blurY = blurY;
  m_darkness = darkness & 0xFF;  // an 8-bit percentage
  // MulDiv rounds to the nearest whole number: 0 gives 0, 50 gives 128 and 100 gives 255.
  const int grey = ::MulDiv(255, m_darkness, 100) & 0xFF;
  m_shadowColour = RGB(grey, grey, grey);
}
