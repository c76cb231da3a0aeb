// A picture built of keyed piece copies (the field's tiles) with other
// drawing between them, drawn without the parts that later pieces cover.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/surface.h"

namespace plat {

struct CompiledPiece;
struct ColumnSpan;

// The pieces are added in drawing order, then Cull decides, for each one,
// which of its rows (and, for wide pieces, which columns) the drawn pixels of
// the pieces after it cover completely; Draw then leaves those out. The
// picture is the same as from drawing every piece in full as long as
// whatever is drawn between the pieces only changes the pixels it reads (a
// sprite, a shadow, a glow): what the later pieces cover is overwritten
// either way.
//
// The pieces of a picture are placed relative to an origin (the view's
// scroll): when the next picture holds the same pieces at the same places
// relative to its origin, shifted by no more than a cell's walk, the culling
// of the last one holds for it too and is not worked out again.
class PieceList {
 public:
  PieceList();
  ~PieceList();
  PieceList(const PieceList&) = delete;
  PieceList& operator=(const PieceList&) = delete;

  // Starts a new picture drawn inside clip, its pieces placed relative to
  // (origin_x, origin_y).
  void Begin(const Rect& clip, int origin_x, int origin_y);
  // A stack of count copies of piece of src as StackCopy draws it: the first
  // at (x, y) of the destination, each next one rise rows higher. It takes
  // count entries, the first of which is returned.
  size_t AddStack(const Surface& src, int x, int y, const Rect& piece, int rise, int count);
  size_t Size() const;
  // After the last AddStack, before the first Draw.
  void Cull();
  // Draws entry i onto dst; src is the surface it was added from, looked up
  // again (a restore may have replaced it). Results as StackCopy's.
  DisplayResult Draw(Surface& dst, const Surface& src, size_t i);
  // A keyed copy of piece of src at the clip's top-left corner, under all the
  // entries: only where none of them draws. After Cull, before the entries.
  DisplayResult DrawUnder(Surface& dst, const Surface& src, const Rect& piece);
  // Ends the picture; the pieces it holds may go from their caches again.
  void End();

  // Culling on (the default) or off for every list: off, every piece is
  // drawn in full, as a straight run of StackCopy calls would (the tests
  // compare the two; it also rules the culling out when a picture looks
  // wrong). Switching it off keeps what the lists worked out.
  static void SetCulling(bool on);

 private:
  struct Entry;
  struct Held {
    std::shared_ptr<PieceCache> cache;
    uint64_t generation;
  };
  bool SameAsCulled() const;
  void CullAll();
  void CullEntry(Entry& e);
  Rect Within(const Surface& dst) const;
  void UnderSpans(const CompiledPiece& cp, int sx, int top);

  Rect clip_{};
  int origin_x_ = 0, origin_y_ = 0;
  bool culled_now_ = false;  // Cull has run for this picture
  std::vector<Entry> entries_;
  std::vector<Held> held_;  // the caches of this picture's pieces, pinned while it lasts
  // What the last culling was worked out for, and its results.
  std::vector<Entry> culled_;
  std::vector<Held> culled_held_;
  Rect culled_clip_{};
  int culled_x_ = 0, culled_y_ = 0;  // its origin
  int cover_words_ = 0;              // per row of cover_
  int cover_rows_ = 0;
  std::vector<uint64_t> cover_;      // drawn by the pieces, a bit per pixel
  std::vector<uint64_t> row_bits_;   // entries' rows left in
  std::vector<ColumnSpan> spans_;    // wide entries' columns left in
  std::vector<uint32_t> span_first_;
  uint64_t cull_serial_ = 0;  // counts the cullings worked out
  // DrawUnder's columns, kept while the culling and the shift are the same.
  uint64_t under_serial_ = 0;
  int under_x_ = 0, under_y_ = 0, under_w_ = 0;
  std::vector<ColumnSpan> under_spans_;
  std::vector<uint32_t> under_first_;
};

}  // namespace plat
