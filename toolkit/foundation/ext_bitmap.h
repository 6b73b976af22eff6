// CExtBitmap, the toolkit's one image type: a DIB block (bmp_dib.h) in any supported depth,
// brought into the 32-bit working form with alpha on demand, built from bitmap handles, icons,
// device contexts, resources, files, memory and archives, and handed out again as bitmap and icon
// handles. Its BMP files, archive form and clipboard exchange are in ext_bitmap_io.cpp and
// ext_bitmap_clipboard.cpp.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/foundation/bmp_dib.h"
#include "toolkit/foundation/bmp_resample.h"
#include "toolkit/foundation/bmp_stream.h"

// An image list with no behaviour of its own; icon import uses one as a 32-bit scratch list.
class CExtImageList : public CImageList {};

class CExtBitmap {
 public:
  // A reconstruction kernel for Scale: its kind, support width and up to ten parameters.
  class Filter {
   public:
    enum Kind : int {
      Box = dibkernel::Box,
      Linear = dibkernel::Linear,
      Bilinear = dibkernel::Bilinear,
      Hermite = dibkernel::Hermite,
      Sinc = dibkernel::Sinc,
      CatmullRom = dibkernel::CatmullRom,
      BSpline = dibkernel::BSpline,
      Blackman = dibkernel::Blackman,
      Lanczos = dibkernel::Lanczos,
      Quadratic = dibkernel::Quadratic,
      Gaussian = dibkernel::Gaussian,
      Hamming = dibkernel::Hamming,
      Bicubic = dibkernel::Bicubic,
      KindCount = dibkernel::KindCount,
    };
    // The kind's default width; `count` of the given parameters are copied (at most ten). A
    // bicubic kernel given fewer than two parameters uses B = C = 1/3; its polynomial
    // coefficients are computed here from B (parameter 0) and C (parameter 1) into parameters 2
    // to 8.
    explicit Filter(int kind = Box, const double* parameters = nullptr, int count = 0);
    virtual ~Filter() = default;

    // K(x); 0 outside the kernel's range and for an unknown kind.
    virtual double Evaluate(double x) const;
    virtual int GetKind() const { return m_kind; }
    // Only the kind changes; width and parameters stay.
    virtual void SetKind(int kind) { m_kind = kind; }
    virtual double GetWidth() const { return m_width; }
    virtual void SetWidth(double width) { m_width = width; }
    virtual void ResetWidth();
    virtual bool IsWidthAdjustable() const;
    virtual int GetParamCount() const { return kParamCount; }
    virtual double GetParam(int index) const;
    // Answers the index; nothing is stored outside 0..9.
    virtual int SetParam(int index, double value);
    // "" for an unknown kind.
    virtual const wchar_t* GetName() const;

   private:
    static constexpr int kParamCount = dibkernel::kParamCount;

    int m_kind = Box;
    double m_width = 0.5;
    double m_params[kParamCount] = {};
  };

  CExtBitmap() = default;
  CExtBitmap(const CExtBitmap& other);
  CExtBitmap& operator=(const CExtBitmap& other);
  virtual ~CExtBitmap();

  virtual bool AssignFromHICON(HICON icon, bool skipImageList);
  virtual bool Assign(const CExtBitmap& source, bool throwOnFailure);
  virtual void Empty();
  virtual bool IsBlank() const;
  virtual void Serialize(CArchive& ar);
  virtual bool CopyToClipboard(HWND window, bool standardBitmap, bool ownFormat);
  virtual bool PasteFromClipboard(HWND window, bool standardBitmap, bool ownFormat);
  virtual bool CanCopyToClipboard(bool standardBitmap, bool ownFormat) const;
  virtual bool CanPasteFromClipboard(HWND window, bool standardBitmap, bool ownFormat) const;
  virtual UINT GetClipboardFormat() const;
  virtual CString GetClipboardFormatName() const;
  // Mirrors the area (null: the whole image) left to right and/or top to bottom.
  virtual bool Mirror(bool horizontal, bool vertical, const RECT* area);
  // Resamples to cx x cy with the kernel (null: "Box"); false, and nothing changed, for a blank
  // image, a size below 1, a depth below 16 or when memory runs out.
  virtual bool Scale(int cx, int cy, Filter* filter);
  virtual bool CreateBitmapWithKeyColor(HBITMAP* result, COLORREF* key, CArray<COLORREF, COLORREF>* colors,
                                        void** bits) const;
  virtual HICON CreateHICON(bool mapSystemColors, COLORREF key) const;
  virtual bool IsPremultiplyInPlaceEnabled() const;
  virtual void Premultiply(bool multiply);
  virtual bool IsPremultiplied() const;
  virtual void MarkPremultiplied(bool premultiplied);
  // Drawing (ext_bitmap_draw.cpp, ext_bitmap_alpha.cpp). Sources count from the image's top-left
  // corner except in StretchBits, which takes the bottom-up coordinates of the DIB; margins are the
  // widths of the left, top, right and bottom borders. Skin modes: 0 nothing, 1 centred, 2
  // stretched, 3 edges and centre tiled horizontally, 4 vertically, 5 both.
  virtual int StretchBits(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                          DWORD rop) const;
  virtual int Draw(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                   DWORD rop) const;
  virtual bool DrawNineGrid(HDC dc, const RECT& destination, const RECT& source, const RECT& margins,
                            int extraTopDestination, int extraTopSource, bool drawCentre,
                            bool halftone, DWORD rop) const;
  virtual bool DrawSkin(HDC dc, const RECT& destination, const RECT& source, const RECT& margins, int mode,
                        bool drawCentre, bool halftone, DWORD rop) const;
  // Blends with the per-pixel alpha and a constant alpha: 0 on success, -1 on failure. The image
  // is never changed: premultiplied pixels for the system blend are made in a scratch bitmap.
  virtual int AlphaDraw(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                        BYTE alpha) const;
  virtual bool AlphaDrawSkin(HDC dc, const RECT& destination, const RECT& source, const RECT& margins, int mode,
                             bool drawCentre, bool halftone, BYTE alpha) const;
  virtual bool ReadPixel(int x, int y, RGBQUAD* result) const;
  virtual bool WritePixel(int x, int y, const RGBQUAD* value, bool red, bool green, bool blue,
                          bool alpha);
  virtual void OnContentLoaded();
  virtual void OnContentChanged();

