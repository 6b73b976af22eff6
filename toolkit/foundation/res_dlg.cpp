/*
 * Makes modal and modeless dialogs from templates that are checked and copied before the system
 * reads them. Create, CreateIndirect and DoModal obtain a template and note its size in
 * m_templateSize; CreateDialogFromTemplate then has PatchDialogTemplate produce a private copy,
 * adjusts that copy's font and layout direction, and hands it to the base class. The size and the
 * modal flags describe one creation or one modal run and are reset when it is over. The
 * dialog-init name or pointer must be in place before the window is made, because OnInitDialog
 * reads it.
 */
#include "toolkit/foundation/res_dlg.h"

#include <cwchar>
#include <limits>
#include <string>

#include "framework/modal_loop.h"
#include "toolkit/foundation/res_dlg_probe.h"
#include "toolkit/foundation/resource_formats.h"
#include "toolkit/foundation/resource_manager.h"

IMPLEMENT_DYNCREATE(CExtResDlg, CDialog)

BEGIN_MESSAGE_MAP(CExtResDlg, CDialog)
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

namespace {

// Passed as the resource type, an ordinal rather than a string, when the dialog-init data is
// looked up.
const LPCWSTR kDlgInitType = MAKEINTRESOURCEW(240);
// These two are ordinals of dialog resources inside COMCTL32.DLL, not in the toolkit's own
// modules.
constexpr WORD kPropSheetDialog = 1006;
constexpr WORD kWizardDialog = 1020;

// The process-wide property-sheet font: size 0 not read yet, -1 not available.
struct FAKE_PROPPAGEFONTINFO {
  std::wstring face;
  int pointSize = 0;
};
// A function-local static, so the cache is built on the first call and does not depend on the
// start-up order of other globals.
FAKE_PROPPAGEFONTINFO& PropPageFont() {
  static FAKE_PROPPAGEFONTINFO info;
  return info;
}

// wchar_t and char16_t are both 16 bits wide on Windows, so copying unit by unit in either
// direction loses nothing, surrogate pairs included.
std::u16string ToU16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }
std::wstring ToWide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

// Half the maximum leaves headroom, so that the parser can round a position up to a multiple of
// four without wrapping round to zero.
std::size_t KnownOrUnbounded(std::size_t size) {
  // A template handed over by pointer has no known size: it is read as the system would.
  return size != 0 ? size : std::numeric_limits<std::size_t>::max() / 2;
}

