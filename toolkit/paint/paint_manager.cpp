/*
 * Builds and rebuilds the fonts, colour tables and brushes that drawing code takes from the
 * manager. The constructor makes just the palette and the two resource bitmaps; the rest is filled
 * when one of the four ReloadOn methods runs Reload, and until then the colour and brush lookups
 * fall back to the button face. Reload fills the colour table, then the id map, then the mixed
 * brushes, which need both. A lookup goes from id to table index to colour, and colours set as
 * facts in the shared g_PaintManagerHolder replace the system's.
 */
#include "toolkit/paint/paint_manager.h"

#include <cstddef>
#include <vector>

#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_manager_xp.h"

IMPLEMENT_SERIAL(CExtPaintManager, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Base colour-id map: id -> system colour index.
struct BaseMapping {
  int firstId, lastId, sysColor;
};
// An id in no range resolves to the button face through MappedColor, unless a theme maps it after
// BuildColorIdMap.
constexpr BaseMapping kBaseMapping[] = {
    {1000, 1002, COLOR_BTNFACE},      {1003, 1005, COLOR_3DLIGHT},      {1006, 1008, COLOR_BTNHIGHLIGHT},
    {1009, 1011, COLOR_BTNSHADOW},    {1012, 1014, COLOR_3DDKSHADOW},   {1015, 1016, COLOR_WINDOWTEXT},
    {1017, 1017, COLOR_GRAYTEXT},     {1018, 1018, COLOR_WINDOWTEXT},   {1019, 1019, COLOR_HIGHLIGHTTEXT},
    {1020, 1020, COLOR_GRAYTEXT},     {1021, 1022, COLOR_WINDOW},       {1023, 1024, COLOR_WINDOWTEXT},
    {1025, 1026, COLOR_HIGHLIGHTTEXT}, {1027, 1027, COLOR_BTNFACE},     {1028, 1028, COLOR_HIGHLIGHT},
    {1029, 1029, COLOR_BTNFACE},      {1030, 1030, COLOR_HIGHLIGHT},    {1031, 1031, COLOR_WINDOW},
    {1032, 1033, COLOR_BTNSHADOW},
};

// Splits the colour table: entries below it are system colours, later ones computed. The rebuild
// indexes the fact arrays up to this count, so it must not exceed
// CExtPmSystemFacts::kSysColorCount.
constexpr int kSysColorCount = 50;

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool IsFontInstalled(const wchar_t* face) {
  // An empty face name would enumerate every font and so report a match.
  if (face == nullptr || *face == 0) return false;
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  ::lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &lf, &FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

// The system's non-client metrics in the size every system version knows.
bool ReadNonClientMetrics(NONCLIENTMETRICSW& ncm) {
  ncm = NONCLIENTMETRICSW{};
  ncm.cbSize = 500;
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0)) return false;
  const BYTE charset = static_cast<BYTE>(::GetTextCharset(nullptr));
  ncm.lfMenuFont.lfCharSet = charset;
  ncm.lfSmCaptionFont.lfCharSet = charset;
  return true;
}

// The result may be attached to a CFont like an owned font, because deleting a stock object does
// nothing.
HFONT StockFontFallback() {
  HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

void RecreateFont(CFont& font, HFONT made) {
  // Attach does not free a handle already held, so the old font goes first.
  font.DeleteObject();
  font.Attach(made);
}

void CreateFromLogFont(CFont& font, const LOGFONTW& lf) {
  font.DeleteObject();
  if (!font.CreateFontIndirect(&lf)) font.Attach(StockFontFallback());
}

bool LogFontOf(CFont& font, LOGFONTW& lf) {
  // Cleared first, so that a caller that ignores a failure, as the rebuild does, works from a
  // zeroed LOGFONT and gets a default font.
  lf = LOGFONTW{};
  return font.GetSafeHandle() && ::GetObjectW(font.GetSafeHandle(), sizeof lf, &lf) == sizeof lf;
}

}  // namespace

LPCWSTR (*g_pfnPaintManagerFontFace)() = nullptr;

