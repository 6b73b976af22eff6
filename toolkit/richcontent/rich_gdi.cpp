/*
 * Connects the rich content engine to GDI and to the paint manager. During static initialisation
 * it stores three functions in the engine's hook pointers, through which the engine reads the
 * normal font face, the system version test and the screen resolution. The font description's
 * FromDefaultGuiFont and FromDC overloads all end in FromHFont. The two guards change a device
 * context in their constructors, note what they changed and undo just that in their destructors,
 * so they must live as nested scopes around the painting and end before the device context does.
 */
#include "toolkit/richcontent/rich_gdi.h"

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/richcontent/rich_item.h"

#include <cstring>

namespace {

// The CSS system font names ("caption", "menu", ...) name the paint manager's normal font.
RichString PaintManagerNormalFace() {
    LOGFONTW lf{};
    const HGDIOBJ font = g_PaintManagerHolder->m_FontNormal.GetSafeHandle();
    // A missing font and a failed GetObjectW both give an empty face name.
    if (!font || ::GetObjectW(font, sizeof lf, &lf) == 0) return RichString();
    return RichString(reinterpret_cast<const char16_t*>(lf.lfFaceName));
}

// The comma expression stores the pointer and then yields true; the constant exists so that the
// assignment runs during initialisation.
const bool g_normalFaceInstalled = (g_pfnRichNormalFontFace = &PaintManagerNormalFace, true);

bool Windows2000OrLater() { return g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater); }

const bool g_systemVersionInstalled = (g_pfnRichWindows2000OrLater = &Windows2000OrLater, true);

int HolderDpi(bool horizontal) { return horizontal ? g_PaintManagerHolder.DpiX() : g_PaintManagerHolder.DpiY(); }

const bool g_screenDpiInstalled = (g_pfnRichScreenDpi = &HolderDpi, true);

}  // namespace

// ---- font descriptions on GDI ----

// CreateFont, FromFont and FromHFont are defined with the class (rich_font_description.cpp).

void CExtRichFontDescription::FromDefaultGuiFont() { FromHFont(::GetStockObject(DEFAULT_GUI_FONT)); }

void CExtRichFontDescription::FromDC(RichDcHandle dc) {
    if (dc)
        FromHFont(GetDCFont(static_cast<HDC>(dc)));
    else
        FromDefaultGuiFont();
}

// The conditional has the handle type, so this calls the handle overload, which turns null into
// the default GUI font.
void CExtRichFontDescription::FromDC(CDC* dc) { FromDC(dc ? static_cast<RichDcHandle>(dc->GetSafeHdc()) : nullptr); }

CGdiObject* GetDCFontObject(CDC* dc) { return CGdiObject::FromHandle(GetDCFont(dc ? dc->GetSafeHdc() : nullptr)); }

// ---- guards ----

RichTextDcGuard::RichTextDcGuard(HDC dc, const CExtRichStyleDescription& d, int angle, bool underline) : m_dc(dc) {
    m_font = static_cast<HFONT>(d.CreateFont(angle, underline));
    // Selected before the metrics are read, so that they describe the run's font. With an empty
    // face name there is no font, and they describe the one already selected.
    if (m_font) m_oldFont = ::SelectObject(dc, m_font);
    ::GetTextMetricsW(dc, &m_tm);
    m_oldBkMode = ::GetBkMode(dc);
    if (d.m_nBackgroundColorMode == 1 && d.m_clrBackground != kRichColorNone &&
        d.m_clrBackground != kRichColorTransparent) {
        m_oldBkColor = ::SetBkColor(dc, d.m_clrBackground);
        ::SetBkMode(dc, OPAQUE);
    } else {
        ::SetBkMode(dc, TRANSPARENT);
    }
    if (d.m_clrText != kRichColorNone) m_oldTextColor = ::SetTextColor(dc, d.m_clrText);
}

RichTextDcGuard::~RichTextDcGuard() {
    ::SetBkMode(m_dc, m_oldBkMode);
    // CLR_INVALID marks a colour the constructor never set, so it is left alone.
    if (m_oldTextColor != CLR_INVALID) ::SetTextColor(m_dc, m_oldTextColor);
    if (m_oldBkColor != CLR_INVALID) ::SetBkColor(m_dc, m_oldBkColor);
    // GDI does not delete a font that is still selected, so the old one goes back first.
    if (m_font) {
        ::SelectObject(m_dc, m_oldFont);
        ::DeleteObject(m_font);
    }
}

RichRelativePositionGuard::RichRelativePositionGuard(HDC dc, CExtRichContentItem* item,
                                                     const CExtRichStyleDescription& d)
    : m_dc(dc) {
    // Returning here leaves the offset at (0, 0), which makes the destructor do nothing.
    if (!item || !item->IsElementOrRoot() || item->GetEffectivePosition() != RichCode::PositionRelative) return;
    int left = d.m_rcPosition.left;
    int top = d.m_rcPosition.top;
    CExtRichContentItem* parent = item->m_pParent;
    if (parent && parent->IsElementOrRoot()) {
        const RichRect& box = parent->m_rcItem;
        if (d.m_rcPositionPercent.left != kRichUnsetPixels)
            left = ::MulDiv(box.Width(), d.m_rcPositionPercent.left, 100) + box.left;
        if (d.m_rcPositionPercent.top != kRichUnsetPixels)
            top = ::MulDiv(box.Height(), d.m_rcPositionPercent.top, 100) + box.top;
    }
    // An edge set neither in pixels nor as a percentage counts as no shift.
    if (left == kRichUnsetPixels) left = 0;
    if (top == kRichUnsetPixels) top = 0;
    m_offset = POINT{left, top};
    if (left || top) ::OffsetViewportOrgEx(dc, left, top, nullptr);
}

RichRelativePositionGuard::~RichRelativePositionGuard() {
    if (m_offset.x || m_offset.y) ::OffsetViewportOrgEx(m_dc, -m_offset.x, -m_offset.y, nullptr);
}
