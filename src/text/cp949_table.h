// Generated Unicode -> CP949 table of all KS X 1001 characters (tools/johabgen).
#pragma once
#include <cstddef>
#include <cstdint>

namespace ost {

struct Cp949Entry {
  uint16_t Unicode;
  uint16_t Code;  // lead << 8 | trail
};
extern const size_t kCp949Count;
extern const Cp949Entry kCp949Table[];

}  // namespace ost
