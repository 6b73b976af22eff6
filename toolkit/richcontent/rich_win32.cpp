// Win32 pieces of the rich content engine that need no framework: LOGFONT conversions, the font
// of a device context and the GDI platform. They sit with the portable code in Windows builds
// because the portable code reaches the platform through them.
#include "toolkit/richcontent/rich_win32.h"

#include <cstring>

LOGFONTW RichToLogFont(const RichLogFont& lf) {
    LOGFONTW out{};
    out.lfHeight = lf.lfHeight;
    out.lfWidth = lf.lfWidth;
    out.lfEscapement = lf.lfEscapement;
    out.lfOrientation = lf.lfOrientation;
    out.lfWeight = lf.lfWeight;
    out.lfItalic = lf.lfItalic;
    out.lfUnderline = lf.lfUnderline;
    out.lfStrikeOut = lf.lfStrikeOut;
    out.lfCharSet = lf.lfCharSet;
    out.lfOutPrecision = lf.lfOutPrecision;
    out.lfClipPrecision = lf.lfClipPrecision;
    out.lfQuality = lf.lfQuality;
    out.lfPitchAndFamily = lf.lfPitchAndFamily;
    static_assert(sizeof out.lfFaceName == sizeof lf.lfFaceName);
    std::memcpy(out.lfFaceName, lf.lfFaceName, sizeof out.lfFaceName);
    out.lfFaceName[LF_FACESIZE - 1] = 0;
    return out;
}

RichLogFont RichFromLogFont(const LOGFONTW& lf) {
    RichLogFont out;
    out.lfHeight = lf.lfHeight;
    out.lfWidth = lf.lfWidth;
    out.lfEscapement = lf.lfEscapement;
    out.lfOrientation = lf.lfOrientation;
    out.lfWeight = lf.lfWeight;
    out.lfItalic = lf.lfItalic;
    out.lfUnderline = lf.lfUnderline;
    out.lfStrikeOut = lf.lfStrikeOut;
    out.lfCharSet = lf.lfCharSet;
    out.lfOutPrecision = lf.lfOutPrecision;
    out.lfClipPrecision = lf.lfClipPrecision;
    out.lfQuality = lf.lfQuality;
    out.lfPitchAndFamily = lf.lfPitchAndFamily;
    std::memcpy(out.lfFaceName, lf.lfFaceName, sizeof out.lfFaceName);
    out.lfFaceName[kRichFaceNameSize - 1] = 0;
    return out;
}

RichString (*g_pfnRichNormalFontFace)() = nullptr;
bool (*g_pfnRichWindows2000OrLater)() = nullptr;
int (*g_pfnRichScreenDpi)(bool horizontal) = nullptr;

HFONT GetDCFont(HDC dc) {
    static const HFONT stock = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!dc) return stock;
    // Only systems known to answer the current-object query (Windows 2000 on) are asked it; the
    // entry is looked up by name once, so that loading the program does not depend on it.
    if (g_pfnRichWindows2000OrLater && g_pfnRichWindows2000OrLater()) {
        using CurrentObjectProc = HGDIOBJ(WINAPI*)(HDC, UINT);
        static const CurrentObjectProc currentObject = [] {
            HMODULE gdi = ::GetModuleHandleW(L"GDI32.DLL");
            FARPROC entry = gdi ? ::GetProcAddress(gdi, "GetCurrentObject") : nullptr;
            return reinterpret_cast<CurrentObjectProc>(reinterpret_cast<void (*)()>(entry));
        }();
        if (currentObject)
            if (HFONT current = static_cast<HFONT>(currentObject(dc, OBJ_FONT))) return current;
    }
    // Elsewhere: swap the stock font in and back out.
    HFONT previous = static_cast<HFONT>(::SelectObject(dc, stock));
    ::SelectObject(dc, previous);
    return previous ? previous : stock;
}

#include "toolkit/richcontent/rich_platform.h"

