// Keyed copies of pieces: rectangles of a surface that are copied again and
// again (the tiles of the field's sheets, its backdrop and night pictures).
// The first copy of a piece compiles, per row, the runs of pixels it draws,
// with the runs' pixels packed one after the other; all of it is kept with the
// source until its pixels may change, so later copies neither look at the
// black pixels nor search for where a row starts, and read the piece from one
// small block instead of from rows spread over a large sheet. A long keyed run
// of one colour (the night's dithered veil) keeps a bit per pixel instead of
// its pixels.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/surface.h"
#include "surface_rows.h"

namespace plat {

namespace {

// Black gaps narrower than this join their neighbours into one keyed run:
// a few black pixels cost a keyed copy less than a run of its own.
constexpr int kRunGap = 4;
// Pieces kept per surface; past this the cache starts again.
constexpr size_t kMaxPieces = 1024;
constexpr size_t kSlots = 2 * kMaxPieces;  // of the open-addressed table, a power of two

// Keyed runs of one colour at least this long keep bits instead of pixels.
constexpr int kMinMonoRun = 32;

struct PieceRun {
  uint16_t begin, end;  // piece columns [begin, end)
  bool keyed;           // holds black pixels between the drawn ones
  bool mono;            // keyed, and every drawn pixel is colour
  uint16_t colour;
  uint32_t at;  // its first pixel in the packed pixels; mono: its first bit in the bits
};

// Which pixels of a piece a copy draws: per row, its runs.
struct CompiledPiece {
  std::vector<uint32_t> first;  // per row: index of its first run; height + 1 entries
  std::vector<PieceRun> runs;
  std::vector<uint16_t> pixels;  // the runs' pixels
  std::vector<uint8_t> bits;     // mono runs: a bit per pixel, set where drawn
};

struct PieceKey {
  Rect rect;
  int rise;  // 0: the whole piece; else its part not hidden by a copy this far above
  bool operator==(const PieceKey& o) const {
    return rect.left == o.rect.left && rect.top == o.rect.top && rect.right == o.rect.right &&
           rect.bottom == o.rect.bottom && rise == o.rise;
  }
};

size_t SlotOf(const PieceKey& k) {
  uint64_t h = 1469598103934665603ull;
  for (int v : {k.rect.left, k.rect.top, k.rect.right, k.rect.bottom, k.rise})
    h = (h ^ uint32_t(v)) * 1099511628211ull;
  return size_t(h >> 32) & (kSlots - 1);
}

// The source's pixel at piece column c of piece row r, 0 outside the source.
uint16_t PixelAt(const Surface& src, const Rect& piece, int c, int r) {
  const int x = piece.left + c, y = piece.top + r;
  if (x < 0 || y < 0 || x >= src.Width() || y >= src.Height()) return 0;
  return src.Row(y)[x];
}

// The runs of one row: drawn(c) says whether column c is drawn. A run may be
// keyed across gaps only where the source is black, so that the keyed copy
// leaves those pixels alone.
template <class Drawn, class Black>
void AddRowRuns(std::vector<PieceRun>& out, int w, Drawn drawn, Black black) {
  int c = 0;
  while (c < w) {
    while (c < w && !drawn(c)) ++c;
    if (c == w) break;
    const int begin = c;
    bool keyed = false;
    for (;;) {
      while (c < w && drawn(c)) ++c;
      int g = c;
      while (g < w && g - c < kRunGap && black(g)) ++g;
      if (g < w && g > c && g - c < kRunGap && drawn(g)) {
        keyed = true;
        c = g;
        continue;
      }
      break;
    }
    out.push_back(PieceRun{uint16_t(begin), uint16_t(c), keyed, false, 0, 0});
  }
}

// Stores the pixels of run (of piece row r), or for a long keyed run of one
// colour that colour and a bit per pixel.
void Pack(CompiledPiece& cp, PieceRun& run, const Surface& src, const Rect& piece, int r) {
  const int n = run.end - run.begin;
  uint16_t colour = 0;
  bool mono = run.keyed && n >= kMinMonoRun;
  for (int c = run.begin; c < run.end && mono; ++c) {
    const uint16_t p = PixelAt(src, piece, c, r);
    mono = p == 0 || colour == 0 || p == colour;
    if (p != 0) colour = p;
  }
  if (mono) {
    run.mono = true;
    run.colour = colour;
    run.at = uint32_t(cp.bits.size() * 8);
    cp.bits.resize(cp.bits.size() + size_t(n + 7) / 8, 0);
    for (int i = 0; i < n; ++i)
      if (PixelAt(src, piece, run.begin + i, r) != 0)
        cp.bits[run.at / 8 + size_t(i / 8)] |= uint8_t(1u << (i % 8));
    return;
  }
  run.at = uint32_t(cp.pixels.size());
  for (int c = run.begin; c < run.end; ++c) cp.pixels.push_back(PixelAt(src, piece, c, r));
}

// rise 0: every non-black pixel. Otherwise the pixels that the same piece,
// copied rise rows higher, leaves visible: (c, r) is hidden when the pixel
// (c, r + rise) of the piece is not black.
std::unique_ptr<CompiledPiece> Compile(const Surface& src, const Rect& piece, int rise) {
  auto out = std::make_unique<CompiledPiece>();
  const int w = piece.Width(), h = piece.Height();
  out->first.reserve(size_t(h) + 1);
  for (int r = 0; r < h; ++r) {
    out->first.push_back(uint32_t(out->runs.size()));
    auto black = [&](int c) { return PixelAt(src, piece, c, r) == 0; };
    auto drawn = [&](int c) {
      if (black(c)) return false;
      if (rise == 0) return true;
      const int above = r + rise;
      return above < 0 || above >= h || PixelAt(src, piece, c, above) == 0;
    };
    const size_t added = out->runs.size();
    AddRowRuns(out->runs, w, drawn, black);
    for (size_t i = added; i < out->runs.size(); ++i) Pack(*out, out->runs[i], src, piece, r);
  }
  out->first.push_back(uint32_t(out->runs.size()));
  out->bits.resize(out->bits.size() + rows::kBitsSlack, 0);
  return out;
}

// The piece's part inside clip drawn at (x, y), by its runs.
void Draw(Surface& dst, int x, int y, const Rect& piece, const CompiledPiece& cp,
          const Rect& clip) {
  const int h = piece.Height();
  const int c0 = std::max(0, clip.left - x), c1 = std::min(piece.Width(), clip.right - x);
  const int r0 = std::max(0, clip.top - y), r1 = std::min(h, clip.bottom - y);
  if (c0 >= c1 || r0 >= r1) return;
  const rows::KeyedCopy keyed = rows::BestKeyedCopy();
  const rows::KeyedFill fill = rows::BestKeyedFill();
  uint8_t* const base = dst.Bytes();
  const size_t pitch = size_t(dst.Pitch());
  for (int r = r0; r < r1; ++r) {
    const PieceRun* run = cp.runs.data() + cp.first[size_t(r)];
    const PieceRun* const end = cp.runs.data() + cp.first[size_t(r) + 1];
    if (run == end) continue;
    uint16_t* to = reinterpret_cast<uint16_t*>(base + size_t(y + r) * pitch) + x;
    for (; run != end; ++run) {
      const int l = std::max<int>(run->begin, c0), rr = std::min<int>(run->end, c1);
      if (l >= rr) continue;
      if (run->mono) {
        fill(to + l, cp.bits.data(), int(run->at) + (l - run->begin), rr - l, run->colour);
        continue;
      }
      const uint16_t* from = cp.pixels.data() + run->at + (l - run->begin);
      if (run->keyed)
        keyed(to + l, from, rr - l);
      else
        rows::CopyRun(to + l, from, rr - l);
    }
  }
}

Rect Within(const Rect& clip, const Surface& dst) {
  return Rect{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, dst.Width()),
              std::min(clip.bottom, dst.Height())};
}

}  // namespace

