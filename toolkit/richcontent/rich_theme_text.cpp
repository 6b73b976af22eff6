/*
 * Measures and draws single-line runs of text with the visual style that a document names by class
 * list, part and state. RichHasThemedRuns is the gate for both ways, and ThemeForRun keeps a theme
 * open in the shared holder for the length of one call. Measuring is reached through a function
 * pointer set during static initialisation, drawing by a direct call. Both report false when the
 * theme could not do the work, so the caller can tell that nothing was measured or drawn.
 */
#include "toolkit/richcontent/rich_theme_text.h"

#include "toolkit/bars/memory_dc.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace {

// The holder's theme for the document's window and class list: the one already open, else one
// opened here (with the open flags on Vista or later, else or when that fails without) and
// closed again at the end.
class ThemeForRun {
public:
    explicit ThemeForRun(const CExtRichContentLayout& doc) : m_ux(g_PaintManagerHolder.m_UxTheme) {
        // A theme already open is used as it is and left open: m_openedHere stays false and the
        // destructor does not touch it.
        if (m_ux.IsThemeOpen()) return;
        HWND host = doc.m_hWndTheme ? static_cast<HWND>(doc.m_hWndTheme) : ::GetDesktopWindow();
        const auto* classes = reinterpret_cast<const wchar_t*>(doc.m_strThemeClassList);
        HTHEME theme = nullptr;
        if (g_PaintManagerHolder.HasOs(extpaint::OsNT6OrLater))
            theme = m_ux.OpenThemeDataEx(host, classes, static_cast<DWORD>(doc.m_nThemeOpenFlags));
        if (theme == nullptr) theme = m_ux.OpenThemeData(host, classes);
        m_openedHere = theme != nullptr;
    }
    ~ThemeForRun() {
        if (m_openedHere) m_ux.CloseThemeData(false);
    }
    // A copy would close the same theme a second time.
    ThemeForRun(const ThemeForRun&) = delete;
    ThemeForRun& operator=(const ThemeForRun&) = delete;

    bool IsOpen() const { return m_ux.IsThemeOpen(); }
    CExtUxTheme& Ux() { return m_ux; }

private:
    CExtUxTheme& m_ux;
    bool m_openedHere = false;
};

// The extent the theme gives the text (DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE); false when no
// theme could be opened or the theme call failed.
bool RichMeasureThemedRun(const CExtRichContentLayout& doc, HDC dc, const wchar_t* text, int length, SIZE& extent);

bool MeasureThemedRun(const CExtRichContentLayout& doc, RichDcHandle dc, const char16_t* text, int length,
                                            RichSize& extent) {
    // The caller's extent is written only on success. The casts between the character types rely
    // on both being 16 bits wide, as on Windows.
    SIZE size{};
    if (!RichMeasureThemedRun(doc, static_cast<HDC>(dc), reinterpret_cast<const wchar_t*>(text), length, size))
        return false;
    extent = RichSize{size.cx, size.cy};
    return true;
}

// The document's measuring takes the themed path through this painter.
const bool g_themedMeasureInstalled = (g_pfnMeasureThemedRun = &MeasureThemedRun, true);

}  // namespace

bool RichHasThemedRuns(const CExtRichContentLayout& doc) {
    // The class list must be present and not empty; rotated text is kept off this path altogether.
    return doc.m_nAngle == 0 && doc.m_strThemeClassList && *doc.m_strThemeClassList &&
                  (g_PaintManagerHolder.HasOs(extpaint::OsIsXP) || g_PaintManagerHolder.HasOs(extpaint::OsLaterThan2000));
}

namespace {

bool RichMeasureThemedRun(const CExtRichContentLayout& doc, HDC dc, const wchar_t* text, int length, SIZE& extent) {
    if (!dc || !text || length <= 0 || !RichHasThemedRuns(doc)) return false;
    ThemeForRun theme(doc);
    if (!theme.IsOpen()) return false;
    RECT rc{};
    // The CString gives the theme a zero-terminated copy of just these characters, as the run is
    // passed with a length.
    if (theme.Ux().GetThemeTextExtent(dc, doc.m_nPartID, doc.m_nStateID, CString(text, length), length,
                                                                        DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE, nullptr, &rc) != S_OK)
        return false;
    extent = SIZE{rc.right - rc.left, rc.bottom - rc.top};
    return true;
}

}  // namespace

bool RichDrawThemedRun(const CExtRichContentLayout& doc, HDC dc, int x, int y, SIZE extent, const wchar_t* text,
                                              int length) {
    if (!dc || !text || length <= 0 || !RichHasThemedRuns(doc)) return false;
    ThemeForRun theme(doc);
    if (!theme.IsOpen()) return false;
    RECT rc{x, y, x + extent.cx, y + extent.cy};
    const DTTOPTS* given = static_cast<const DTTOPTS*>(doc.m_pThemeTextOptions);
    // DrawThemeTextEx and its options need Vista or later; without either, the plain call draws
    // straight to dc.
    if (given == nullptr || !g_PaintManagerHolder.HasOs(extpaint::OsNT6OrLater))
        return theme.Ux().DrawThemeText(dc, doc.m_nPartID, doc.m_nStateID, text, length, DT_SINGLELINE | DT_NOPREFIX, 0,
                                                                        &rc) == S_OK;
    // Worked on as a copy, since the document's options are const here and are used again for its
    // other runs.
    DTTOPTS options = *given;
    options.dwSize = sizeof(DTTOPTS);
    // A colour the options do not set is taken from dc, so the run keeps the text colour selected
    // there.
    if (!(options.dwFlags & DTT_TEXTCOLOR)) {
        options.dwFlags |= DTT_TEXTCOLOR;
        options.crText = ::GetTextColor(dc);
    }
    CExtMemoryDC surface(CDC::FromHandle(dc), &rc,
                                              CExtMemoryDC::ToMemory | CExtMemoryDC::Dib32 | CExtMemoryDC::CopyTarget |
                                                      CExtMemoryDC::DibTopDown);
    // The surface is a device context of its own and starts without the settings of dc, so
    // background mode, colours and font are carried over before drawing.
    HDC sdc = surface.GetSafeHdc();
    ::SetBkMode(sdc, ::GetBkMode(dc));
    ::SetTextColor(sdc, ::GetTextColor(dc));
    ::SetBkColor(sdc, ::GetBkColor(dc));
    HGDIOBJ oldFont = ::SelectObject(sdc, ::GetCurrentObject(dc, OBJ_FONT));
    // The result is kept instead of returned at once, because the old font has to go back into the
    // surface before the surface is destroyed.
    const HRESULT hr = theme.Ux().DrawThemeTextEx(sdc, doc.m_nPartID, doc.m_nStateID, CString(text, length), length,
                                                                                                DT_SINGLELINE | DT_NOPREFIX, &rc, &options);
    ::SelectObject(sdc, oldFont);
    return hr == S_OK;
}
