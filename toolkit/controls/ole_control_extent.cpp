/*
 * Brings a hosted OLE control in line with its window after a layout. It finds the control through
 * the child's permanent window object, sets its extent and in-place rectangles, then notifies its
 * site. Interfaces obtained on the way are released before returning.
 */
#include "toolkit/controls/ole_control_extent.h"

#include <ole2.h>

#include "framework/afxwin.h"
#include "toolkit/controls/window_anchors.h"

namespace extwa {

namespace {

// An interface of the object, or null; the caller releases it.
template <class Interface>
Interface* Query(IUnknown* object, REFIID iid) {
  void* result = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(iid, &result))) return nullptr;
  return static_cast<Interface*>(result);
}

template <class Interface>
void Release(Interface*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

}  // namespace

void TellOleControlExtent(HWND parent, HWND child) {
  CWnd* window = CWnd::FromHandlePermanent(child);
  if (window == nullptr) return;
  IUnknown* control = window->GetControlUnknown();
  auto* object = Query<IOleObject>(control, IID_IOleObject);
  auto* inPlace = Query<IOleInPlaceObject>(control, IID_IOleInPlaceObject);
  // Both interfaces are required before either is used, so a control lacking one is not half
  // updated.
  if (object != nullptr && inPlace != nullptr) {
    RECT rc = ChildRectInParent(parent, child);
    SIZEL extent{rc.right - rc.left, rc.bottom - rc.top};
    {
      // Converts pixels to hundredths of a millimetre in place: at 96 dpi, 96 pixels become 2540.
      CClientDC dc(window);
      dc.DPtoHIMETRIC(&extent);
    }
    object->SetExtent(DVASPECT_CONTENT, &extent);
    RECT clip{};
    ::GetClientRect(parent, &clip);
    inPlace->SetObjectRects(&rc, &clip);
    IOleClientSite* site = nullptr;
    // GetClientSite hands back a counted reference, hence the Release below.
    if (SUCCEEDED(object->GetClientSite(&site)) && site != nullptr) {
      auto* inPlaceSite = Query<IOleInPlaceSite>(site, IID_IOleInPlaceSite);
      if (inPlaceSite != nullptr) inPlaceSite->OnPosRectChange(&rc);
      Release(inPlaceSite);
      Release(site);
    }
  }
  Release(inPlace);
  Release(object);
}

}  // namespace extwa
