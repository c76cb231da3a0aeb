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
#include "surface_pieces.h"
#include "surface_rows.h"

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define OST_PIECES_AVX2 1
#else
#define OST_PIECES_AVX2 0
#endif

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

template <class Key>
size_t SlotOf(const Key& k) {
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
  out->width = w;
  out->height = h;
  out->mask_words = (w + 63) / 64;
  out->mask.assign(size_t(h) * size_t(out->mask_words), 0);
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
    uint64_t* mask = out->mask.data() + size_t(r) * size_t(out->mask_words);
    for (size_t i = added; i < out->runs.size(); ++i) {
      Pack(*out, out->runs[i], src, piece, r);
      for (int c = out->runs[i].begin; c < out->runs[i].end; ++c)
        if (drawn(c)) mask[c / 64] |= uint64_t(1) << (c % 64);
    }
  }
  out->first.push_back(uint32_t(out->runs.size()));
  out->bits.resize(out->bits.size() + rows::kBitsSlack, 0);
  return out;
}

// The drawing loops, once for any x86-64 (or other machine) and once for
// machines with AVX2, where the plain runs are copied 32 bytes at a time.
namespace plain {
inline void CopyRun(uint16_t* to, const uint16_t* from, int n) { rows::CopyRun(to, from, n); }
#include "surface_pieces_draw.inc"
}  // namespace plain

#if OST_PIECES_AVX2
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace wide {
// Sixteen pixels at a time, the last block overlapping the one before; long
// rows (a backdrop's) by memcpy.
inline void CopyRun(uint16_t* to, const uint16_t* from, int n) {
  if (n < 16 || n > 128) {
    rows::CopyRun(to, from, n);
    return;
  }
  int i = 0;
  for (; i + 16 < n; i += 16)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + n - 16),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + n - 16)));
}
#include "surface_pieces_draw.inc"
}  // namespace wide
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool PiecesHaveAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
#endif

Rect Within(const Rect& clip, const Surface& dst) {
  return Rect{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, dst.Width()),
              std::min(clip.bottom, dst.Height())};
}

}  // namespace

void DrawCompiled(Surface& dst, int x, int y, const CompiledPiece& cp, const Rect& clip,
                  const uint64_t* row_bits, const ColumnSpan* spans, const uint32_t* span_first) {
#if OST_PIECES_AVX2
  static const bool avx2 = PiecesHaveAvx2();
  if (avx2) {
    wide::DrawPiece(dst, x, y, cp, clip, row_bits, spans, span_first);
    return;
  }
#endif
  plain::DrawPiece(dst, x, y, cp, clip, row_bits, spans, span_first);
}

// The compiled pieces of one surface, in an open-addressed table: a piece is
// looked up for every copy, so the lookup reads one slot, seldom a few.
const CompiledPiece* PieceCache::Get(const Surface& src, const Rect& piece, int rise) {
  if (slots_.empty()) slots_.resize(kSlots);
  const Key key{piece, rise};
  size_t i = Find(key);
  if (slots_[i].piece) return slots_[i].piece.get();
  if (count_ >= kMaxPieces) {
    if (pinned_) return nullptr;
    for (Slot& s : slots_) s.piece.reset();
    count_ = 0;
    ++generation_;
    i = Find(key);
  }
  slots_[i] = Slot{key, Compile(src, piece, rise)};
  ++count_;
  return slots_[i].piece.get();
}

// The slot that holds key, or the free one where it would go.
size_t PieceCache::Find(const Key& key) const {
  size_t i = SlotOf(key);
  while (slots_[i].piece && !(slots_[i].key == key)) i = (i + 1) & (kSlots - 1);
  return i;
}

PieceCache* Surface::Pieces() const { return PiecesShared().get(); }

std::shared_ptr<PieceCache> Surface::PiecesShared() const {
  if (locked_) return nullptr;  // may be written through the lock's pointer
  if (!pieces_) pieces_ = std::make_shared<PieceCache>();
  return pieces_;
}

// The stack copied the plain way, each copy in full, clipped to c (within dst).
static DisplayResult StackCopyPlain(Surface& dst, int x, int y, const Surface& src, const Rect& piece,
                             int rise, int count, const Rect& c) {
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

DisplayResult StackCopy(Surface& dst, int x, int y, const Surface& src, const Rect& piece,
                        int rise, int count, const Rect& clip) {
  if (dst.IsLost() || src.IsLost()) return kSurfaceLost;
  if (piece.Empty() || count <= 0) return kDisplayOk;
  PieceCache* cache = src.Pieces();
  const Rect c = Within(clip, dst);
  if (!cache || &dst == &src) return StackCopyPlain(dst, x, y, src, piece, rise, count, c);
  if (count > 1 && rise != 0) {
    const CompiledPiece* under = cache->Get(src, piece, rise);
    for (int k = 0; k + 1 < count; ++k) {
      if (under)
        DrawCompiled(dst, x, y - rise * k, *under, c);
      else if (DisplayResult r = StackCopyPlain(dst, x, y - rise * k, src, piece, 0, 1, c))
        return r;
    }
  }
  const int top = y - rise * (count - 1);
  if (const CompiledPiece* whole = cache->Get(src, piece, 0)) {
    DrawCompiled(dst, x, top, *whole, c);
    return kDisplayOk;
  }
  return StackCopyPlain(dst, x, top, src, piece, 0, 1, c);
}

DisplayResult PieceCopy(Surface& dst, int x, int y, const Surface& src, const Rect& piece,
                        const Rect& clip) {
  return StackCopy(dst, x, y, src, piece, 0, 1, clip);
}

}  // namespace plat