CExtPaintManager::CExtPaintManager() {
  m_bPreferTahoma = g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater);
  // 252 colours: seven red levels outermost, six green and six blue levels.
  std::vector<BYTE> block(offsetof(LOGPALETTE, palPalEntry) + 252 * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  auto* entries = reinterpret_cast<PALETTEENTRY*>(block.data() + offsetof(LOGPALETTE, palPalEntry));
  palette->palVersion = 0x300;
  palette->palNumEntries = 252;
  for (int i = 0; i < 252; ++i) {
    const extpaint::Color c = extpaint::PaletteEntry(i);
    entries[i] = PALETTEENTRY{static_cast<BYTE>(extpaint::Red(c)), static_cast<BYTE>(extpaint::Green(c)),
                              static_cast<BYTE>(extpaint::Blue(c)), 0};
  }
  m_PaletteWide.CreatePalette(palette);
  static const int kResourceBitmapIds[2] = {30590, 30591};
  for (int i = 0; i < 2; ++i) {
    CExtBitmap& bitmap = m_resourceBitmaps[i];
    if (bitmap.LoadFromResource(MAKEINTRESOURCEW(kResourceBitmapIds[i]), RT_BITMAP, nullptr, true, false))
      bitmap.SetAlphaByColorKey(RGB(255, 0, 255), 0, 0, nullptr);
  }
}

CExtPaintManager::~CExtPaintManager() {
  m_colors.RemoveAll();
  // These handles are not owned here: they belong to the system or to m_factColorBrushes.
  m_sysBrushes.RemoveAll();
  for (CExtBitmap& bitmap : m_resourceBitmaps) bitmap.Empty();
}

COLORREF CExtPaintManager::SysColor(int index) {
  const auto& facts = g_PaintManagerHolder.m_facts;
  if (index >= 0 && index < CExtPmSystemFacts::kSysColorCount && facts.sysColors[index])
    return *facts.sysColors[index];
  return ::GetSysColor(index);
}

bool CExtPaintManager::IsDpiScalingOn(int axis) const {
  if (axis < 0 || axis > 2) return false;
  return (g_PaintManagerHolder.m_featureSwitches & (1u << axis)) != 0;
}

int CExtPaintManager::ScaleByDpi(int value, int axis) const {
  if (!IsDpiScalingOn(axis)) return value;
  const auto& h = g_PaintManagerHolder;
  const int dpi = axis == 0 ? h.DpiX() : axis == 1 ? h.DpiY() : h.DpiAverage();
  // Rounds to nearest: 13 at 120 dpi gives 16, and at 144 dpi gives 20.
  return ::MulDiv(value, dpi, 96);
}

int CExtPaintManager::GetSystemThemeKind() {
  auto& h = g_PaintManagerHolder;
  if (h.XpColorScheme() == 0 && h.HasOs(extpaint::OsNT6OrLater)) {
    // Composition is tested first because a composed desktop can also pass the themed test, which
    // would answer 5.
    if (h.IsCompositionEnabled()) return 6;
    if (h.IsAppThemed()) return 5;
  }
  return h.XpColorScheme();
}

bool CExtPaintManager::IsSystemThemeDrawing() {
  // The kind alone is not enough: kind 6 comes from composition, which does not show that this
  // application is themed.
  return GetSystemThemeKind() != 0 && g_PaintManagerHolder.IsAppThemed();
}

bool CExtPaintManager::IsMonochromeFace() const {
  const COLORREF face = SysColor(COLOR_BTNFACE);
  return face == RGB(255, 255, 255) || face == RGB(0, 0, 0);
}

HFONT CExtPaintManager::CreateNormalFont() {
  NONCLIENTMETRICSW ncm;
  if (!ReadNonClientMetrics(ncm)) return nullptr;
  LPCWSTR face = g_pfnPaintManagerFontFace ? g_pfnPaintManagerFontFace() : nullptr;
  // The hook's face comes first, then Tahoma on NT 5 or later, then the system's menu face; the
  // first two count only when installed.
  if (IsFontInstalled(face))
    ::lstrcpynW(ncm.lfMenuFont.lfFaceName, face, LF_FACESIZE);
  else if (m_bPreferTahoma && IsFontInstalled(L"Tahoma"))
    ::lstrcpynW(ncm.lfMenuFont.lfFaceName, L"Tahoma", LF_FACESIZE);
  HFONT font = ::CreateFontIndirectW(&ncm.lfMenuFont);
  return font ? font : StockFontFallback();
}