  // Queries (0, false or an empty size when blank).
  CSize GetPixelSize() const;
  int GetBitsPerPixel() const;
  DWORD GetAlphaMask() const;
  DWORD GetDibFlags() const;
  void SetDibFlags(DWORD flags);

  COLORREF ReadPixelColor(int x, int y, BYTE* alpha) const;
  bool WritePixelColor(int x, int y, COLORREF color, int alpha);

  bool PromoteTo32Bpp(bool throwOnFailure);
  bool Scale(int cx, int cy);

  // ---- Colour effects (ext_bitmap_effects.cpp). Areas are in image coordinates, null for the
  // whole image, clipped to it; a key or tint of -1 means none. ----
  static COLORREF HslToRgb(double hue, double lightness, double saturation);
  static void RgbToHsl(COLORREF color, double* hue, double* saturation, double* lightness);
  static COLORREF ShiftColorHsl(COLORREF color, double dHue, double dLightness, double dSaturation);
  static COLORREF MixColorsByWeight(COLORREF c1, COLORREF c2, int weight);
  static COLORREF MixColorsByAlpha(COLORREF c1, COLORREF c2, int alpha);
  void GrayAndTint(COLORREF tint, const RECT* area);
  bool RecolorKeepLightness(COLORREF key, COLORREF color, const RECT* area);
  bool ShiftHsl(COLORREF key, COLORREF tolerance, double dHue, double dLightness, double dSaturation,
                const RECT* area);
  bool ScaleOpacity(double delta, const RECT* area);
  void SetAlphaByColorKey(COLORREF key, COLORREF tolerance, BYTE alpha, const RECT* area);
  void SetAlphaInRect(const RECT& area, BYTE alpha, COLORREF transparentColor,
                      COLORREF opaqueColor);
  void SetAlphaOnBorder(const RECT& outer, const RECT& borderWidths, BYTE alpha,
                        COLORREF transparentColor,
                        COLORREF opaqueColor);
  void FillRectColor(COLORREF color, const RECT& area, BYTE alpha);
  void FillRectGradient(COLORREF c1, COLORREF c2, bool vertical, const RECT& area, UINT steps,
                        BYTE alpha1, BYTE alpha2);
  bool CreateSolid(COLORREF color, const SIZE& size, BYTE alpha, bool throwOnFailure);
  bool CreateGradient(COLORREF c1, COLORREF c2, bool vertical, const SIZE& size, UINT steps, BYTE alpha1,
                      BYTE alpha2, bool throwOnFailure);
  bool MirrorHorizontally(const RECT* area) { return Mirror(true, false, area); }
  bool MirrorVertically(const RECT* area) { return Mirror(false, true, area); }
  // This image made of a strip of equal frames of the source, each rotated by 0, 90, 180, 270
  // or 360 degrees.
  bool AssignRotatedFrames(const CExtBitmap& source, int angle, int frames, int frameCx, int frameCy,
                           bool sourceAcross, bool resultAcross);

