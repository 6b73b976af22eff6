// Wrappers of the standard controls: static, button, edit and scroll bar.
//
// Each wraps a window of the system class; Create makes a child control, and
// a control of a dialog template is bound with DDX_Control or
// SubclassDlgItem. Owner-drawn statics and buttons call the virtual DrawItem
// (reflected from the parent) unless the class maps the reflection itself.
#pragma once

#include "framework/wnd.h"

// The image setters return the handle that was shown before, so a caller that created that image
// can then destroy it. STM_SETIMAGE needs the image type in wParam to know what kind of handle
// lParam holds.
class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic() = default;
  virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

  HICON SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
  HBITMAP SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
  // Puts a cursor image into the control; the mouse pointer is not changed, unlike with the global
  // function of the same name.
  HCURSOR SetCursor(HCURSOR hCursor) {
    return reinterpret_cast<HCURSOR>(SendMessage(STM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(hCursor)));
  }
  HENHMETAFILE SetEnhMetaFile(HENHMETAFILE hMetaFile) {
    return reinterpret_cast<HENHMETAFILE>(
        SendMessage(STM_SETIMAGE, IMAGE_ENHMETAFILE, reinterpret_cast<LPARAM>(hMetaFile)));
  }

  // Draws an SS_OWNERDRAW static; the default draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // The return value tells whether the message was handled. It is TRUE for a drawn item even when
  // DrawItem is the empty default.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton() = default;
  virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  // Changes the pushed look alone; no click is reported to the parent, in contrast to Click.
  void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  // Takes BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE. Checking a radio button this way does
  // not uncheck the others of its group.
  void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
  // The low word holds the button's own style bits and the high word the general window styles. A
  // visible child check box with a tab stop has 0x50010003, which gives 3, BS_AUTOCHECKBOX.
  UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle & 0xFFFF, bRedraw); }
  HICON SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
  }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
  HBITMAP SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
  HCURSOR SetCursor(HCURSOR hCursor) {
    return reinterpret_cast<HCURSOR>(SendMessage(BM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(hCursor)));
  }
  // Presses the button as a click would (BN_CLICKED reaches the parent).
  void Click() { SendMessage(BM_CLICK); }

  // Draws a BS_OWNERDRAW button; the default draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // Both the class's message map and an overridden DrawItem are served from here, so an override
  // of this method must call it to keep owner drawing.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

 protected:
  // Ctrl+A selects the whole text, as the system's edit control does from Windows Vista on; an
  // older one (and Wine's) moves the caret or beeps instead.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 public:

  BOOL CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
  BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
  void GetRect(LPRECT lpRect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
  // Start is in the low word and end in the high word, so this form suits positions up to 65535;
  // the overload with two references has no such limit.
  DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
  // The end is the position after the last selected character: three characters selected from
  // position 2 give 2 and 5. Equal values mean that nothing is selected.
  void GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
  }
  // The text of line nIndex (without its line break), whatever its length.
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  // Returns an empty string both for an empty line and for an index past the last line, where
  // LineIndex gives -1.
  CString GetLine(int nIndex) const;
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
  // Turns the soft breaks of word wrapping on or off in the text that is read back from a
  // multiline control; the display stays the same.
  BOOL FmtLines(BOOL bAddEOL) { return static_cast<BOOL>(SendMessage(EM_FMTLINES, bAddEOL)); }
  // Limits what the user can enter. Text already present, or set by the program, is not cut; 0
  // selects the control's own maximum.
  void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
  void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  // Takes a character position; -1 asks for the line with the caret, or the one where the
  // selection begins.
  int LineFromChar(int nIndex = -1) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex))); }
  // Gives the position of a line's first character, or -1 when there is no such line. An argument
  // of -1 means the line with the caret.
  int LineIndex(int nLine = -1) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine))); }
  // EM_LINELENGTH expects a character position within the line, not a line number, so pass a
  // result of LineIndex as GetLine does. With -1 it counts the unselected characters of the lines
  // that the selection touches.
  int LineLength(int nLine = -1) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine))); }
  // The message wants the horizontal amount in wParam and the lines in lParam, the reverse of the
  // parameter order here.
  void LineScroll(int nLines, int nChars = 0) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }
  // With no selection the text is inserted at the caret. The default bCanUndo of FALSE means that
  // Undo cannot take the change back.
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
    SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
  }
  void SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
  TCHAR GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
  void SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
  // Does the same as SetRect but without repainting; both affect multiline controls only.
  void SetRectNP(LPCRECT lpRect) { SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(lpRect)); }
  // Unpacks start from the low word and end from the high word: MAKELONG(2, 5) selects characters
  // 2 to 4. EM_SETSEL does not scroll, hence the second message.
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
    SendMessage(EM_SETSEL, LOWORD(dwSelection), HIWORD(dwSelection));
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
  }
  // Two int arguments choose this overload, as the packed one would need a conversion to DWORD.
  // SetSel(0, -1) thus selects the whole text, and a start of -1 removes the selection.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
  }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
  // Packs left into the low word and right into the high word: 4 and 6 become 0x00060004. The two
  // flags make the control apply both halves.
  void SetMargins(UINT nLeft, UINT nRight) {
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
  }
  DWORD GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }
  CPoint PosFromChar(UINT nChar) const {
    LRESULT r = SendMessage(EM_POSFROMCHAR, nChar);
    // The casts to short keep the sign, since a character scrolled out of view can have negative
    // coordinates: a word of 0xFFF0 becomes -16, not 65520.
    return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
  }
  int CharFromPos(CPoint pt) const {
    return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
  }
  int GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
  BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
  void Clear() { SendMessage(WM_CLEAR); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
};

// The window is itself the scroll bar, so the calls pass SB_CTL rather than SB_HORZ or SB_VERT.
// The leading :: is needed where a method shares its name with the system function, or the method
// would be found instead.
class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  CScrollBar() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
  // Returns the previous position, not the new one.
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
  }
  void ShowScrollBar(BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
  // The flags name the arrows to disable, so the default ESB_ENABLE_BOTH enables both.
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) {
    // The CWnd:: prefix reaches the base method, which this class's method of the same name hides.
    return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw);
  }
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) {
    return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask);
  }
  int GetScrollLimit() { return CWnd::GetScrollLimit(SB_CTL); }
};
