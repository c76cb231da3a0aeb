// The culled piece list: a bit mask of the pixels the later pieces draw,
// built from the last piece back to the first; each piece keeps the rows
// (and, when wide, the columns) that the mask does not yet cover. The mask
// reaches a margin past the clip on every side, so that the culling still
// holds when the same pieces come again shifted by up to the margin.
#include "platform/piece_list.h"

#include <algorithm>
#include <cstdlib>

#include "surface_pieces.h"

namespace plat {

namespace {

// Columns of the mask left and right of its window, always set: pieces that
// reach out there are culled by their part inside; wider ones are not culled.
constexpr int kGuard = 512;
// The window past the clip: more than a walk of one cell scrolls the view.
constexpr int kMarginX = 128;
constexpr int kMarginY = 48;
// Pieces at least this wide keep the columns they show, not only the rows.
constexpr int kWideSpans = 256;

enum : uint8_t { kAll, kHidden, kSomeRows, kSpans };

bool g_culling = true;

// Appends the spans of clear bits among bits [s, s + n) of c, as columns
// counted from s.
void OpenSpans(const uint64_t* c, int s, int n, std::vector<ColumnSpan>& out) {
  int col = 0;
  while (col < n) {
    int bit = s + col;
    const uint64_t clear = ~c[bit / 64] >> (bit % 64);
    if (clear == 0) {
      col += 64 - bit % 64;
      continue;
    }
    col += __builtin_ctzll(clear);
    if (col >= n) break;
    const int begin = col;
    for (;;) {
      bit = s + col;
      const uint64_t set = c[bit / 64] >> (bit % 64);
      if (set != 0) {
        col += __builtin_ctzll(set);
        break;
      }
      col += 64 - bit % 64;
      if (col >= n) break;
    }
    col = std::min(col, n);
    out.push_back(ColumnSpan{int16_t(begin), int16_t(col)});
  }
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

struct PieceList::Entry {
  const CompiledPiece* cp;  // null: drawn by StackCopy in full, covers nothing
  PieceCache* cache;        // cp's, to see that it still is the source's
  Rect piece;
  int x, y;  // in the destination
  uint8_t state;
  uint32_t at;  // kSomeRows: its first word in row_bits_; kSpans: its first entry in span_first_
};

PieceList::PieceList() = default;
PieceList::~PieceList() { End(); }

void PieceList::Begin(const Rect& clip, int origin_x, int origin_y) {
  End();
  entries_.clear();
  culled_now_ = false;
  clip_ = clip;
  origin_x_ = origin_x;
  origin_y_ = origin_y;
}

size_t PieceList::AddStack(const Surface& src, int x, int y, const Rect& piece, int rise,
                           int count) {
  const size_t first = entries_.size();
  std::shared_ptr<PieceCache> cache = src.PiecesShared();
  if (cache && std::none_of(held_.begin(), held_.end(),
                            [&](const Held& h) { return h.cache == cache; })) {
    cache->Pin(true);
    held_.push_back(Held{cache, cache->Generation()});
  }
  for (int k = 0; k < count; ++k) {
    const int variant = k + 1 < count ? rise : 0;
    const CompiledPiece* cp = cache ? cache->Get(src, piece, variant) : nullptr;
    entries_.push_back(Entry{cp, cache.get(), piece, x, y - rise * k, kAll, 0});
  }
  return first;
}

size_t PieceList::Size() const { return entries_.size(); }

// Whether this picture's pieces are those of the last culling, at the same
// places relative to the origin, and its window still holds the clip.
bool PieceList::SameAsCulled() const {
  if (entries_.size() != culled_.size() || !SameRect(clip_, culled_clip_)) return false;
  if (std::abs(origin_x_ - culled_x_) > kMarginX || std::abs(origin_y_ - culled_y_) > kMarginY)
    return false;
  // The compiled pieces are compared by address: the caches that hold them
  // are kept, and none of them may have let its pieces go since.
  for (const Held& h : culled_held_)
    if (h.cache->Generation() != h.generation) return false;
  const int dx = origin_x_ - culled_x_, dy = origin_y_ - culled_y_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& a = entries_[i];
    const Entry& b = culled_[i];
    if (a.cp != b.cp || a.cache != b.cache || a.x + dx != b.x || a.y + dy != b.y) return false;
  }
  return true;
}

void PieceList::SetCulling(bool on) { g_culling = on; }

void PieceList::Cull() {
  if (!g_culling) {
    for (Entry& e : entries_) e.state = kAll;
    return;
  }
  culled_now_ = true;
  if (SameAsCulled()) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      entries_[i].state = culled_[i].state;
      entries_[i].at = culled_[i].at;
    }
    return;
  }
  CullAll();
}