// Keeps a resource name beyond the caller's string. Null and integer ids are stored as they are,
// since there are no characters to copy; a real string is copied and the slot points into that
// copy. The slot is therefore valid only while storage is left unchanged, and the two must be set
// together.
void StoreName(LPCTSTR name, CString& storage, LPCTSTR& slot) {
  if (name == nullptr || IS_INTRESOURCE(name)) {
    slot = name;
    return;
  }
  storage = name;
  slot = storage;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The property-sheet font

bool CExtResPP::stat_GetPropSheetFont(CString& face, WORD& pointSize, bool wizard) {
  FAKE_PROPPAGEFONTINFO& info = PropPageFont();
  if (info.pointSize == 0) {
    // Marked as not available before the attempt, so that any failure below is remembered and
    // later calls do not search the library again.
    info.pointSize = -1;
    // GetModuleHandleW does not load the library or add a reference: if the process has not loaded
    // it, comctl is null and the font counts as not available.
    HMODULE comctl = ::GetModuleHandleW(L"COMCTL32.DLL");
    const WORD language = g_ResourceManagerHolder->GetResourceLanguage();
    HRSRC res = comctl ? ::FindResourceExW(comctl, RT_DIALOG, MAKEINTRESOURCEW(wizard ? kWizardDialog : kPropSheetDialog),
                                           language)
                       : nullptr;
    HGLOBAL handle = res ? ::LoadResource(comctl, res) : nullptr;
    const auto* data = handle ? static_cast<const std::uint8_t*>(::LockResource(handle)) : nullptr;
    extres::DialogTemplateInfo tmpl;
    if (data && extres::ParseDialogTemplate(data, ::SizeofResource(comctl, res), &tmpl) && tmpl.hasFont) {
      info.face = ToWide(tmpl.faceName);
      info.pointSize = tmpl.pointSize;
    }
  }
  // On failure the outputs are still written, with the -1 turned into 65535 by the cast, so
  // callers must go by the return value.
  face = info.face.c_str();
  pointSize = static_cast<WORD>(info.pointSize);
  return info.pointSize != -1;
}

void resdlgprobe::SetPropSheetFont(LPCWSTR face, int pointSize) {
  FAKE_PROPPAGEFONTINFO& info = PropPageFont();
  // A null face is stored as an empty string, because a std::wstring cannot be assigned from a
  // null pointer.
  info.face = face ? face : L"";
  info.pointSize = pointSize;
}

bool CExtResDlg::SubstitutePropertySheetFont(const BYTE* data, std::size_t size, std::vector<BYTE>& out) {
  out.clear();
  extres::DialogTemplateInfo tmpl;
  if (!extres::ParseDialogTemplate(data, KnownOrUnbounded(size), &tmpl)) return false;
  CString face;
  WORD pointSize = 0;
  // A template without a font record has nothing to replace, and it does not cause the system font
  // to be read either.
  if (tmpl.hasFont && CExtResPP::stat_GetPropSheetFont(face, pointSize, false)) {
    const std::wstring current = ToWide(tmpl.faceName);
    const bool classicShellFace =
        _wcsicmp(current.c_str(), L"MS Sans Serif") == 0 || _wcsicmp(current.c_str(), L"MS Shell Dlg") == 0;
    // Only the face may change: the sizes must already agree. With a property-sheet font of 8
    // points, an 8-point MS Shell Dlg template gets the new face, while a 9-point one is copied as
    // it is. A face that already matches, whatever its case, also skips the rebuild.
    if (classicShellFace && tmpl.pointSize == pointSize && _wcsicmp(current.c_str(), face) != 0) {
      out = extres::ReplaceDialogFont(data, tmpl, ToU16(std::wstring(face)), pointSize);
      return !out.empty();
    }
  }
  // The length comes from the parse, not from the size argument, which may be 0 for a template
  // given by pointer.
  out.assign(data, data + tmpl.size);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Construction and the bridge

CExtResDlg::CExtResDlg() { RegisterBridge(true); }

CExtResDlg::CExtResDlg(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) { RegisterBridge(true); }

CExtResDlg::CExtResDlg(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog(lpszTemplateName, pParentWnd) {
  RegisterBridge(true);
}

CExtResDlg::~CExtResDlg() {
  // The bridge goes first, so that the holder is told to drop this object before its window is
  // taken down.
  UnregisterBridge();
  // The window is destroyed here only if the permanent handle map still ties it to this very
  // object. In a destructor virtual calls reach this class's versions, no longer those of a
  // derived class.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

void CExtResDlg::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }

void CExtResDlg::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }

CExtPaintManager* CExtResDlg::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

void CExtResDlg::HandleManagerReplaced(CExtPaintManager* newManager) {
  CExtPmBridge::HandleManagerReplaced(newManager);
  // A notice about a manager that is not the holder's current one causes no redraw.
  if (newManager != BridgedManager()) return;
  if (m_hWnd == nullptr || ::GetParent(m_hWnd) == nullptr || (GetStyle() & WS_POPUP) == 0) return;
  // The zero position and size are ignored because of the flags; SWP_FRAMECHANGED is what makes
  // the system work out the frame again under the new theme.
  SetWindowPos(nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CExtResDlg::OnActivate(UINT, CWnd*, BOOL) {
  // Taken here: the default dialog handling does not see the activation.
}

// ---------------------------------------------------------------------------------------------
// Templates

void CExtResDlg::SetDlgInitTemplate(LPCTSTR name) { StoreName(name, m_strDlgInitTemplate, m_pszDlgInitTemplate); }

// Module and size are cleared first and filled only on success, so a caller never sees them set
// beside a null result. The returned pointer lies in the module's resource memory: it is not freed
// by the caller and is valid while that module stays loaded.
LPCDLGTEMPLATE CExtResDlg::FindTemplate(LPCTSTR name, HINSTANCE* module, std::size_t* size) {
  *module = nullptr;
  *size = 0;
  if (name == nullptr) return nullptr;
  HRSRC res = nullptr;
  HINSTANCE found = g_ResourceManagerHolder->FindResourceModule(RT_DIALOG, name, nullptr, &res);
  if (found == nullptr || res == nullptr) return nullptr;
  HGLOBAL handle = ::LoadResource(found, res);
  const auto* data = handle ? static_cast<const BYTE*>(::LockResource(handle)) : nullptr;
  const DWORD length = ::SizeofResource(found, res);
  // A damaged template is refused here, before the system reads it.
  if (data == nullptr || !extres::ParseDialogTemplate(data, length, nullptr)) {
    TRACE(L"CExtResDlg: dialog template missing or damaged\n");
    return nullptr;
  }
  *module = found;
  *size = length;
  return reinterpret_cast<LPCDLGTEMPLATE>(data);
}

// Asks the resource manager first and the paint manager only if that gave nothing. The answer has
// three forms: the same handle means use the template as it is, another handle means a
// replacement, and null leads to the font substitution. In each case the result is a copy in
// patched, so the source is never written to.
bool CExtResDlg::PatchDialogTemplate(LPCDLGTEMPLATE lpTemplate, std::size_t size, std::vector<BYTE>& patched) {
  patched.clear();
  if (lpTemplate == nullptr) return false;
  // The pointer travels in the form of a handle, which lets an unchanged answer be recognised by
  // comparing the two values.
  auto given = reinterpret_cast<HGLOBAL>(const_cast<DLGTEMPLATE*>(lpTemplate));
  HGLOBAL replacement = g_ResourceManagerHolder->QueryDialogTemplate(given, this, 0, 0);
  if (replacement == nullptr) {
    if (CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager())
      replacement = manager->ProvideDialogTemplate(given, this, 0, 0);
  }
  if (replacement == given) {
    // The given template answered as it is: it is used unchanged, with no font step.
    const auto* data = reinterpret_cast<const BYTE*>(lpTemplate);
    extres::DialogTemplateInfo info;
    if (!extres::ParseDialogTemplate(data, KnownOrUnbounded(size), &info)) return false;
    patched.assign(data, data + info.size);
    return true;
  }
  if (replacement != nullptr) {
    // A replacement is global memory that the dialog takes over.
    const auto* data = static_cast<const BYTE*>(::GlobalLock(replacement));
    // GlobalSize may report more than was asked for when the block was allocated, so it serves
    // only as the reading limit; info.size decides how much is copied.
    const std::size_t length = ::GlobalSize(replacement);
    extres::DialogTemplateInfo info;
    const bool sound = data != nullptr && extres::ParseDialogTemplate(data, length, &info);
    if (sound) patched.assign(data, data + info.size);
    // The copy is complete by now, so the block can be unlocked and freed whether or not it was
    // sound.
    if (data != nullptr) ::GlobalUnlock(replacement);
    ::GlobalFree(replacement);
    // A damaged replacement fails the creation; there is no return to the original template.
    return sound;
  }
  return SubstitutePropertySheetFont(reinterpret_cast<const BYTE*>(lpTemplate), size, patched);
}

HWND CExtResDlg::CreateDialogFromTemplate(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent, HINSTANCE hInst) {
  std::vector<BYTE> work;
  if (!PatchDialogTemplate(lpDialogTemplate, m_templateSize, work)) return nullptr;
  extres::DialogTemplateInfo info;
  // Parsed afresh because the patched copy may come from another template or have a longer face
  // name, and the edits below depend on its exact offsets.
  if (!extres::ParseDialogTemplate(work.data(), work.size(), &info)) return nullptr;

  // On double-byte systems the classic faces cannot show the characters: the system font does.
  if (info.hasFont && ::GetSystemMetrics(SM_DBCSENABLED)) {
    const std::wstring face = ToWide(info.faceName);
    if (_wcsicmp(face.c_str(), L"MS Shell Dlg") == 0 || _wcsicmp(face.c_str(), L"MS Sans Serif") == 0 ||
        _wcsicmp(face.c_str(), L"Helv") == 0) {
      LOGFONTW lf{};
      ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
      WORD size = info.pointSize;
      // An 8-point template takes its size from the system font's height; other sizes are kept. A
      // height of -16 at 96 dots per inch gives 16 * 72 / 96 = 12 points. The sign is dropped
      // because a negative lfHeight is a character height.
      if (size == 8) {
        HDC screen = ::GetDC(nullptr);
        const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ::ReleaseDC(nullptr, screen);
        size = static_cast<WORD>(::MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, dpi));
      }
      work = extres::ReplaceDialogFont(work.data(), info, ToU16(lf.lfFaceName), size);
      // The new face name can move everything after it, so the old offsets no longer fit. An empty
      // result from the replacement is caught here as well.
      if (!extres::ParseDialogTemplate(work.data(), work.size(), &info)) return nullptr;
    }
  }
  if (WantsRightToLeftLayout() && g_ResourceManagerHolder->IsRightToLeft())
    extres::AddDialogExStyle(work.data(), info, WS_EX_LAYOUTRTL);

  // A template given without a module falls back to the current resource module, then to the
  // program itself.
  HINSTANCE module = hInst;
  if (module == nullptr) module = AfxGetResourceHandle();
  if (module == nullptr) module = AfxGetInstanceHandle();
  return CDialog::CreateDialogFromTemplate(reinterpret_cast<LPCDLGTEMPLATE>(work.data()), hWndParent, module);
}

BOOL CExtResDlg::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  StoreName(lpszTemplateName, m_strTemplateName, m_lpszTemplateName);
  // The help id is taken from a numeric template name only if none was set before. A string name
  // gives no number to use.
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
  // Must come before the creation, since OnInitDialog looks the data up by this name while the
  // window is being made.
  SetDlgInitTemplate(m_lpszTemplateName);
  HINSTANCE module = nullptr;
  std::size_t size = 0;
  LPCDLGTEMPLATE lpTemplate = FindTemplate(m_lpszTemplateName, &module, &size);
  if (lpTemplate == nullptr) return FALSE;
  return CreateModeless(lpTemplate, pParentWnd, module, size);
}

BOOL CExtResDlg::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  if (lpDialogTemplate == nullptr) return FALSE;
  m_lpDialogInit = lpDialogInit;
  // The size of a caller's template is unknown, which the 0 passes on.
  return CreateModeless(lpDialogTemplate, pParentWnd, AfxGetResourceHandle(), 0);
}

BOOL CExtResDlg::CreateModeless(LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd, HINSTANCE module, std::size_t size) {
  // One object holds one window, so a second creation is refused and the existing window is left
  // alone.
  if (m_hWnd != nullptr) return FALSE;
  // Without a parent the dialog belongs to the thread's main window, a child template included.
  if (pParentWnd == nullptr) {
    CWnd* main = AfxGetMainWnd();
    // If this dialog is itself the main window it cannot be its own parent, so the parent stays
    // null.
    if (main != this) pParentWnd = main;
  }
  m_templateSize = size;
  // Marked as in a modal state while it is made: a dialog that ends itself during its creation
  // (EndDialog in OnInitDialog) clears the mark, and its window goes again instead of staying
  // hidden. The mark is taken off afterwards, so that a later EndDialog hides the dialog.
  m_nModalResult = -1;
  m_nDlgFlags = kContinueModal;
  bool thrown = false;
  try {
    CreateDlgIndirect(lpTemplate, pParentWnd, module);
  } catch (CException* e) {
    e->Delete();
    thrown = true;
  }
  // A dialog that ended itself during its creation was made: it reports success without a window.
  const bool ended = !ContinueModal();
  // The ended state was read before this point because the flags are cleared next.
  if (m_hWnd != nullptr && ended) DestroyWindow();
  m_nDlgFlags = 0;
  m_templateSize = 0;
  return !thrown && (m_hWnd != nullptr || ended);
}

BOOL CExtResDlg::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd); }

