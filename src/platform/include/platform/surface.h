// 16-bit surfaces in memory (RGB565 or RGB555) and the copies between them.
// Common to both backends; the display (display.h) presents one of them.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/types.h"

namespace plat {

class PieceCache;  // surface_pieces.cpp

enum class PixelLayout : uint8_t { Rgb565 = 0, Rgb555 = 1 };

// Red mask of a layout, as the shell reads it from the primary surface.
constexpr uint16_t RedMask(PixelLayout l) { return l == PixelLayout::Rgb565 ? 0xF800 : 0x7C00; }

class Surface {
 public:
  Surface(int width, int height, PixelLayout layout, bool system_memory = false);

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelLayout Layout() const { return layout_; }
  bool SystemMemory() const { return system_memory_; }
  // Bytes from one row to the next (wider than the row, like video memory).
  int Pitch() const { return pitch_; }

  // Lock the whole surface: pixel pointer and pitch. Fails with kSurfaceLost
  // while lost. Locking a locked surface succeeds again (no nesting count).
  DisplayResult Lock(uint16_t** pixels, int* pitch);
  void Unlock();
  bool Locked() const { return locked_; }

  // Loss and restore: a lost surface refuses locks and copies until Restore;
  // its contents are undefined afterwards (they are cleared to zero).
  bool IsLost() const { return lost_; }
  void MarkLost() { lost_ = true; }
  DisplayResult Restore();
  // Make Restore fail (the tests' way of forcing a failed restore).
  void SetRestoreFails(bool fails) { restore_fails_ = fails; }

  // Direct pixel access for the platform's own code and tests. Writable
  // access forgets the black-key spans (below), as the pixels may change.
  uint16_t* Row(int y) {
    Touch();
    return reinterpret_cast<uint16_t*>(bytes_.data() + size_t(y) * pitch_);
  }
  const uint16_t* Row(int y) const {
    return reinterpret_cast<const uint16_t*>(bytes_.data() + size_t(y) * pitch_);
  }
  uint16_t Pixel(int x, int y) const { return Row(y)[x]; }
  uint8_t* Bytes() {
    Touch();
    return bytes_.data();
  }

  // The spans of a black-keyed source, per row: where the pixels are all
  // opaque (a plain copy), mixed (a keyed copy) or, between spans, all black
  // (nothing to copy). Built on demand from a surface that is copied often
  // and kept until its pixels may change; shared, never changed, by copies.
  struct KeySpan {
    uint16_t begin, end;  // columns [begin, end)
    bool keyed;           // holds black pixels
  };
  struct KeySpans {
    std::vector<uint32_t> first;  // per row: index of its first span; height + 1 entries
    std::vector<KeySpan> spans;
  };
  // The spans for a keyed copy now, or null while it is not worth building them.
  const KeySpans* BlackKeySpans() const;

  // The pieces of this surface compiled for PieceCopy and StackCopy, kept
  // until its pixels may change; null while it is locked.
  PieceCache* Pieces() const;
  // The same, shared: kept alive by a holder while the surface changes.
  std::shared_ptr<PieceCache> PiecesShared() const;

 private:
  void Touch() {
    if (key_spans_ || key_uses_ || pieces_) {
      key_spans_.reset();
      key_uses_ = 0;
      pieces_.reset();
    }
  }

  int width_, height_, pitch_;
  PixelLayout layout_;
  bool system_memory_;
  bool locked_ = false;
  bool lost_ = false;
  bool restore_fails_ = false;
  std::vector<uint8_t> bytes_;
  mutable std::shared_ptr<const KeySpans> key_spans_;
  mutable int key_uses_ = 0;  // keyed copies from it since its pixels last changed
  mutable std::shared_ptr<PieceCache> pieces_;
};

// Colour fill of a rectangle (whole surface when rect is null).
DisplayResult ColorFill(Surface& dst, const Rect* rect, uint16_t color);

// Plain copy of src_rect of src to (x, y) of dst; with black_key, source pixels
// equal to 0 are skipped. Clipped to both surfaces; an empty rect is a no-op.
DisplayResult FastCopy(Surface& dst, int x, int y, const Surface& src, const Rect& src_rect,
                       bool black_key);

// A plain copy of the whole of src to (0, 0) of dst that a black-keyed
// FastCopy of cover_rect of cover to (x, y) then partly hides: the same
// pixels, once that copy is drawn, as a FastCopy of src followed by it, but
// the pixels that the keyed copy will overwrite in any case (the runs where
// the cover is wholly opaque) are left out. For a picture laid under another
// that is copied again and again (the battle's backdrop under its ground).
DisplayResult CopyUncovered(Surface& dst, const Surface& src, const Surface& cover, int x, int y,
                            const Rect& cover_rect);

// Black-keyed copy of a piece of src (a rectangle copied again and again,
// like a tile of a sheet) to (x, y) of dst, drawn only inside clip (dst
// coordinates). The same pixels as FastCopy with black_key of the piece's
// part inside clip; faster, since the source keeps the runs of each piece's
// opaque pixels until its own pixels change.
DisplayResult PieceCopy(Surface& dst, int x, int y, const Surface& src, const Rect& piece,
                        const Rect& clip);

// A stack of count PieceCopy calls of one piece, the first at (x, y), each
// next one rise rows higher: the same pixels, without drawing the parts of
// the lower copies that the copy above hides.
DisplayResult StackCopy(Surface& dst, int x, int y, const Surface& src, const Rect& piece,
                        int rise, int count, const Rect& clip);

// Stretched copy (nearest neighbour) of src_rect onto dst_rect.
DisplayResult StretchCopy(Surface& dst, const Rect& dst_rect, const Surface& src,
                          const Rect& src_rect);

}  // namespace plat
