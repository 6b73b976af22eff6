// "Handrange Explorer" (template 214): selects a range text in the application's hand base and
// lists its classes or its hands as one page, with the description of each range item and the
// counts. Display options, the item limit, the sort order and the window rectangle persist in
// the settings section "HandRangeExplorer". The opener sets m_rangeText and calls DoModal;
// nothing comes back, but the shared hand base keeps this range selected afterwards.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/dropdown_boxes.h"
#include "controls/ownerdrawn_labels.h"
#include "controls/progress_dialog.h"
#include "core/range_settings.h"
#include "framework/afxwin.h"
#include "framework/eventsink.h"
#include "framework/webbrowser.h"

class CHandrangeExplorerDialog : public CDialog {
 public:
  explicit CHandrangeExplorerDialog(CWnd* pParent = nullptr);
  ~CHandrangeExplorerDialog() override;

  CString m_rangeText;

 private:
  CWebBrowser2 m_browser;
  CSpezialComboBox m_limitBox;
  COwnerdrawedStatic m_descriptionLabel;
  COwnerdrawedStatic m_summaryLabel;
  int m_documentLoaded = 0;
  int m_displayMode = kModeClasses;
  int m_itemLimit = 100;  // -1: all
  int m_selectedClassCount = 0;
  int m_selectedHandCount = 0;
  CSpezialComboBox m_sortBox;
  int m_sortIndex = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
  afx_msg void OnDestroy();
  afx_msg void OnDisplayModeChanged();
  afx_msg void OnDisplayOptionChanged();
  afx_msg void OnItemLimitChanged();
  afx_msg void OnSortOrderChanged();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  void OnDocumentComplete(LPDISPATCH pDisp, VARIANT* url);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

 private:
  friend struct HandrangeExplorerDialogProbe;  // handrange_explorer_dialog_probe.h

  static constexpr int kMinWidth = 560, kMinHeight = 350;
  static constexpr int kModeClasses = 0, kModeHands = 1;

  // Records the controls' anchoring to the client edges (record) or applies it.
  void LayoutControls(bool record);
  // Selects the range again and writes its listing into the browser.
  void RebuildPage();
  void EnableOptions();
  // Paints the new page now and hands it to the screen, then closes the listing's progress; a
  // window not shown yet keeps it until its first show.
  void ShowBuiltPage();
  // Puts a page that says so in place of one whose making or painting was stopped.
  void ShowStoppedPage();

  // The progress of the explorer's long listings: the "Creating items ..." dialog over the
  // parent, with Stop; the owner is disabled while it shows.
  class ExplorerListingProgress : public ListingProgress {
   public:
    explicit ExplorerListingProgress(CWnd* parent);
    ~ExplorerListingProgress() override;
    void Begin(int limit) override;
    bool Update(int position, const std::wstring& text) override;
    // Closes the dialog, or with HoldAfterListing leaves it up saying that the page is being made.
    void End() override;
    // The page of a long listing takes longer to make than the listing: the dialog stays up
    // through it, until Close.
    void HoldAfterListing() { m_hold = true; }
    // Whether Stop ended the listing early.
    bool ListingStopped() const { return m_listingStopped; }
    // Asked now and then while the page is made: keeps the held dialog answering (its Stop,
    // Escape and close box) and the pointer busy over the program's other windows; false once
    // the user asked to stop, and from then on.
    bool KeepMaking();
    // True once after KeepMaking said to stop.
    bool TakeMakingStop();

   private:
    void Close();

    CWnd* m_parent;
    CProgressDialog* m_dialog = nullptr;
    std::wstring m_shownText;
    bool m_hold = false;
    bool m_listingStopped = false;
    bool m_makingStopped = false;
    bool m_stopTaken = false;
    ULONGLONG m_lastPump = 0;
    std::optional<CWaitCursor> m_busy;  // from the listing's end until Close
  };

  // The progress of the page being made, from its listing until the page is on the screen.
  std::unique_ptr<ExplorerListingProgress> m_pageProgress;

  bool m_layoutRecorded = false;
  // Close: size and distances to the client's right and bottom edges.
  CSize m_closeSize;
  int m_closeRight = 0, m_closeBottom = 0;
  // Groups and labels: left, top, height, distance to the right edge.
  struct Anchored {
    UINT id;
    int left, top, height, right;
  };
  Anchored m_stretched[4] = {};
  // The browser: left, distance below the options group, distances to the right and bottom.
  int m_browserLeft = 0, m_browserGap = 0, m_browserRight = 0, m_browserBottom = 0;
};