  // Builders: each empties the image first and leaves it blank when it fails.
  bool ImportHBITMAP(HBITMAP bitmap, bool throwOnFailure, bool keepAlpha);
  bool ImportHBITMAP(HBITMAP bitmap, const RECT* part, bool throwOnFailure, bool keepAlpha);
  bool CaptureFromDC(HDC dc, const RECT& area, bool throwOnFailure);
  bool CopyPart(const CExtBitmap& source, const RECT* part, bool throwOnFailure);
  bool LoadFromResource(LPCTSTR name, LPCTSTR type, HINSTANCE module, bool promote,
                        bool throwOnFailure);
  bool LoadFromResourceHandle(HINSTANCE module, HRSRC resource, bool promote, bool throwOnFailure);
  bool LoadFromFile(CFile* file, bool promote, bool throwOnFailure, bool noFileHeader);
  bool LoadFromMemory(const BYTE* data, UINT size, bool promote, bool throwOnFailure,
                      bool noFileHeader);
  bool LoadFromArchive(CArchive& ar, bool promote, bool throwOnFailure, bool noFileHeader);

  // Handing out.
  HBITMAP CreateHBITMAP(HDC dc, bool deviceDependent) const;
  HBITMAP CreateHBITMAP(bool deviceDependent) const;
  HBITMAP CreateHBITMAP32(HDC dc, void** bits, COLORREF background) const;
  HBITMAP CreateHBITMAP32(void** bits, COLORREF background) const;

  // Drawing forms over the operations above; -1 or false when blank or without a device context.
  int DrawRect(HDC dc, const RECT& destination, const RECT& source, DWORD rop) const;
  int DrawWhole(HDC dc, const RECT& destination, DWORD rop) const;
  int DrawAt(HDC dc, int x, int y, int cx, int cy, DWORD rop) const;
  int AlphaDrawRect(HDC dc, const RECT& destination, const RECT& source, BYTE alpha) const;
  int AlphaDrawWhole(HDC dc, const RECT& destination, BYTE alpha) const;
  int AlphaDrawAt(HDC dc, int x, int y, int cx, int cy, BYTE alpha) const;
  bool DrawNineGridWhole(HDC dc, const RECT& destination, const RECT& margins, int extraTopDestination,
                         int extraTopSource, bool drawCentre, bool halftone,
                         DWORD rop) const;
  bool DrawSkinWhole(HDC dc, const RECT& destination, const RECT& margins, int mode, bool drawCentre,
                     bool halftone, DWORD rop) const;
  bool AlphaDrawSkinWhole(HDC dc, const RECT& destination, const RECT& margins, int mode, bool drawCentre,
                          bool halftone, BYTE alpha) const;

  // Window regions (ext_bitmap_regions.cpp): the pixels outside a colour key box, and a skin's
  // destination rectangle less the corner pixels whose alpha lies in a range. Null when blank.
  HRGN RegionFromColorKey(bool mirror, DWORD key, DWORD tolerance) const;
  HRGN CornerRegion(bool mirror, const RECT& destination, const RECT& source, const RECT& margins, BYTE alphaMin,
                    BYTE alphaMax) const;
  HRGN CornerRegion(bool mirror, const RECT& destination, const RECT& margins, BYTE alphaMin, BYTE alphaMax) const;
  HRGN CornerRegionPart(bool mirror, const RECT& destination, const RECT& source, const RECT& margins, bool left,
                        bool top, BYTE alphaMin, BYTE alphaMax) const;

  // Colour statistics; both answer the depth, 0 when blank.
  int CountColors(CMap<COLORREF, COLORREF, DWORD, DWORD>& counts) const;
  int CollectColors(CArray<COLORREF, COLORREF>& colors) const;

 private:
  friend class CExtBitmapCache;   // builds its handle from another image's block
  friend struct ExtBitmapProbe;  // ext_bitmap_probe.h

  // Replaces the block (taking ownership) without any hook.
  void SetDib(DibPtr block);
  // Turns a premultiplied image back to straight colours and unmarks it.
  void Unpremultiply();
  // Raises CUserException when asked to, else answers false.
  static bool Fail(bool throwOnFailure);

  DibBlock* m_pDib = nullptr;
};

// The BMP reader and writer over framework archives. The reader refuses what bmp_stream.h lists;
// with throwOnFailure a refusal raises CArchiveException (endOfFile for a short stream, badSchema
// for anything else) and exceptions of the archive pass on, without it the answer is null.
DibBlock* ReadBmpStream(CArchive& ar, bool throwOnFailure, bool noFileHeader);
bool WriteBmpStream(const DibBlock* block, CArchive& ar, bool throwOnFailure, bool rle8);
// Raw bytes of an archive, in the portions it takes: fewer read than asked only at its end.
std::size_t ReadArchiveBytes(CArchive& ar, void* buffer, std::size_t count);
void WriteArchiveBytes(CArchive& ar, const void* data, std::size_t count);

// The module that holds a resource and its handle: the given module, or with a null module the
// one the resource manager finds (its language choice and fallback).
HRSRC ExtBitmapFindResource(HINSTANCE* module, LPCTSTR name, LPCTSTR type);

// A packed DIB (header, table, rows) in moveable global memory, or null.
HGLOBAL CreatePackedDibFromHBITMAP(HBITMAP bitmap, HPALETTE palette);
