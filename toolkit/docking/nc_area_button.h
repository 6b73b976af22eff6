// Buttons in a control bar's caption (close, menu). The bar owns its buttons and deletes them
// through Destroy; LayoutNcButtons places them from the caption's right end (its top on a left
// caption), and the paint manager draws them. Every operation asks the owner's matching hook
// first (CExtControlBar::OnNcAreaButton...), which may answer for the button.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/paint/paint_source.h"

class CExtControlBar;
class CExtMiniDockFrameWnd;
class CExtPopupBaseWnd;
class CExtPopupMenuWnd;

class CExtBarNcAreaButton : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtBarNcAreaButton)

 public:
  // State bits.
  enum : BYTE { Hover = 0x01, Pressed = 0x02, Disabled = 0x04, PaintedIntoMenu = 0x08 };
  // Glyph kinds given to the paint manager.
  enum : int { GlyphKindClose = 1, GlyphKindMenu = 3 };

  explicit CExtBarNcAreaButton(CExtControlBar* bar = nullptr) : m_pBar(bar) {}
  ~CExtBarNcAreaButton() override;

  void Serialize(CArchive&) override {}
  // Deletes the button through its virtual destructor.
  virtual void Destroy() { delete this; }
  // Places the button in the caption area after `previous` (the last visible button, or null).
  virtual void OnNcAreaReposition(CExtBarNcAreaButton* previous);
  virtual bool OnQueryVisibility();
  virtual void OnNcAreaDraw(CDC& dc);
  // x, y in the painting window's coordinates: HTNOWHERE inside (hover and pressed follow the
  // mouse buttons), HTCLIENT outside.
  virtual UINT OnNcAreaHitTest(POINT point);
  virtual HCURSOR OnNcAreaQueryCursor(POINT point);
  // True when the click was taken.
  virtual bool OnNcAreaClicked(POINT point);
  virtual INT_PTR OnToolHitTest(POINT point, TOOLINFO* info);
  // A theme that places caption buttons itself places the next one beside this one.
  bool PaintQueryButtonRect(RECT& rc) override;

  // The caption area of the owner (window coordinates of the painting window), that window's
  // rectangle, whether the caption lies on top and carries text; false when it has none.
  bool GetCaptionArea(RECT* area, RECT* window, bool* onTop, bool* withText) const;
  bool IsOwnerActive() const;
  void PaintButtonGlyph(CDC& dc, int glyphKind);
  INT_PTR FillToolInfoFromResource(TOOLINFO* info, UINT stringId, LPCTSTR fallback);
  INT_PTR FillToolInfo(TOOLINFO* info, LPCTSTR text);
  // Draws the pressed button into a popup menu's area while the menu opened from it is shown.
  static bool PaintIntoMenuArea(UINT cookie, CDC* dc, CExtPopupBaseWnd* popup, const RECT& exclude);

  CExtControlBar* m_pBar;
  RECT m_rc{};  // window coordinates of the window that paints it
  BYTE m_nState = 0;

 protected:
  // Clears hover and pressed.
  void ClearHoverAndPressed() { m_nState &= static_cast<BYTE>(~(Hover | Pressed)); }
  bool ContainsPoint(POINT point) const { return ::PtInRect(&m_rc, point) != FALSE; }
  void NotifyClickDone();
  // A popup menu the owner window's handlers may replace, prepared as a top-level menu of that
  // window; null when none was given.
  static CExtPopupMenuWnd* NewTopLevelMenu(HWND owner);
  // Tracks a menu opened from this button at the centre of MenuExcludeRect, keeping that area
  // clear; while it shows the button paints itself pressed into the menu's area. Hover and
  // pressed are cleared afterwards and a menu that did not show is deleted. True when shown.
  bool TrackMenuFromButton(CExtPopupMenuWnd* menu, UINT flags);

 private:
  // The owner bar places its button tips by the painting window.
  friend class CExtControlBar;

  // The button on the screen, one pixel larger: the area a menu opened from it keeps clear.
  CRect MenuExcludeRect() const;
  // The floating frame that paints the button, or null for a docked owner.
  CExtMiniDockFrameWnd* GetOwnerFloatingFrame() const;
  // The window whose coordinates m_rc is in: the floating frame, else the owner bar.
  CWnd* GetPaintingWindow() const;
};

class CExtBarNcAreaButtonClose : public CExtBarNcAreaButton {
  DECLARE_DYNCREATE(CExtBarNcAreaButtonClose)

 public:
  explicit CExtBarNcAreaButtonClose(CExtControlBar* bar = nullptr) : CExtBarNcAreaButton(bar) {}
  bool OnQueryVisibility() override;
  void OnNcAreaDraw(CDC& dc) override;
  UINT OnNcAreaHitTest(POINT point) override;
  bool OnNcAreaClicked(POINT point) override;
  INT_PTR OnToolHitTest(POINT point, TOOLINFO* info) override;
};

class CExtBarNcAreaButtonMenu : public CExtBarNcAreaButton {
  DECLARE_DYNCREATE(CExtBarNcAreaButtonMenu)

 public:
  explicit CExtBarNcAreaButtonMenu(CExtControlBar* bar = nullptr) : CExtBarNcAreaButton(bar) {}
  bool OnQueryVisibility() override;
  void OnNcAreaDraw(CDC& dc) override;
  UINT OnNcAreaHitTest(POINT point) override;
  bool OnNcAreaClicked(POINT point) override;
  INT_PTR OnToolHitTest(POINT point, TOOLINFO* info) override;
};