HFONT CExtPaintManager::CreateCaptionFont() {
  NONCLIENTMETRICSW ncm;
  if (!ReadNonClientMetrics(ncm)) return StockFontFallback();
  ncm.lfSmCaptionFont.lfWeight = FW_NORMAL;
  HFONT font = ::CreateFontIndirectW(&ncm.lfSmCaptionFont);
  return font ? font : StockFontFallback();
}

void CExtPaintManager::RebuildFontsAndSysColors() {
  g_PaintManagerHolder.DetectXpColorScheme();

  HFONT normal = CreateNormalFont();
  RecreateFont(m_FontNormal, normal ? normal : StockFontFallback());
  HFONT caption = CreateCaptionFont();
  RecreateFont(m_FontCaption, caption ? caption : StockFontFallback());
  LOGFONTW lf;
  LogFontOf(m_FontNormal, lf);
  lf.lfWeight = 900;
  CreateFromLogFont(m_FontBold, lf);
  LOGFONTW lfCaption;
  LogFontOf(m_FontCaption, lfCaption);
  LOGFONTW lfBoldCaption = lfCaption;
  lfBoldCaption.lfWeight = 900;
  CreateFromLogFont(m_FontBoldCaption, lfBoldCaption);
  LogFontOf(m_FontNormal, lf);
  // Marlett holds marks in place of letters, so without the symbol character set font matching may
  // pick a text font.
  lf.lfCharSet = SYMBOL_CHARSET;
  lf.lfWeight = 0;
  lf.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK) - 1;
  ::lstrcpynW(lf.lfFaceName, L"Marlett", LF_FACESIZE);
  CreateFromLogFont(m_FontMarlett, lf);
  CreateFromLogFont(m_FontSecondCaption, lfCaption);
  CreateFromLogFont(m_FontSecondBoldCaption, lfBoldCaption);

  while (m_colors.GetSize() < kSysColorCount) m_colors.Add(SysColor(COLOR_BTNFACE));
  while (m_sysBrushes.GetSize() < kSysColorCount) m_sysBrushes.Add(nullptr);
  const auto& facts = g_PaintManagerHolder.m_facts;
  // GetColorBrush hands out these handles, so a brush taken before a rebuild is stale afterwards
  // if its colour was set as a fact. The system's own brushes are shared and must not be deleted.
  for (int i = 0; i < kSysColorCount; ++i) {
    m_colors[i] = SysColor(i);
    m_factColorBrushes[i].DeleteObject();
    if (facts.sysColors[i]) m_factColorBrushes[i].CreateSolidBrush(*facts.sysColors[i]);
    m_sysBrushes[i] = facts.sysColors[i] ? static_cast<HBRUSH>(m_factColorBrushes[i].GetSafeHandle())
                                         : ::GetSysColorBrush(i);
  }
}

HBRUSH CExtPaintManager::GetColorBrush(int index) {
  if (index < 0 || index >= m_sysBrushes.GetSize()) index = COLOR_BTNFACE;
  if (index >= m_sysBrushes.GetSize()) return ::GetSysColorBrush(COLOR_BTNFACE);  // before the first rebuild
  return m_sysBrushes[index];
}

COLORREF CExtPaintManager::LookupColor(int idOrIndex, CObject*, LPARAM) { return MappedColor(idOrIndex); }

COLORREF CExtPaintManager::TableColor(int index) const {
  if (index < 0 || index >= m_colors.GetSize()) index = COLOR_BTNFACE;
  if (index >= m_colors.GetSize()) return SysColor(COLOR_BTNFACE);  // before the first rebuild
  return m_colors[index];
}

