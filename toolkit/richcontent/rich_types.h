// Plain value types of the rich content engine. The parser, the tree and the style arithmetic
// use these instead of the Windows ones so that they also build natively (sanitizers, fuzzing);
// the Windows layer converts at its edges (same field order and meaning as the GDI records).
#pragma once

#include <cstdint>
#include <string>

// UTF-16 text, as everywhere in the user interface.
using RichString = std::u16string;

// A COLORREF-like value: 0x00BBGGRR; the engine also stores -1 (none) and -2 (explicitly none).
using RichColor = std::uint32_t;
constexpr RichColor kRichColorNone = static_cast<RichColor>(-1);
constexpr RichColor kRichColorTransparent = static_cast<RichColor>(-2);

constexpr RichColor RichRgb(int r, int g, int b) {
    return static_cast<RichColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RichRed(RichColor c) { return static_cast<int>(c & 0xFF); }
constexpr int RichGreen(RichColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int RichBlue(RichColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// Coordinates and the sums of lengths saturate rather than wrap (a page may declare 1e30px): at
// half the int range, so that the distance between two coordinates still fits in an int.
inline constexpr int kRichMaxCoordinate = 0x3fffffff;
constexpr int RichSaturate(long long value) {
    return value > kRichMaxCoordinate ? kRichMaxCoordinate
                                      : (value < -kRichMaxCoordinate ? -kRichMaxCoordinate : static_cast<int>(value));
}
constexpr int RichAdd(int a, int b) { return RichSaturate(static_cast<long long>(a) + b); }
constexpr int RichSub(int a, int b) { return RichSaturate(static_cast<long long>(a) - b); }
// A font metric or line height kept in half a word: fonts stay within 32,767 pixels, and a
// larger value (an image's height as an ascent) saturates there.
constexpr std::int16_t RichShortLength(int value) {
    return static_cast<std::int16_t>(value > 32767 ? 32767 : (value < -32767 ? -32767 : value));
}
// A floating-point product made a coordinate: truncated and saturated, and 0 for NaN.
constexpr int RichTruncate(double value) {
    return !(value == value) ? 0
                             : (value >= kRichMaxCoordinate ? kRichMaxCoordinate
                                                            : (value <= -kRichMaxCoordinate ? -kRichMaxCoordinate
                                                                                            : static_cast<int>(value)));
}

// RECT-like box: left, top, right, bottom.
struct RichRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr int Width() const { return RichSub(right, left); }
    constexpr int Height() const { return RichSub(bottom, top); }
    void SetAll(int v) { left = top = right = bottom = v; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const RichRect&, const RichRect&) = default;
};

struct RichPoint {
    int x = 0, y = 0;
    friend bool operator==(const RichPoint&, const RichPoint&) = default;
};

struct RichSize {
    int cx = 0, cy = 0;
    friend bool operator==(const RichSize&, const RichSize&) = default;
};

// LOGFONTW-like font record (same fields, same order; the face name holds 31 characters and a
// terminating zero).
constexpr int kRichFaceNameSize = 32;
struct RichLogFont {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[kRichFaceNameSize] = {};
};

constexpr std::uint8_t kRichDefaultCharset = 1;  // DEFAULT_CHARSET

// Opaque handles of the drawing layer (an HDC, an HFONT, an HWND on Windows).
using RichDcHandle = void*;
using RichFontHandle = void*;
using RichWindowHandle = void*;
