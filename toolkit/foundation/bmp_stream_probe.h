// Reaches into the memory source and the vector sink: how far a source has read, and the bytes a
// sink has collected, for tests that build or cut streams by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/foundation/bmp_stream.h"

struct BmpMemorySourceProbe {
  static std::size_t Position(const BmpMemorySource& source) { return source.Position(); }
};

struct BmpVectorSinkProbe {
  static std::vector<std::uint8_t>& Bytes(BmpVectorSink& sink) { return sink.bytes; }
};