// The compiled pieces of one surface, in an open-addressed table: a piece is
// looked up for every copy, so the lookup reads one slot, seldom a few.
class PieceCache {
 public:
  const CompiledPiece& Get(const Surface& src, const Rect& piece, int rise) {
    const PieceKey key{piece, rise};
    size_t i = Find(key);
    if (slots_[i].piece) return *slots_[i].piece;
    if (count_ >= kMaxPieces) {
      for (Slot& s : slots_) s.piece.reset();
      count_ = 0;
      i = Find(key);
    }
    slots_[i] = Slot{key, Compile(src, piece, rise)};
    ++count_;
    return *slots_[i].piece;
  }

 private:
  struct Slot {
    PieceKey key;
    std::unique_ptr<CompiledPiece> piece;  // null: a free slot
  };
  // The slot that holds key, or the free one where it would go.
  size_t Find(const PieceKey& key) const {
    size_t i = SlotOf(key);
    while (slots_[i].piece && !(slots_[i].key == key)) i = (i + 1) & (kSlots - 1);
    return i;
  }
  std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
  size_t count_ = 0;
};

PieceCache* Surface::Pieces() const {
  if (locked_) return nullptr;  // may be written through the lock's pointer
  if (!pieces_) pieces_ = std::make_shared<PieceCache>();
  return pieces_.get();
}

DisplayResult StackCopy(Surface& dst, int x, int y, const Surface& src, const Rect& piece,
                        int rise, int count, const Rect& clip) {
  if (dst.IsLost() || src.IsLost()) return kSurfaceLost;
  if (piece.Empty() || count <= 0) return kDisplayOk;
  PieceCache* cache = src.Pieces();
  if (!cache || &dst == &src) {  // copied the plain way, clipped the same
    const Rect c = Within(clip, dst);
    for (int k = 0; k < count; ++k) {
      const int top = y - rise * k;
      const Rect part{std::max(x, c.left), std::max(top, c.top),
                      std::min(x + piece.Width(), c.right), std::min(top + piece.Height(), c.bottom)};
      if (part.Empty()) continue;
      const Rect from{piece.left + part.left - x, piece.top + part.top - top,
                      piece.left + part.right - x, piece.top + part.bottom - top};
      if (DisplayResult r = FastCopy(dst, part.left, part.top, src, from, true)) return r;
    }
    return kDisplayOk;
  }
  const Rect c = Within(clip, dst);
  if (count > 1 && rise != 0) {
    const CompiledPiece& under = cache->Get(src, piece, rise);
    for (int k = 0; k + 1 < count; ++k) Draw(dst, x, y - rise * k, piece, under, c);
  }
  Draw(dst, x, y - rise * (count - 1), piece, cache->Get(src, piece, 0), c);
  return kDisplayOk;
}

DisplayResult PieceCopy(Surface& dst, int x, int y, const Surface& src, const Rect& piece,
                        const Rect& clip) {
  return StackCopy(dst, x, y, src, piece, 0, 1, clip);
}

}  // namespace plat
