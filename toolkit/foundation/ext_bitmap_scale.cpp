// Scaling the bitmap by separable resampling (bmp_resample.h).
#include "toolkit/foundation/ext_bitmap.h"

CExtBitmap::Filter::Filter(int kind, const double* parameters, int count) : m_kind(kind) {
  ResetWidth();
  dibkernel::InitialParams(kind, parameters, count, m_params);
}

double CExtBitmap::Filter::Evaluate(double x) const { return dibkernel::Evaluate(m_kind, m_width, m_params, x); }

void CExtBitmap::Filter::ResetWidth() { m_width = dibkernel::DefaultWidth(m_kind); }

bool CExtBitmap::Filter::IsWidthAdjustable() const { return dibkernel::IsWidthAdjustable(m_kind); }

double CExtBitmap::Filter::GetParam(int index) const {
  return index >= 0 && index < kParamCount ? m_params[index] : 0.0;
}

int CExtBitmap::Filter::SetParam(int index, double value) {
  if (index >= 0 && index < kParamCount) m_params[index] = value;
  return index;
}

const wchar_t* CExtBitmap::Filter::GetName() const { return dibkernel::Name(m_kind); }

bool CExtBitmap::Scale(int cx, int cy) {
  Filter box(Filter::Box);
  return Scale(cx, cy, &box);
}

bool CExtBitmap::Scale(int cx, int cy, Filter* filter) {
  if (!m_pDib || cx < 1 || cy < 1 || m_pDib->Depth() < 16) return false;
  if (m_pDib->Width() == cx && m_pDib->Height() == cy) return true;
  Filter box(Filter::Box);
  if (!filter) filter = &box;
  // Weights apply to straight colours; the result is straight too.
  Unpremultiply();
  // The passes ask the kernel itself, so a Filter a caller derived evaluates as it says.
  ResampleKernel kernel;
  kernel.width = filter->GetWidth();
  kernel.evaluate = [filter](double x) { return filter->Evaluate(x); };
  DibPtr block = ResampleDib(*m_pDib, cx, cy, kernel, true);
  if (!block) return false;
  SetDib(std::move(block));
  OnContentChanged();
  return true;
}
