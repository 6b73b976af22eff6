// Cells of the caption buttons of control bars (every state, on the caption each kind of bar
// shows), the system-command marks, the insertion marks and drag outline, and the thin frame.
#include "gallery_cells.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_glyphs.h"

namespace gallery {
namespace {

using Request = CExtPaintManager::NcButtonPaintRequest;

COLORREF Color(int id) { return g_PaintManagerHolder->LookupColor(id, nullptr, 0); }

RECT Inset(const RECT& rc, int dx, int dy) { return RECT{rc.left + dx, rc.top + dy, rc.right - dx, rc.bottom - dy}; }

// The bar whose caption holds the button.
enum class Bar { Docked, DockedActive, Floating, FloatingToolBar };

bool FlatLook() { return dynamic_cast<CExtPaintManagerXP*>(g_PaintManagerHolder.CurrentManager()) != nullptr; }

// The caption colour behind the button, as the flat and the classic captions fill it.
COLORREF CaptionBackground(Bar bar) {
  const bool flat = FlatLook();
  switch (bar) {
    case Bar::DockedActive: return Color(flat ? COLOR_HIGHLIGHT : COLOR_ACTIVECAPTION);
    case Bar::FloatingToolBar: return Color(flat ? COLOR_BTNSHADOW : COLOR_HIGHLIGHT);
    default: return Color(flat ? 2000 : COLOR_INACTIVECAPTION);
  }
}

enum class Look { Idle, Hover, Pushed, Disabled };

template <Bar B, Look L, int GlyphIndex = GlyphClose>
void CaptionButton(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, CaptionBackground(B));
  // The classic look grows the button by two pixels up and left and one down and right, the
  // flat one frames it one pixel outside.
  const RECT button{rc.left + 4, rc.top + 3, rc.left + 4 + 14, rc.top + 3 + 14};
  Request request(nullptr, button, GlyphIndex, L == Look::Hover, L == Look::Pushed, L != Look::Disabled,
                  B != Bar::FloatingToolBar, B == Bar::DockedActive, B == Bar::Floating || B == Bar::FloatingToolBar);
  g_PaintManagerHolder->DrawBarNcButton(dc, request);
}

template <UINT Command, Look L>
void CommandMark(CDC& dc, const RECT& rc) {
  // A hot mark stands on a selected menu item: the hot face of the flat look, the selection
  // colour of the classic one.
  const int background = L != Look::Hover ? COLOR_BTNFACE : FlatLook() ? 1001 : COLOR_HIGHLIGHT;
  dc.FillSolidRect(&rc, Color(background));
  // Room for the pressed shift, the embossed copy and the lifted hot mark.
  g_PaintManagerHolder->DrawSystemCommandMark(dc, Command, Inset(rc, 2, 2), L == Look::Hover, L == Look::Pushed,
                                              L != Look::Disabled, kColorNone);
}

// An item of a row of buttons (its outline in the shadow colour) and the mark beside it.
template <bool Leading, bool Horizontal>
void InsertionMark(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, Color(COLOR_BTNFACE));
  const RECT item = Inset(rc, 6, 6);
  const COLORREF outline = Color(COLOR_BTNSHADOW);
  dc.Draw3dRect(&item, outline, outline);
  g_PaintManagerHolder->DrawInsertionMark(dc, item, Leading, Horizontal);
}

void DragOutline(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, Color(COLOR_BTNFACE));
  g_PaintManagerHolder->DrawDragOutline(dc, Inset(rc, 2, 2));
}

void ThinFrame(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, Color(COLOR_BTNFACE));
  g_PaintManagerHolder->DrawThinFrame3d(dc, Inset(rc, 2, 2), nullptr, 0);
}

const wchar_t kCaptionButtons[] = L"Caption buttons";
const wchar_t kCommandMarks[] = L"System-command marks";
const wchar_t kDragMarks[] = L"Insertion marks and drag outline";
const wchar_t kMarks[] = L"Marks";
constexpr int kButtonCx = 22, kButtonCy = 20, kMarkCell = 16;