void PieceList::CullAll() {
  ++cull_serial_;
  row_bits_.clear();
  spans_.clear();
  span_first_.clear();
  const int w = std::max(clip_.Width(), 0) + 2 * kMarginX;
  const int rows = std::max(clip_.Height(), 0) + 2 * kMarginY;
  const int words = (2 * kGuard + w + 63) / 64;
  const int end = kGuard + w;  // the window is bits [kGuard, end) of a row
  if (words != cover_words_ || rows != cover_rows_) {
    // The guards, and the bits past the window in its last word, count as
    // covered; they stay set from picture to picture.
    cover_words_ = words;
    cover_rows_ = rows;
    cover_.assign(size_t(words) * size_t(rows), ~uint64_t(0));
  }
  for (int r = 0; r < rows; ++r) {
    uint64_t* row = cover_.data() + size_t(r) * size_t(words);
    std::fill(row + kGuard / 64, row + end / 64, uint64_t(0));
    if (end % 64) row[end / 64] = ~uint64_t(0) << (end % 64);
  }
  for (size_t i = entries_.size(); i-- > 0;) CullEntry(entries_[i]);
  culled_ = entries_;
  culled_held_ = held_;
  culled_clip_ = clip_;
  culled_x_ = origin_x_;
  culled_y_ = origin_y_;
}

void PieceList::CullEntry(Entry& e) {
  e.state = kAll;
  if (!e.cp) return;
  const CompiledPiece& cp = *e.cp;
  const int sx = e.x - clip_.left + kMarginX + kGuard;  // the piece's first column in the mask
  if (sx < 0 || sx + cp.width + 64 > cover_words_ * 64) return;  // too far out: drawn in full
  const int top = e.y - clip_.top + kMarginY;                  // its first row in the mask
  const int r0 = std::max(0, -top), r1 = std::min(cp.height, cover_rows_ - top);
  if (r0 >= r1 || sx + cp.width <= kGuard || sx >= cover_words_ * 64 - kGuard) {
    e.state = kHidden;  // wholly outside the window: never on screen
    return;
  }
  const bool wide = cp.width >= kWideSpans;
  const size_t bits_at = row_bits_.size();
  row_bits_.resize(bits_at + size_t(cp.height + 63) / 64, 0);
  uint64_t* const shown_rows = row_bits_.data() + bits_at;
  const size_t spans_at = span_first_.size();
  if (wide) span_first_.resize(spans_at + size_t(cp.height) + 1, uint32_t(spans_.size()));
  const int q = sx / 64, s = sx % 64;
  const int mw = cp.mask_words;
  const size_t pitch = size_t(cover_words_);
  const uint64_t* m = cp.mask.data() + size_t(r0) * size_t(mw);
  uint64_t* c = cover_.data() + size_t(top + r0) * pitch + size_t(q);
  int shown = 0;
  // Per row: the piece's drawn pixels, shifted to its place in the mask; the
  // row is shown when any of them is not yet covered, and then covers them.
  auto mark = [&](int r, uint64_t open) {
    shown_rows[r / 64] |= uint64_t(open != 0) << (r % 64);
    shown += open != 0;
  };
  if (mw == 1 && !wide) {  // the common narrow piece, at most 64 wide
    if (s == 0) {
      for (int r = r0; r < r1; ++r, ++m, c += pitch) {
        const uint64_t w = *m;
        mark(r, w & ~c[0]);
        c[0] |= w;
      }
    } else {
      for (int r = r0; r < r1; ++r, ++m, c += pitch) {
        const uint64_t lo = *m << s, hi = *m >> (64 - s);
        mark(r, (lo & ~c[0]) | (hi & ~c[1]));
        c[0] |= lo;
        c[1] |= hi;
      }
    }
  } else {
    for (int r = r0; r < r1; ++r, m += mw, c += pitch) {
      if (wide) {
        span_first_[spans_at + size_t(r)] = uint32_t(spans_.size());
        OpenSpans(c, s, cp.width, spans_);
      }
      uint64_t open = 0, carry = 0;
      for (int i = 0; i < mw; ++i) {
        const uint64_t w = (m[i] << s) | carry;
        carry = s ? m[i] >> (64 - s) : 0;
        open |= w & ~c[i];
        c[i] |= w;
      }
      open |= carry & ~c[mw];
      c[mw] |= carry;
      mark(r, open);
    }
  }
  if (wide) {
    for (int r = r1; r <= cp.height; ++r) span_first_[spans_at + size_t(r)] = uint32_t(spans_.size());
  }
  if (shown == 0) {
    e.state = kHidden;
    row_bits_.resize(bits_at);
    if (wide) span_first_.resize(spans_at);
  } else if (wide) {
    e.state = kSpans;
    e.at = uint32_t(spans_at);
  } else if (shown == r1 - r0) {
    e.state = kAll;
    row_bits_.resize(bits_at);
  } else {
    e.state = kSomeRows;
    e.at = uint32_t(bits_at);
  }
}