namespace {

class CGdiPlatform final : public CExtRichPlatform {
public:
    // Asked of the holder at each call; without one the screen is read once.
    int DpiX() const override {
        if (g_pfnRichScreenDpi) return g_pfnRichScreenDpi(true);
        static const int dpi = ScreenCaps(LOGPIXELSX);
        return dpi;
    }
    int DpiY() const override {
        if (g_pfnRichScreenDpi) return g_pfnRichScreenDpi(false);
        static const int dpi = ScreenCaps(LOGPIXELSY);
        return dpi;
    }
    int ScreenDpiY() const override { return ScreenCaps(LOGPIXELSY); }
    RichColor SysColor(int index) const override { return ::GetSysColor(index); }
    int ScrollBarHeight() const override { return ::GetSystemMetrics(SM_CYHSCROLL); }
    int ScrollBarWidth() const override { return ::GetSystemMetrics(SM_CXVSCROLL); }
    int ScrollBarArrowLength(bool horizontal) const override {
        return ::GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
    }
    void InvalidateWindow(RichWindowHandle host) const override {
        HWND hwnd = static_cast<HWND>(host);
        if (hwnd && ::IsWindow(hwnd)) ::InvalidateRect(hwnd, nullptr, TRUE);
    }
    RichSize MeasureText(RichDcHandle dc, const char16_t* text, int length) const override {
        SIZE size{};
        if (!dc || !text || length <= 0 ||
            !::GetTextExtentPoint32W(static_cast<HDC>(dc), reinterpret_cast<const wchar_t*>(text), length, &size))
            return {};
        return RichSize{size.cx, size.cy};
    }
    // The font is made for the call and deleted by RestoreFont: nothing outlives the measuring.
    // Without a face name none is made and the device context's own font is measured.
    void* SelectFont(RichDcHandle dc, const RichLogFont& font, RichTextMetrics& metrics) const override {
        metrics = RichTextMetrics{};
        if (!dc) return nullptr;
        HDC hdc = static_cast<HDC>(dc);
        HGDIOBJ previous = nullptr;
        if (font.lfFaceName[0]) {
            const LOGFONTW lf = RichToLogFont(font);
            if (HFONT made = ::CreateFontIndirectW(&lf)) {
                previous = ::SelectObject(hdc, made);
                if (!previous) ::DeleteObject(made);
            }
        }
        TEXTMETRICW tm{};
        if (::GetTextMetricsW(hdc, &tm)) {
            metrics.height = tm.tmHeight;
            metrics.ascent = tm.tmAscent;
            metrics.externalLeading = tm.tmExternalLeading;
        }
        return previous;
    }
    // Selects the previous font back; the one it replaces is the font SelectFont made.
    void RestoreFont(RichDcHandle dc, void* previous) const override {
        if (!dc || !previous) return;
        if (HGDIOBJ made = ::SelectObject(static_cast<HDC>(dc), static_cast<HGDIOBJ>(previous))) ::DeleteObject(made);
    }
    // A colour of the context, none where it has none.
    static RichColor DcColor(RichDcHandle dc, COLORREF(WINAPI* read)(HDC)) {
        const COLORREF color = dc ? read(static_cast<HDC>(dc)) : CLR_INVALID;
        return color == CLR_INVALID ? kRichColorNone : static_cast<RichColor>(color);
    }
    RichLogFont DcFont(RichDcHandle dc) const override {
        LOGFONTW lf{};
        ::GetObjectW(GetDCFont(static_cast<HDC>(dc)), sizeof lf, &lf);
        return RichFromLogFont(lf);
    }
    RichColor DcTextColor(RichDcHandle dc) const override { return DcColor(dc, ::GetTextColor); }
    RichColor DcBackColor(RichDcHandle dc) const override { return DcColor(dc, ::GetBkColor); }
    RichString NormalFontFace() const override {
        if (g_pfnRichNormalFontFace) {
            RichString face = g_pfnRichNormalFontFace();
            if (!face.empty()) return face;
        }
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return u"Tahoma";
        return RichString(reinterpret_cast<const char16_t*>(metrics.lfMenuFont.lfFaceName));
    }

private:
    static int ScreenCaps(int index) {
        HDC screen = ::GetDC(nullptr);
        const int value = screen ? ::GetDeviceCaps(screen, index) : 96;
        if (screen) ::ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }
};

}  // namespace

CExtRichPlatform& RichDefaultPlatform() {
    static CGdiPlatform g_platform;
    return g_platform;
}

// Windows programs carry their resources in themselves: the toolkit installs the reader.
bool RichBuildTextResource(const char16_t* /*type*/, int /*id*/, RichString& text) {
    text.clear();
    return false;
}
