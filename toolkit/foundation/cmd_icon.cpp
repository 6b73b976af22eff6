// The command icon's images: copying, building from handles and glyphs, archiving, the
// generated disabled image and scaling. Painting is in cmd_icon_paint.cpp.
#include "toolkit/foundation/cmd_icon.h"

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

// Keeps a command's normal picture and its state pictures consistent. The bits of m_dwFlags tell
// which state images were stored by a caller, and copying, archiving and dropping all branch on
// them; a state image without its bit can be thrown away. Imports begin with Empty, fill
// m_bmpNormal and end with OnIconChanged, a virtual hook that does nothing here. The disabled
// image is built when GetStateBitmap first needs it, or at once by the setting, display and theme
// handlers. Glyph and transparent icons are drawn into a 32-bit DIB section that AssignFromHBITMAP
// takes over.
CExtCmdIcon::CExtCmdIcon(const CExtCmdIcon& other) { Assign(other); }

CExtCmdIcon& CExtCmdIcon::operator=(const CExtCmdIcon& other) {
  Assign(other);
  return *this;
}

// Inside the destructor Empty and its hook are this class's own: a derived icon is gone by now.
CExtCmdIcon::~CExtCmdIcon() { Empty(); }

// Self-assignment returns first, because Empty would wipe the source before it could be copied.
// The flags word is taken over whole, so the explicit images must follow it for the bits to hold
// true of the copy.
void CExtCmdIcon::Assign(const CExtCmdIcon& other) {
  if (&other == this) return;
  Empty();
  m_dwFlags = other.m_dwFlags;
  m_bmpNormal.Assign(other.m_bmpNormal, false);
  // Generated images are not copied: the copy builds its own when it needs them.
  if (other.IsDisabledExplicit()) m_bmpDisabled.Assign(other.m_bmpDisabled, false);
  if (other.IsHoverExplicit()) m_bmpHover.Assign(other.m_bmpHover, false);
  if (other.IsPressedExplicit()) m_bmpPressed.Assign(other.m_bmpPressed, false);
  OnIconChanged();
}

// The old picture is gone even when icon is null, since Empty runs first. With keepHandle false
// this call owns the handle and destroys it after the import; otherwise the caller still owns it.
void CExtCmdIcon::ImportHICON(HICON icon, bool keepHandle, bool skipImageList) {
  Empty();
  if (!icon) return;
  m_bmpNormal.AssignFromHICON(icon, skipImageList);
  if (!keepHandle) ::DestroyIcon(icon);
  OnIconChanged();
}

void CExtCmdIcon::AssignFromHBITMAP(HBITMAP bitmap, COLORREF key, const RECT* part, bool keepHandle) {
  Empty();
  if (!bitmap) return;
  // A key of -1 means that no colour becomes transparent. With a real key the image must reach 32
  // bits first, because the transparency is written to the alpha channel.
  if (m_bmpNormal.ImportHBITMAP(bitmap, part, false, false) && key != static_cast<COLORREF>(-1) &&
      m_bmpNormal.PromoteTo32Bpp(false))
    m_bmpNormal.SetAlphaByColorKey(key, 0, 0, nullptr);
  if (!keepHandle) ::DeleteObject(bitmap);  // handed over: deleted also when the import failed
  OnIconChanged();
}

bool CExtCmdIcon::IsBlank() const { return m_bmpNormal.IsBlank(); }

void CExtCmdIcon::Empty() {
  m_dwFlags = 0;
  m_bmpNormal.Empty();
  m_bmpDisabled.Empty();
  m_bmpHover.Empty();
  m_bmpPressed.Empty();
  OnIconChanged();
}

// The flags word goes first because loading needs it to know which images follow: with 0x5 the
// stream holds normal, disabled and pressed. Both branches must keep the same order.
void CExtCmdIcon::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_dwFlags;
    m_bmpNormal.Serialize(ar);
    if (IsDisabledExplicit()) m_bmpDisabled.Serialize(ar);
    if (IsHoverExplicit()) m_bmpHover.Serialize(ar);
    if (IsPressedExplicit()) m_bmpPressed.Serialize(ar);
    return;
  }
  Empty();
  try {
    DWORD flags = 0;
    ar >> flags;
    m_dwFlags = flags;
    m_bmpNormal.Serialize(ar);
    if (IsDisabledExplicit()) m_bmpDisabled.Serialize(ar);
    if (IsHoverExplicit()) m_bmpHover.Serialize(ar);
    if (IsPressedExplicit()) m_bmpPressed.Serialize(ar);
  } catch (...) {
    Empty();  // nothing half-read stays behind
    throw;
  }
  OnIconChanged();
}

CSize CExtCmdIcon::GetPixelSize() const { return m_bmpNormal.GetPixelSize(); }

void CExtCmdIcon::OnPaintManagerChanged() { DropGeneratedImages(); }

// A picture written through GetDisabledBitmap without its flag counts as generated and is lost
// here.
void CExtCmdIcon::DropGeneratedImages() {
  if (!IsDisabledExplicit()) m_bmpDisabled.Empty();
  if (!IsHoverExplicit()) m_bmpHover.Empty();
  if (!IsPressedExplicit()) m_bmpPressed.Empty();
}

