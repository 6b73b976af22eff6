// Writing into a document the caller already holds, for checks with a document of their own
// that records what it is sent.
#pragma once

#include "app/browser_document.h"

namespace browserprobe {

// As WriteHtmlToBrowser and WriteBytesHtmlToBrowser, into the given document.
void WriteHtmlToDocument(IDispatch* document, const CString& html);
void WriteBytesHtmlToDocument(IDispatch* document, int count, const BYTE* bytes);

}  // namespace browserprobe