INT_PTR CExtResDlg::RememberTemplateAndDoModal() {
  // DoModal does not set the dialog-init name itself; called directly, it keeps whatever name was
  // set earlier.
  SetDlgInitTemplate(m_lpszTemplateName);
  return DoModal();
}

INT_PTR CExtResDlg::DoModal() {
  if (m_hWnd != nullptr) return -1;
  // A template name is looked up first; a template given by handle or pointer serves only
  // without one.
  HINSTANCE module = nullptr;
  std::size_t size = 0;
  LPCDLGTEMPLATE lpTemplate = nullptr;
  if (m_lpszTemplateName != nullptr) {
    lpTemplate = FindTemplate(m_lpszTemplateName, &module, &size);
  } else {
    // This path leaves size at 0, so the template is later read without a known limit.
    lpTemplate = LoadTemplate(&module);
  }
  if (lpTemplate == nullptr) return -1;

  HWND hWndParent = PreModal();
  // A parent that was already disabled, perhaps by another modal dialog, is not enabled again at
  // the end.
  const bool enableParent = hWndParent != nullptr && ::IsWindowEnabled(hWndParent);
  if (enableParent) ::EnableWindow(hWndParent, FALSE);
  m_nModalResult = -1;
  m_nDlgFlags = kContinueModal;
  m_templateSize = size;
  try {
    // A dialog that ends itself during its creation has cleared the mark, so the loop is skipped
    // and its result is kept.
    if (CreateDialogFromTemplate(lpTemplate, hWndParent, module) != nullptr && ContinueModal()) {
      // The dialog shows once the loop first waits, also with DS_NOIDLEMSG: a dialog left hidden
      // would hold its disabled owner with nothing on the screen to close.
      const DWORD noIdle = (GetStyle() & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0;
      RunModalLoop(MLF_SHOWONIDLE | noIdle);
    }
  } catch (CException* e) {
    e->Delete();
    // Overrides a result that may have been set before the exception, so the caller sees the
    // failure.
    m_nModalResult = -1;
  }
  m_nDlgFlags = 0;
  m_templateSize = 0;

  // Read before hiding, because hiding the window can change which one is active. The parent is
  // then enabled and activated before the dialog is destroyed; otherwise the system might pass
  // activation to some other window.
  const bool wasActive = m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd;
  if (m_hWnd != nullptr)
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (enableParent) ::EnableWindow(hWndParent, TRUE);
  if (hWndParent != nullptr && wasActive) ::SetActiveWindow(hWndParent);
  if (m_hWnd != nullptr) DestroyWindow();
  PostModal();
  return m_nModalResult;
}

// ---------------------------------------------------------------------------------------------
// Initialisation

BOOL CExtResDlg::ExecuteDlgInitFromResource(LPCTSTR lpszResourceName) {
  HRSRC res = nullptr;
  HINSTANCE module =
      lpszResourceName ? g_ResourceManagerHolder->FindResourceModule(kDlgInitType, lpszResourceName, nullptr, &res)
                       : nullptr;
  if (module == nullptr || res == nullptr) {
    // Having no init data counts as success, and the controls still receive their initial update.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
  }
  HGLOBAL handle = ::LoadResource(module, res);
  const void* data = handle ? ::LockResource(handle) : nullptr;
  if (data == nullptr) return FALSE;
  // Bounded by the resource's size: records that run past it fail the step.
  return ExecuteDlgInitData(data, ::SizeofResource(module, res));
}

BOOL CExtResDlg::OnInitDialog() {
  // A template name wins over a data pointer, and the pointer is dropped so that only one source
  // is used.
  if (m_pszDlgInitTemplate != nullptr) {
    m_lpDialogInit = nullptr;
    ExecuteDlgInitFromResource(m_pszDlgInitTemplate);
  } else if (m_lpDialogInit != nullptr) {
    ExecuteDlgInitData(m_lpDialogInit);
  }
  void* savedInit = m_lpDialogInit;
  LPCTSTR savedName = m_lpszTemplateName;
  // Both sources are hidden from the base class during its own initialisation, which would
  // otherwise run dialog-init data a second time. They are put back on return and also when an
  // exception passes through.
  m_lpDialogInit = nullptr;
  m_lpszTemplateName = nullptr;
  BOOL result = FALSE;
  try {
    result = CDialog::OnInitDialog();
  } catch (...) {
    m_lpDialogInit = savedInit;
    m_lpszTemplateName = savedName;
    throw;
  }
  m_lpDialogInit = savedInit;
  m_lpszTemplateName = savedName;
  return result;
}