void CExtCmdIcon::OnIconChanged() {}

// With a manager the work is left to PrepareDisabledIconImage; the recipe further down serves only
// a null manager.
void CExtCmdIcon::BuildDisabledImage(CExtPaintManager* pm) {
  if (IsBlank()) return;
  if (pm) {
    if (pm->PrepareDisabledIconImage(this)) OnIconChanged();
    return;
  }
  if (IsDisabledExplicit()) return;  // an explicit image stays as it was set
  m_bmpDisabled.Empty();
  // Works on a copy, so the normal image keeps its colours. If a step fails the disabled image is
  // left blank, and GetStateBitmap then falls back to the normal one.
  if (!m_bmpDisabled.Assign(m_bmpNormal, false) || !m_bmpDisabled.PromoteTo32Bpp(false)) {
    m_bmpDisabled.Empty();
    return;
  }
  m_bmpDisabled.GrayAndTint(::GetSysColor(COLOR_BTNFACE), nullptr);
  m_bmpDisabled.ScaleOpacity(-0.5, nullptr);
  OnIconChanged();
}

// Builds the new disabled image at once with the given manager, while OnPaintManagerChanged only
// drops the old one and leaves building to the next GetStateBitmap.
void CExtCmdIcon::RefreshGeneratedImages(CExtPaintManager* pm) {
  DropGeneratedImages();
  BuildDisabledImage(pm);
}

void CExtCmdIcon::OnSettingChange(CExtPaintManager* pm, UINT /*flags*/, LPCTSTR /*section*/) {
  RefreshGeneratedImages(pm);
}

void CExtCmdIcon::OnDisplayChange(CExtPaintManager* pm, UINT /*depth*/, int /*cx*/, int /*cy*/) {
  RefreshGeneratedImages(pm);
}

void CExtCmdIcon::OnThemeChanged(CExtPaintManager* pm, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  RefreshGeneratedImages(pm);
}

bool CExtCmdIcon::Rescale(const SIZE& size) {
  if (IsBlank() || size.cx <= 0 || size.cy <= 0) return false;
  const CSize current = GetPixelSize();
  if (current.cx == size.cx && current.cy == size.cy) return true;
  // Blank state images are skipped, so a missing one is no failure. Generated images are scaled
  // like the explicit ones, not rebuilt.
  for (CExtBitmap* image : {&m_bmpNormal, &m_bmpDisabled, &m_bmpHover, &m_bmpPressed})
    if (!image->IsBlank() && !image->Scale(size.cx, size.cy)) return false;
  OnIconChanged();
  return true;
}

bool CExtCmdIcon::AssignScaled(const CExtCmdIcon& other, const SIZE& size) {
  if (other.IsBlank() || size.cx <= 0 || size.cy <= 0) return false;
  // An icon scaled from itself skips the copy, because Empty would destroy its only source.
  if (&other != this) {
    Empty();
    Assign(other);
  }
  return Rescale(size);
}

// Draws a glyph on a solid background, which then serves as the transparent key. The value of
// which picks the shape: 0 the check mark, 1 the square bullet, anything else the round one.
bool CExtCmdIcon::CreateGlyphIcon(CExtPaintManager* pm, COLORREF glyph, COLORREF background, int cx, int cy,
                                  int which) {
  if (cx <= 0 || cy <= 0) return false;
  Empty();
  if (glyph == static_cast<COLORREF>(-1)) {
    if (!pm) pm = g_PaintManagerHolder.CurrentManager();
    glyph = pm ? pm->LookupColor(1015, nullptr, 0) : ::GetSysColor(COLOR_BTNTEXT);
  }
  // The default background must differ from the glyph colour, or the glyph would turn transparent
  // with it. It is magenta, and light green when the glyph itself is magenta.
  if (background == static_cast<COLORREF>(-1)) background = glyph == RGB(255, 0, 255) ? RGB(128, 255, 128) : RGB(255, 0, 255);
  HDC screen = ::GetDC(nullptr);
  HDC memory = screen ? ::CreateCompatibleDC(screen) : nullptr;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = memory ? ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (screen) ::ReleaseDC(nullptr, screen);
  if (!section) {
    if (memory) ::DeleteDC(memory);
    return false;
  }
  HGDIOBJ old = ::SelectObject(memory, section);
  const RECT all{0, 0, cx, cy};
  HBRUSH brush = ::CreateSolidBrush(background);
  ::FillRect(memory, &all, brush);
  ::DeleteObject(brush);
  CDC dc;
  dc.Attach(memory);
  // The glyph starts three pixels left of and above the centre: a 16 by 16 icon gives x = 5 and y
  // = 5.
  const int x = cx / 2 - 3, y = cy / 2 - 3;
  if (which == 0)
    CExtPaintManager::DrawCheckMarkGlyph(dc, x, y, glyph);
  else if (which == 1)
    CExtPaintManager::DrawSquareBullet(dc, x, y, glyph);
  else
    CExtPaintManager::DrawRoundBullet(dc, x, y, glyph);
  // Detach comes first because the CDC destructor would otherwise delete a DC that is deleted by
  // hand below. The old bitmap is selected back because GDI cannot delete a bitmap that is still
  // selected into a DC.
  dc.Detach();
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  AssignFromHBITMAP(section, background, nullptr, false);
  return true;
}

