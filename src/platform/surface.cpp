// Memory surfaces and the copies between them. Every copy is clipped to both
// surfaces; empty or inverted rectangles do nothing.
#include "platform/surface.h"

#include <algorithm>
#include <vector>

#include <cstring>

#include "surface_rows.h"

namespace plat {

namespace {

using RowCopy = rows::KeyedCopy;

RowCopy KeyedRowCopy() { return rows::BestKeyedCopy(); }

// Keyed copies from one surface, with its pixels unchanged, before its spans
// are built: a picture drawn anew for every copy is not worth the scan.
constexpr int kSpanUses = 4;
// Black gaps narrower than this join their neighbours into one keyed span.
constexpr int kSpanGap = 16;

std::shared_ptr<const Surface::KeySpans> BuildKeySpans(const Surface& s) {
  auto out = std::make_shared<Surface::KeySpans>();
  out->first.reserve(size_t(s.Height()) + 1);
  const int w = s.Width();
  for (int y = 0; y < s.Height(); ++y) {
    out->first.push_back(uint32_t(out->spans.size()));
    const uint16_t* p = s.Row(y);
    int x = 0;
    while (x < w) {
      while (x < w && p[x] == 0) ++x;
      if (x == w) break;
      const int begin = x;
      bool keyed = false;
      for (;;) {
        while (x < w && p[x] != 0) ++x;
        int g = x;
        while (g < w && p[g] == 0 && g - x < kSpanGap) ++g;
        if (g < w && g - x < kSpanGap && p[g] != 0) {
          keyed = true;
          x = g;
          continue;
        }
        break;
      }
      out->spans.push_back(Surface::KeySpan{uint16_t(begin), uint16_t(x), keyed});
    }
  }
  out->first.push_back(uint32_t(out->spans.size()));
  return out;
}

// One clipped row [sx, sx + w) of a keyed copy by the spans of its source row.
void CopyRowBySpans(uint16_t* to, const uint16_t* row, int sx, int w, const Surface::KeySpan* b,
                    const Surface::KeySpan* e, RowCopy keyed) {
  const int end = sx + w;
  b = std::partition_point(b, e, [sx](const Surface::KeySpan& k) { return k.end <= sx; });
  for (; b != e && b->begin < end; ++b) {
    const int l = std::max<int>(b->begin, sx), r = std::min<int>(b->end, end);
    if (b->keyed)
      keyed(to + (l - sx), row + l, r - l);
    else
      std::memcpy(to + (l - sx), row + l, size_t(r - l) * 2);
  }
}

constexpr int kMaxSide = 16384;

// Rows are padded like video memory: a pitch that is never the row's width
// catches code that steps rows by width instead of by pitch.
int PitchFor(int width) { return (width * 2 + 31) / 32 * 32 + 32; }

Rect Bounds(const Surface& s) { return Rect{0, 0, s.Width(), s.Height()}; }

Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// A copy of src_rect of src to (x, y) of dst, clipped to both: the first
// source pixel, the first destination pixel and the size. False when nothing
// is left.
struct TClippedCopy {
  int sx, sy, dl, dt, w, h;
};
bool ClipCopy(const Surface& dst, int x, int y, const Surface& src, const Rect& src_rect,
              TClippedCopy* c) {
  if (src_rect.Empty()) return false;
  // Clip the source to its surface, moving the destination with it; then clip
  // the destination, moving the source with it.
  Rect s = Intersect(src_rect, Bounds(src));
  long long dx = (long long)x + (s.left - src_rect.left);
  long long dy = (long long)y + (s.top - src_rect.top);
  long long dl = std::max<long long>(dx, 0), dt = std::max<long long>(dy, 0);
  long long dr = std::min<long long>(dx + s.Width(), dst.Width());
  long long db = std::min<long long>(dy + s.Height(), dst.Height());
  if (s.Empty() || dr <= dl || db <= dt) return false;
  *c = TClippedCopy{s.left + int(dl - dx), s.top + int(dt - dy), int(dl), int(dt), int(dr - dl),
                    int(db - dt)};
  return true;
}

}  // namespace

const Surface::KeySpans* Surface::BlackKeySpans() const {
  if (locked_) return nullptr;  // may be written through the lock's pointer
  if (!key_spans_) {
    if (++key_uses_ < kSpanUses) return nullptr;
    key_spans_ = BuildKeySpans(*this);
  }
  return key_spans_.get();
}

Surface::Surface(int width, int height, PixelLayout layout, bool system_memory)
    : width_(std::clamp(width, 0, kMaxSide)),
      height_(std::clamp(height, 0, kMaxSide)),
      pitch_(PitchFor(width_)),
      layout_(layout),
      system_memory_(system_memory),
      bytes_(size_t(pitch_) * size_t(height_), 0) {}

DisplayResult Surface::Lock(uint16_t** pixels, int* pitch) {
  Touch();
  if (lost_) {
    if (pixels) *pixels = nullptr;
    if (pitch) *pitch = 0;
    return kSurfaceLost;
  }
  locked_ = true;
  if (pixels) *pixels = reinterpret_cast<uint16_t*>(bytes_.data());
  if (pitch) *pitch = pitch_;
  return kDisplayOk;
}

void Surface::Unlock() {
  Touch();
  locked_ = false;
}

DisplayResult Surface::Restore() {
  if (!lost_) return kDisplayOk;
  if (restore_fails_) return kDisplayGenericError;
  lost_ = false;
  Touch();
  std::fill(bytes_.begin(), bytes_.end(), uint8_t(0));
  return kDisplayOk;
}

DisplayResult ColorFill(Surface& dst, const Rect* rect, uint16_t color) {
  if (dst.IsLost()) return kSurfaceLost;
  Rect r = rect ? Intersect(*rect, Bounds(dst)) : Bounds(dst);
  if (r.Empty()) return kDisplayOk;
  for (int y = r.top; y < r.bottom; ++y) std::fill_n(dst.Row(y) + r.left, r.Width(), color);
  return kDisplayOk;
}

DisplayResult FastCopy(Surface& dst, int x, int y, const Surface& src, const Rect& src_rect,
                       bool black_key) {
  if (dst.IsLost() || src.IsLost()) return kSurfaceLost;
  TClippedCopy c;
  if (!ClipCopy(dst, x, y, src, src_rect, &c)) return kDisplayOk;
  const int sx = c.sx, sy = c.sy, w = c.w, h = c.h;
  const long long dl = c.dl, dt = c.dt;
  // A keyed copy between two surfaces goes by the source's spans once it has
  // them (the tile sheets, copied piece by piece all frame long).
  if (black_key && &dst != &src) {
    const RowCopy keyed = KeyedRowCopy();
    if (const Surface::KeySpans* k = src.BlackKeySpans()) {
      for (int r = 0; r < h; ++r) {
        const Surface::KeySpan* spans = k->spans.data();
        CopyRowBySpans(dst.Row(int(dt) + r) + dl, src.Row(sy + r), sx, w,
                       spans + k->first[size_t(sy + r)], spans + k->first[size_t(sy + r) + 1], keyed);
      }
    } else {
      for (int r = 0; r < h; ++r) keyed(dst.Row(int(dt) + r) + dl, src.Row(sy + r) + sx, w);
    }
    return kDisplayOk;
  }
  // A copy within one surface reads from a snapshot, so overlapping areas
  // come out as if copied at once.
  std::vector<uint16_t> snapshot;
  if (&dst == &src) {
    snapshot.resize(size_t(w) * size_t(h));
    for (int r = 0; r < h; ++r) std::copy_n(src.Row(sy + r) + sx, w, snapshot.begin() + size_t(r) * w);
  }
  for (int r = 0; r < h; ++r) {
    const uint16_t* from = snapshot.empty() ? src.Row(sy + r) + sx : snapshot.data() + size_t(r) * w;
    uint16_t* to = dst.Row(int(dt) + r) + dl;
    if (!black_key) {
      std::copy_n(from, w, to);
    } else {
      KeyedRowCopy()(to, from, w);
    }
  }
  return kDisplayOk;
}

DisplayResult CopyUncovered(Surface& dst, const Surface& src, const Surface& cover,
                            int x, int y, const Rect& cover_rect) {
  if (dst.IsLost() || src.IsLost() || cover.IsLost()) return kSurfaceLost;
  const int w = std::min(src.Width(), dst.Width()), h = std::min(src.Height(), dst.Height());
  TClippedCopy c{0, 0, 0, 0, 0, 0};
  const Surface::KeySpans* k = nullptr;
  if (&dst != &src && &dst != &cover && ClipCopy(dst, x, y, cover, cover_rect, &c))
    k = cover.BlackKeySpans();
  for (int r = 0; r < h; ++r) {
    uint16_t* to = dst.Row(r);
    const uint16_t* from = src.Row(r);
    const int cr = r - c.dt;  // row of the cover's copy
    if (!k || cr < 0 || cr >= c.h) {
      std::memcpy(to, from, size_t(w) * 2);
      continue;
    }
    // Left out: the cover's all-opaque spans, moved to their place on dst.
    const size_t row = size_t(c.sy + cr);
    const Surface::KeySpan* b = k->spans.data() + k->first[row];
    const Surface::KeySpan* e = k->spans.data() + k->first[row + 1];
    const int shift = c.dl - c.sx, lo = c.dl, hi = c.dl + c.w;
    int at = 0;  // copied up to here
    for (; b != e && at < w; ++b) {
      if (b->keyed) continue;
      const int l = std::clamp(b->begin + shift, lo, hi), rr = std::clamp(b->end + shift, lo, hi);
      if (l >= rr) continue;
      if (l > at) std::memcpy(to + at, from + at, size_t(std::min(l, w) - at) * 2);
      at = std::max(at, rr);
    }
    if (at < w) std::memcpy(to + at, from + at, size_t(w - at) * 2);
  }
  return kDisplayOk;
}

DisplayResult StretchCopy(Surface& dst, const Rect& dst_rect, const Surface& src,
                          const Rect& src_rect) {
  if (dst.IsLost() || src.IsLost()) return kSurfaceLost;
  if (dst_rect.Empty() || src_rect.Empty()) return kDisplayOk;
  if (&dst == &src) {  // within one surface: read from a snapshot of it
    Surface snapshot = src;
    return StretchCopy(dst, dst_rect, snapshot, src_rect);
  }
  // The mapping is that of the whole rectangles; only destination pixels on
  // dst whose source lies on src (and inside src_rect) are written.
  Rect d = Intersect(dst_rect, Bounds(dst));
  Rect sclip = Intersect(src_rect, Bounds(src));
  if (d.Empty() || sclip.Empty()) return kDisplayOk;
  long long dw = dst_rect.Width(), dh = dst_rect.Height();
  long long sw = src_rect.Width(), sh = src_rect.Height();
  // Source column of every destination column (-1: outside the source).
  std::vector<int> columns(size_t(d.Width()));
  for (int x = d.left; x < d.right; ++x) {
    long long sx = src_rect.left + (long long)(x - dst_rect.left) * sw / dw;
    columns[size_t(x - d.left)] = (sx < sclip.left || sx >= sclip.right) ? -1 : int(sx);
  }
  for (int y = d.top; y < d.bottom; ++y) {
    long long sy = src_rect.top + (long long)(y - dst_rect.top) * sh / dh;
    if (sy < sclip.top || sy >= sclip.bottom) continue;
    const uint16_t* from = src.Row(int(sy));
    uint16_t* to = dst.Row(y) + d.left;
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] >= 0) to[i] = from[columns[i]];
  }
  return kDisplayOk;
}

}  // namespace plat