COLORREF CExtPaintManager::MappedColor(int idOrIndex) const {
  int index = idOrIndex;
  // Id 1010 goes through the map to COLOR_BTNSHADOW, while an index such as COLOR_WINDOW passes
  // straight to the table.
  if (idOrIndex >= 1000 && !m_mapColorIdToIndex.Lookup(idOrIndex, index)) index = COLOR_BTNFACE;
  return TableColor(index);
}

// Passing -1 appends; straight after BuildColorIdMap has trimmed a filled table, the first
// appended colour gets index 50. An index below 50 replaces a system colour until the next
// rebuild.
int CExtPaintManager::InstallColor(COLORREF color, int index) {
  if (index >= 0 && index < m_colors.GetSize()) {
    m_colors[index] = color;
    return index;
  }
  return static_cast<int>(m_colors.Add(color));
}

void CExtPaintManager::BuildColorIdMap() {
  // Colours computed by an earlier build are never referenced again; dropping them keeps the
  // table from growing with every system change.
  if (m_colors.GetSize() > kSysColorCount) m_colors.SetSize(kSysColorCount);
  // Clearing the map also drops ids that pointed past the trimmed table, so a theme must add its
  // own entries after this runs.
  m_mapColorIdToIndex.RemoveAll();
  for (const BaseMapping& m : kBaseMapping)
    for (int id = m.firstId; id <= m.lastId; ++id) m_mapColorIdToIndex.SetAt(id, m.sysColor);
}

void CExtPaintManager::BuildHelperBrushes() {
  // Two sets of colours: one through the virtual lookup, which a theme can change, and one
  // straight from SysColor. Even helper brushes use the first set, odd ones the second.
  const COLORREF F = LookupColor(COLOR_BTNFACE, nullptr, 0), H = LookupColor(COLOR_BTNHIGHLIGHT, nullptr, 0),
                 S = LookupColor(COLOR_BTNSHADOW, nullptr, 0), D = LookupColor(COLOR_3DDKSHADOW, nullptr, 0);
  const COLORREF Fs = SysColor(COLOR_BTNFACE), Hs = SysColor(COLOR_BTNHIGHLIGHT), Ss = SysColor(COLOR_BTNSHADOW),
                 Ds = SysColor(COLOR_3DDKSHADOW);
  for (CBrush& b : m_brushHelper) b.DeleteObject();
  if (ScreenBitsPerPixel() > 8) {
    // The order fixes what each brush index means. With face 240 and highlight 255 in a channel,
    // brush 0 gets 247, brush 4 gets 249 and brush 8 gets 252.
    const COLORREF solid[HelperBrushCount] = {
        extpaint::MixHalf(F, H),       extpaint::MixHalf(Fs, Hs),       extpaint::MixHalf(S, F),
        extpaint::MixHalf(Ss, Fs),     extpaint::MixFifths(F, H, 3),    extpaint::MixFifths(Fs, Hs, 3),
        extpaint::MixFifths(S, F, 2),  extpaint::MixFifths(Ss, Fs, 2),  extpaint::MixFifths(F, H, 4),
        extpaint::MixFifths(Fs, Hs, 4), extpaint::MixFifths(S, F, 1),   extpaint::MixFifths(Ss, Fs, 1)};
    for (int i = 0; i < HelperBrushCount; ++i) m_brushHelper[i].CreateSolidBrush(solid[i]);
    return;
  }
  // Palette screens: half-tone patterns instead of mixed colours.
  auto pattern = [](CBrush& brush, COLORREF a, COLORREF b, int xm, int ym, int xl, int yl, COLORREF c) {
    HBITMAP bmp = CreatePatternBitmap16(a, b, xm, ym, xl, yl, c);
    if (bmp == nullptr) return;
    // The brush keeps its own copy of the pattern, so the bitmap can be deleted at once; without a
    // bitmap the brush stays empty.
    brush.Attach(::CreatePatternBrush(bmp));
    ::DeleteObject(bmp);
  };
  // Masks 1, 1 without line masks alternate the two colours like a chessboard, and the last colour
  // goes unused.
  pattern(m_brushHelper[0], F, H, 1, 1, 0, 0, F);
  pattern(m_brushHelper[1], Fs, Hs, 1, 1, 0, 0, Fs);
  pattern(m_brushHelper[2], S, F, 1, 1, 0, 0, S);
  pattern(m_brushHelper[3], Ss, Fs, 1, 1, 0, 0, Ss);
  // Line masks of 1 pick each pixel with an odd x or y, so three quarters are highlight and one
  // quarter face.
  pattern(m_brushHelper[4], F, F, 0, 0, 1, 1, H);
  pattern(m_brushHelper[5], Fs, Fs, 0, 0, 1, 1, Hs);
  m_brushHelper[6].CreateSolidBrush(S);
  m_brushHelper[7].CreateSolidBrush(Ss);
  pattern(m_brushHelper[8], F, H, 1, 1, 2, 2, H);
  pattern(m_brushHelper[9], Fs, Hs, 1, 1, 2, 2, Hs);
  pattern(m_brushHelper[10], D, S, 1, 1, 0, 0, D);
  pattern(m_brushHelper[11], Ds, Ss, 1, 1, 0, 0, Ds);
}