Rect PieceList::Within(const Surface& dst) const {
  return Rect{std::max(clip_.left, 0), std::max(clip_.top, 0), std::min(clip_.right, dst.Width()),
              std::min(clip_.bottom, dst.Height())};
}

DisplayResult PieceList::Draw(Surface& dst, const Surface& src, size_t i) {
  if (dst.IsLost() || src.IsLost()) return kSurfaceLost;
  if (i >= entries_.size()) return kDisplayOk;
  const Entry& e = entries_[i];
  if (!e.cp || &dst == &src || src.Pieces() != e.cache)
    return StackCopy(dst, e.x, e.y, src, e.piece, 0, 1, clip_);
  const Rect c = Within(dst);
  switch (e.state) {
    case kHidden:
      break;
    case kSomeRows:
      DrawCompiled(dst, e.x, e.y, *e.cp, c, row_bits_.data() + e.at);
      break;
    case kSpans:
      DrawCompiled(dst, e.x, e.y, *e.cp, c, nullptr, spans_.data(), span_first_.data() + e.at);
      break;
    default:
      DrawCompiled(dst, e.x, e.y, *e.cp, c);
  }
  return kDisplayOk;
}

DisplayResult PieceList::DrawUnder(Surface& dst, const Surface& src, const Rect& piece) {
  if (dst.IsLost() || src.IsLost()) return kSurfaceLost;
  PieceCache* cache = &dst == &src ? nullptr : src.Pieces();
  const CompiledPiece* cp = cache ? cache->Get(src, piece, 0) : nullptr;
  if (!cp || !culled_now_)
    return StackCopy(dst, clip_.left, clip_.top, src, piece, 0, 1, clip_);
  // The piece's row r, column k lies at bit sx + k of mask row top + r.
  const int sx = kGuard + kMarginX + (origin_x_ - culled_x_);
  const int top = kMarginY + (origin_y_ - culled_y_);
  if (under_serial_ != cull_serial_ || under_x_ != sx || under_y_ != top || under_w_ != cp->width ||
      under_first_.size() != size_t(cp->height) + 1)
    UnderSpans(*cp, sx, top);
  DrawCompiled(dst, clip_.left, clip_.top, *cp, Within(dst), nullptr, under_spans_.data(),
               under_first_.data());
  return kDisplayOk;
}

// The columns of each row of cp, drawn at the clip's corner, that no entry
// covers; its row r, column k lie at bit sx + k of mask row top + r.
void PieceList::UnderSpans(const CompiledPiece& cp, int sx, int top) {
  under_serial_ = cull_serial_;
  under_x_ = sx;
  under_y_ = top;
  under_w_ = cp.width;
  under_spans_.clear();
  under_first_.assign(size_t(cp.height) + 1, 0);
  for (int r = 0; r < cp.height; ++r) {
    under_first_[size_t(r)] = uint32_t(under_spans_.size());
    const int row = top + r;
    if (row < 0 || row >= cover_rows_ || sx < 0 || sx + cp.width > cover_words_ * 64)
      under_spans_.push_back(ColumnSpan{0, int16_t(cp.width)});
    else
      OpenSpans(cover_.data() + size_t(row) * size_t(cover_words_), sx, cp.width, under_spans_);
  }
  under_first_[size_t(cp.height)] = uint32_t(under_spans_.size());
}

void PieceList::End() {
  for (const Held& h : held_) h.cache->Pin(false);
  held_.clear();
}

}  // namespace plat
