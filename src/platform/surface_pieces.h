// Compiled pieces, shared by the piece copies and the culled piece lists.
// Internal to the platform.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/surface.h"

namespace plat {

struct PieceRun {
  uint16_t begin, end;  // piece columns [begin, end)
  bool keyed;           // holds black pixels between the drawn ones
  bool mono;            // keyed, and every drawn pixel is colour
  uint16_t colour;
  uint32_t at;  // its first pixel in the packed pixels; mono: its first bit in the bits
};

// Which pixels of a piece a copy draws: per row, its runs, and the same as a
// bit mask (bit c of a row's words set where column c is drawn).
struct CompiledPiece {
  int width = 0, height = 0;
  std::vector<uint32_t> first;  // per row: index of its first run; height + 1 entries
  std::vector<PieceRun> runs;
  std::vector<uint16_t> pixels;  // the runs' pixels
  std::vector<uint8_t> bits;     // mono runs: a bit per pixel, set where drawn
  int mask_words = 0;            // per row
  std::vector<uint64_t> mask;    // height x mask_words
};

// Columns [begin, end) of a piece row.
struct ColumnSpan {
  int16_t begin, end;
};

// The piece's part inside clip drawn at (x, y), by its runs. With row_bits, only
// the rows whose bit is set there; with spans (first: per row, height + 1
// entries), only the columns of each row's spans.
void DrawCompiled(Surface& dst, int x, int y, const CompiledPiece& cp, const Rect& clip,
                  const uint64_t* row_bits = nullptr, const ColumnSpan* spans = nullptr,
                  const uint32_t* span_first = nullptr);

// The compiled pieces of one surface. A pinned cache never lets a piece go
// (so that pointers to them stay good); it then refuses new pieces when full.
class PieceCache {
 public:
  // Null only while pinned and full.
  const CompiledPiece* Get(const Surface& src, const Rect& piece, int rise);
  void Pin(bool on) { pinned_ = on; }
  // Counts the times the cache let its pieces go.
  uint64_t Generation() const { return generation_; }

 private:
  struct Key {
    Rect rect;
    int rise;  // 0: the whole piece; else its part not hidden by a copy this far above
    bool operator==(const Key& o) const {
      return rect.left == o.rect.left && rect.top == o.rect.top && rect.right == o.rect.right &&
             rect.bottom == o.rect.bottom && rise == o.rise;
    }
  };
  struct Slot {
    Key key;
    std::unique_ptr<CompiledPiece> piece;  // null: a free slot
  };
  size_t Find(const Key& key) const;
  std::vector<Slot> slots_;
  size_t count_ = 0;
  bool pinned_ = false;
  uint64_t generation_ = 0;
};

}  // namespace plat