namespace {

// Every system change rebuilds the manager the same way, whatever the message carried.
void Reload(CExtPaintManager& pm) {
  // These steps are virtual, so a theme's overrides run in this order: cached drawings go before
  // the colours behind them change, and the brushes come last because they look colours up.
  pm.ReleasePaintCacheFor(&pm, 0);
  pm.RebuildFontsAndSysColors();
  pm.BuildColorIdMap();
  pm.BuildHelperBrushes();
}

}  // namespace

void CExtPaintManager::ReloadOnSysColorChange() { Reload(*this); }
void CExtPaintManager::ReloadOnSettingChange(UINT, LPCTSTR) { Reload(*this); }
void CExtPaintManager::ReloadOnDisplayChange(int, int, int) { Reload(*this); }
void CExtPaintManager::ReloadOnThemeChange(WPARAM, LPARAM) { Reload(*this); }

int CExtPaintManager::FrameSkinGetBorderRects(RECT* borders, RECT* insets, CWnd*, LPARAM) {
  // Both outputs are optional and are cleared, so a caller that ignores the 0 reads empty
  // rectangles.
  if (borders) *borders = RECT{};
  if (insets) *insets = RECT{};
  return 0;
}

void CExtPaintManager::FrameSkinLayoutCaption(CExtCmdIcon*, bool, bool, RECT* iconRect, RECT* textRect,
                                              RECT* helpRect, RECT* minimizeRect, RECT* maximizeRect,
                                              RECT* closeRect, CWnd*, const MINMAXINFO*, LPARAM) {
  for (RECT* rc : {iconRect, textRect, helpRect, minimizeRect, maximizeRect, closeRect})
    if (rc) *rc = RECT{};
}

bool CExtPaintManager::MeasureSkinnedScrollBar(int*, int*, int*, int*, int*, int*, CObject*, int) { return false; }

void CExtPaintManager::DrawScrollBar(CDC& dc, PAINTSCROLLBARDATA& data) { data.PaintClassic(dc, this); }

bool CExtPaintManager::IsChildTransparentForClip(HWND child) {
  wchar_t cls[64] = {};
  if (child == nullptr || ::GetClassNameW(child, cls, 64) == 0) return false;
  for (const wchar_t* name : {L"VuroRIZ-SizeGripper", L"SysTabControl32", L"msctls_trackbar32", L"Static"})
    if (::lstrcmpiW(cls, name) == 0) return true;
  if (::lstrcmpiW(cls, L"Button") != 0) return false;
  if (g_PaintManagerHolder.TaskbarColorsValid()) return true;
  // The low four bits hold the button type: 0 to 7 and 9 qualify, while 11, an owner-drawn button,
  // does not.
  const LONG type = ::GetWindowLongW(child, GWL_STYLE) & 0x0F;
  return type <= 7 || type == 9;
}

// Adapts the test to the ChildClipFilter signature; the DC, parent and cookie play no part.
bool CExtPaintManager::TransparentChildClipFilter(HDC, HWND, HWND child, LPARAM) {
  return IsChildTransparentForClip(child);
}
