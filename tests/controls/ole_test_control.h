// A small in-process OLE control of the tests' own: a child window whose control object answers
// IOleObject, IOleInPlaceObject and IOleInPlaceActiveObject and records what it is told, with a
// client site that answers IOleInPlaceSite. Reference counts are kept so a test can see that
// every interface handed out was released again.
#pragma once

#include <ole2.h>

#include <vector>

#include "framework/afxwin.h"

namespace oletest {

// A client site that accepts notifications, refuses most requests for services and records
// position changes. It never deletes itself: the count starts at 0 and only measures references,
// so the test owns the object and must keep it alive while anyone holds a pointer.
class Site : public IOleClientSite, public IOleInPlaceSite {
 public:
  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    // Both bases derive from IUnknown, so a direct cast would be ambiguous. IUnknown is answered
    // through IOleClientSite every time, which keeps the object's COM identity a single pointer.
    // IOleWindow is reached through the in-place interface that inherits it.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleInPlaceSite || iid == IID_IOleWindow) *out = static_cast<IOleInPlaceSite*>(this);
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs); }
  // Reaching 0 destroys nothing. A count back at its earlier value means that each AddRef since
  // then was matched.
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--refs); }
  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleWindow
  STDMETHODIMP GetWindow(HWND* window) override {
    *window = nullptr;
    // The site has no window to offer, so callers get a null handle together with the failure.
    return E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, LPRECT, LPRECT,
                                LPOLEINPLACEFRAMEINFO) override {
    // The output pointers and rectangles are left untouched, so a caller may not read them after
    // this result.
    return E_NOTIMPL;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return S_OK; }
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(LPCRECT rect) override {
    // The rectangle is copied, so the record stays valid after the caller's own has gone. The
    // pointer must not be null.
    positions.push_back(*rect);
    return S_OK;
  }

  long refs = 0;
  std::vector<RECT> positions;
};

// The control object as a recorder: calls that carry sizes, rectangles or messages append copies
// to the vectors below, in call order, for a test to compare. Like Site, it counts references
// without ever freeing itself.
class Control : public IOleObject, public IOleInPlaceObject, public IOleInPlaceActiveObject {
 public:
  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    // One object serves three interfaces, each with its own base pointer, so the cast must match
    // the interface asked for. IUnknown always comes back as the IOleObject base.
    if (iid == IID_IUnknown || iid == IID_IOleObject) *out = static_cast<IOleObject*>(this);
    else if (iid == IID_IOleInPlaceObject) *out = static_cast<IOleInPlaceObject*>(this);
    else if (iid == IID_IOleInPlaceActiveObject) *out = static_cast<IOleInPlaceActiveObject*>(this);
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs); }
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--refs); }
  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* s) override {
    // The site is stored without AddRef, so the site's count shows only references taken by
    // others, and the site must outlive its use here. Passing null clears it.
    site = s;
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite** out) override {
    *out = site;
    if (site == nullptr) return E_FAIL;
    // The caller receives its own reference and must release it; a leak shows up in the site's
    // count.
    site->AddRef();
    return S_OK;
  }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD) override { return S_OK; }
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  // Verbs are refused, so the control cannot be activated by this route.
  STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return E_NOTIMPL; }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override {
    // Aspect and size are pushed together, so entry i of aspects belongs to entry i of extents.
    aspects.push_back(aspect);
    extents.push_back(*size);
    return S_OK;
  }
  STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
    *status = 0;
    return S_OK;
  }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
  // IOleWindow (shared by both in-place interfaces)
  STDMETHODIMP GetWindow(HWND* window) override {
    *window = nullptr;
    return E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // IOleInPlaceObject
  STDMETHODIMP InPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override {
    // Position and clip are dereferenced unchecked, so both must be given. The two vectors grow in
    // step, and equal indexes describe the same call.
    objectRects.push_back(*position);
    clips.push_back(*clip);
    return S_OK;
  }
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
  // IOleInPlaceActiveObject
  STDMETHODIMP TranslateAccelerator(LPMSG msg) override {
    // The message is recorded whether or not it is then claimed, so a test can see that it was
    // offered.
    accelerators.push_back(*msg);
    // S_OK tells the caller that the control used the key; S_FALSE tells it to carry on with
    // normal handling.
    return translates ? S_OK : S_FALSE;
  }
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

  long refs = 0;
  IOleClientSite* site = nullptr;
  // Set by a test before sending keys to choose the answer of TranslateAccelerator; by default
  // keys are seen but not consumed.
  bool translates = false;
  std::vector<DWORD> aspects;
  std::vector<SIZEL> extents;
  std::vector<RECT> objectRects, clips;
  std::vector<MSG> accelerators;
};

// The window that hosts the control: a plain child that can take the focus.
class HostWnd : public CWnd {
 public:
  bool Make(CWnd& parent, const RECT& rect, UINT id) {
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, &parent, id) != FALSE;
  }
  // No reference is added, so the caller must not release this pointer unless it first takes one.
  // It is the same pointer that QueryInterface gives for IUnknown.
  IUnknown* GetControlUnknown() override { return static_cast<IOleObject*>(&control); }
  BOOL PreTranslateMessage(MSG* msg) override {
    // Messages are noted and then passed on: returning FALSE lets the pump translate and dispatch
    // them as usual.
    preTranslated.push_back(*msg);
    return FALSE;
  }
  // The control is a member, so it dies with the host object; interface pointers to it must be
  // released before then.
  Control control;
  std::vector<MSG> preTranslated;
};

}  // namespace oletest