bool CExtCmdIcon::CreateCheckMarkIcon(CExtPaintManager* pm, COLORREF glyph, COLORREF background, int cx, int cy) {
  return CreateGlyphIcon(pm, glyph, background, cx, cy, 0);
}

bool CExtCmdIcon::CreateSquareBulletIcon(CExtPaintManager* pm, COLORREF glyph, COLORREF background, int cx, int cy) {
  return CreateGlyphIcon(pm, glyph, background, cx, cy, 1);
}

bool CExtCmdIcon::CreateRoundBulletIcon(CExtPaintManager* pm, COLORREF glyph, COLORREF background, int cx, int cy) {
  return CreateGlyphIcon(pm, glyph, background, cx, cy, 2);
}

bool CExtCmdIcon::CreateTransparentIcon(CExtPaintManager* /*pm*/, COLORREF color, int cx, int cy) {
  if (cx <= 0 || cy <= 0) return false;
  Empty();
  if (color == static_cast<COLORREF>(-1)) color = RGB(255, 0, 255);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) return false;
  auto* px = static_cast<RGBQUAD*>(bits);
  const RGBQUAD fill{GetBValue(color), GetGValue(color), GetRValue(color), 0};
  // Every pixel gets the colour that is passed on as the key. The count is computed as long long
  // so that cx * cy cannot overflow an int.
  for (long long i = 0; i < static_cast<long long>(cx) * cy; ++i) px[i] = fill;
  AssignFromHBITMAP(section, color, nullptr, false);
  return true;
}

HICON CExtCmdIcon::CreateHICON(bool mapSystemColors, COLORREF key) const {
  return IsBlank() ? nullptr : m_bmpNormal.CreateHICON(mapSystemColors, key);
}

bool CExtCmdIcon::CreateBitmapWithKeyColor(HBITMAP* result, COLORREF* key, CArray<COLORREF, COLORREF>* colors,
                                           void** bits) const {
  return IsBlank() ? false : m_bmpNormal.CreateBitmapWithKeyColor(result, key, colors, bits);
}

// Returns a reference to a member, so a later drop or assignment changes what the caller sees. A
// state without an image of its own gets the normal one.
CExtBitmap& CExtCmdIcon::GetStateBitmap(int state, CExtPaintManager* pm) {
  switch (state) {
  case StateDisabled:
    if (m_bmpDisabled.IsBlank() && !m_bmpNormal.IsBlank()) BuildDisabledImage(pm);
    if (!m_bmpDisabled.IsBlank()) return m_bmpDisabled;
    break;
  case StateHover:
    if (!m_bmpHover.IsBlank()) return m_bmpHover;
    break;
  case StatePressed:
    if (!m_bmpPressed.IsBlank()) return m_bmpPressed;
    break;
  default:
    break;
  }
  return m_bmpNormal;
}

bool CExtCmdIcon::SetStateBitmap(CExtBitmap& target, DWORD flag, const CExtBitmap& image) {
  if (image.IsBlank()) {
    target.Empty();
    m_dwFlags &= ~flag;
    OnIconChanged();
    return true;
  }
  // After a failed copy the bit is cleared, so the state no longer counts as explicit and the next
  // DropGeneratedImages empties it.
  if (!target.Assign(image, false)) {
    m_dwFlags &= ~flag;
    return false;
  }
  m_dwFlags |= flag;
  OnIconChanged();
  return true;
}

bool CExtCmdIcon::SetNormalBitmap(const CExtBitmap& image) {
  // A failed copy returns before the generated images are dropped. Explicit state images survive a
  // new normal picture.
  if (!m_bmpNormal.Assign(image, false)) return false;
  DropGeneratedImages();  // the generated images showed the old picture
  OnIconChanged();
  return true;
}

bool CExtCmdIcon::SetDisabledBitmap(const CExtBitmap& image) {
  return SetStateBitmap(m_bmpDisabled, FlagDisabledExplicit, image);
}

bool CExtCmdIcon::SetHoverBitmap(const CExtBitmap& image) { return SetStateBitmap(m_bmpHover, FlagHoverExplicit, image); }

bool CExtCmdIcon::SetPressedBitmap(const CExtBitmap& image) {
  return SetStateBitmap(m_bmpPressed, FlagPressedExplicit, image);
}

// Changes the caller's extents in place. For a 16 by 16 icon, -1 by 24 becomes 16 by 24, while a
// zero extent gives false and the paint methods draw nothing.
bool CExtCmdIcon::ResolvePaintSize(int& cx, int& cy) const {
  const CSize own = GetPixelSize();
  if (cx < 0) cx = own.cx;
  if (cy < 0) cy = own.cy;
  return cx != 0 && cy != 0;
}
