// A font key of the rich content engine: a LOGFONT plus a line height. Descriptions compare and
// hash, so equal descriptions share one GDI font in a cache; on Windows a description creates
// its font and reads itself from a font or a device context.
#pragma once

#include "toolkit/richcontent/rich_types.h"

#include <cstddef>
#include <string_view>

#ifdef _WIN32
class CFont;
class CDC;
// <windows.h> makes CreateFont a macro (CreateFontW). The member keeps its own name in every unit,
// whether or not the unit includes <windows.h> first, so that the table of virtual functions and
// the definition agree; a unit that does reaches it through the W-named forwarder.
#pragma push_macro("CreateFont")
#undef CreateFont
#endif

class alignas(8) CExtRichFontDescription {
public:
    CExtRichFontDescription();
    CExtRichFontDescription(const CExtRichFontDescription& other) = default;

    // Three-way comparison: face name first, then the metrics, the line height, the flags and
    // the remaining LOGFONT bytes (italic, underline and strike-out as booleans, false first).
    virtual int Compare(const CExtRichFontDescription& other) const;
    virtual CExtRichFontDescription& operator=(const CExtRichFontDescription& other);
    virtual ~CExtRichFontDescription() = default;
    // Consistent with Compare: equal descriptions hash alike.
    std::size_t Hash() const;

    // Copies a face name; a name of 32 characters or more is cut to the 31 a LOGFONT holds.
    void SetFaceName(std::u16string_view name);

    // The LOGFONT that CreateFont uses for an angle (0, 90, 180, 270) and an underline request.
    RichLogFont LogFontFor(int angle, bool underline) const;

#ifdef _WIN32
    // GDI side. The virtual members and FromHFont are defined with the class, because the table of
    // virtual functions is made with the portable code; the others with the Windows code.
    // Without a font the LOGFONT is read from nothing: it is cleared, face name included.
    virtual void FromFont(CFont* font);
    // A new font the caller owns (an HFONT), or null when the face name is empty.
    virtual RichFontHandle CreateFont(int angle, bool underline) const;
    RichFontHandle CreateFontW(int angle, bool underline) const { return CreateFont(angle, underline); }
    void FromHFont(RichFontHandle font);
    void FromDefaultGuiFont();
    void FromDC(RichDcHandle dc);
    void FromDC(CDC* dc);
#endif

    RichLogFont m_lf;
    int m_nLineHeight = -1;             // pixels, -1 normal
    double m_dLineHeightFactor = 1.0;   // multiple of the font height, 1.0 normal

private:
    // The face name in m_lf, up to its terminating zero.
    std::u16string_view GetFaceName() const;
};

#ifdef _WIN32
#pragma pop_macro("CreateFont")
#endif