#define OV_BUTTON_ROW(bar, text)                                                                       \
  CellRegistrar({kCaptionButtons, text, kButtonCx, kButtonCy, &CaptionButton<bar, Look::Idle>}),         \
      CellRegistrar({kCaptionButtons, text L", hot", kButtonCx, kButtonCy, &CaptionButton<bar, Look::Hover>}), \
      CellRegistrar({kCaptionButtons, text L", pushed", kButtonCx, kButtonCy, &CaptionButton<bar, Look::Pushed>}), \
      CellRegistrar(                                                                                   \
          {kCaptionButtons, text L", disabled", kButtonCx, kButtonCy, &CaptionButton<bar, Look::Disabled>})

#define OV_MARK_ROW(command, text)                                                                     \
  CellRegistrar({kCommandMarks, text, kMarkCell, kMarkCell, &CommandMark<command, Look::Idle>}),         \
      CellRegistrar({kCommandMarks, text L", hot", kMarkCell, kMarkCell, &CommandMark<command, Look::Hover>}), \
      CellRegistrar({kCommandMarks, text L", pushed", kMarkCell, kMarkCell, &CommandMark<command, Look::Pushed>}), \
      CellRegistrar({kCommandMarks, text L", disabled", kMarkCell, kMarkCell, &CommandMark<command, Look::Disabled>})

const CellRegistrar kCells[] = {
    OV_BUTTON_ROW(Bar::Docked, L"docked"),
    OV_BUTTON_ROW(Bar::DockedActive, L"docked, active"),
    OV_BUTTON_ROW(Bar::Floating, L"floating"),
    OV_BUTTON_ROW(Bar::FloatingToolBar, L"tool bar"),
    CellRegistrar({kCaptionButtons, L"options", kButtonCx, kButtonCy,
                   &CaptionButton<Bar::Docked, Look::Idle, GlyphArrowDown>}),
    CellRegistrar({kCaptionButtons, L"options, hot", kButtonCx, kButtonCy,
                   &CaptionButton<Bar::Docked, Look::Hover, GlyphArrowDown>}),
    CellRegistrar({kCaptionButtons, L"pin", kButtonCx, kButtonCy,
                   &CaptionButton<Bar::Docked, Look::Idle, GlyphPinUpright>}),
    CellRegistrar({kCaptionButtons, L"pin, hot", kButtonCx, kButtonCy,
                   &CaptionButton<Bar::Docked, Look::Hover, GlyphPinUpright>}),
    CellRegistrar({kCaptionButtons, L"pin sideways, active", kButtonCx, kButtonCy,
                   &CaptionButton<Bar::DockedActive, Look::Idle, GlyphPinSideways>}),
    OV_MARK_ROW(SC_CLOSE, L"close"),
    OV_MARK_ROW(SC_MINIMIZE, L"minimise"),
    OV_MARK_ROW(SC_MAXIMIZE, L"maximise"),
    OV_MARK_ROW(SC_RESTORE, L"restore"),
    OV_MARK_ROW(SC_CONTEXTHELP, L"help"),
    CellRegistrar({kDragMarks, L"before, in a row", 48, 28, &InsertionMark<true, true>}),
    CellRegistrar({kDragMarks, L"after, in a row", 48, 28, &InsertionMark<false, true>}),
    CellRegistrar({kDragMarks, L"before, in a column", 48, 28, &InsertionMark<true, false>}),
    CellRegistrar({kDragMarks, L"after, in a column", 48, 28, &InsertionMark<false, false>}),
    CellRegistrar({kDragMarks, L"drag outline", 48, 28, &DragOutline}),
    CellRegistrar({kMarks, L"thin 3-D frame", 40, 24, &ThinFrame}),
};

#undef OV_BUTTON_ROW
#undef OV_MARK_ROW

}  // namespace
}  // namespace gallery
