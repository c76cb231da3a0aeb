// Our BMP reader: every field is checked against the buffer before any read.
#include <bit>

#include "platform/bitmap.h"

namespace plat {

namespace {

// Built byte by byte, so the result depends on neither the machine's byte order nor alignment.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::optional<Bitmap> Fail(BmpError* error, const char* message) {
  if (error) error->message = message;
  return std::nullopt;
}

// One colour channel given by a contiguous bit mask.
struct Channel {
  uint32_t mask = 0;
  int shift = 0, bits = 0;
  bool Set(uint32_t m) {
    mask = m;
    if (m == 0) return true;  // a channel that is not stored reads 0
    shift = std::countr_zero(m);
    bits = std::popcount(m);
    // 0x7C00 shifts down to 31, which is five ones, and passes. 0x5000 shifts down to 5 where two
    // bits call for 3, and fails. A 32-bit mask is handled apart because shifting by 32 is
    // undefined.
    return (m >> shift) == (bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1);  // contiguous
  }
  // Brings the value to 8 bits. Wider channels keep their top 8 bits, and narrower ones repeat
  // their pattern: the 5-bit 16 is doubled to 528 in 10 bits, then cut to 132.
  uint32_t Get(uint32_t px) const {
    if (!mask) return 0;
    uint32_t v = (px & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    uint32_t out = 0;
    int filled = 0;
    while (filled < 8) {
      out = (out << bits) | v;
      filled += bits;
    }
    return out >> (filled - 8);
  }
};

}  // namespace

// Returns rows from the top down with pixels as 0xRRGGBB. Any failed check gives nullopt and a
// message, before the bitmap is allocated.
std::optional<Bitmap> DecodeBmp(const uint8_t* data, size_t size, BmpError* error) {
  // 18 bytes reach just past the header size field at 14, the last one read before the next size
  // check.
  if (!data || size < 18) return Fail(error, "truncated file");
  if (data[0] != 'B' || data[1] != 'M') return Fail(error, "not a BMP file");
  uint32_t file_size = U32(data + 2);
  uint32_t offset = U32(data + 10);
  uint32_t header = U32(data + 14);
  if (file_size > size) return Fail(error, "truncated file");
  if (header != 12 && header != 40 && header != 52 && header != 56 && header != 108 &&
      header != 124)
    return Fail(error, "unsupported header");
  // Has to precede the field reads below, which reach 12 bytes into the short header and 36 into
  // the longer ones.
  if (14 + uint64_t(header) > size) return Fail(error, "truncated file");
  const uint8_t* h = data + 14;

  int64_t width, height;
  unsigned planes, bit_count;
  uint32_t compression = 0, colors_used = 0;
  if (header == 12) {
    width = U16(h + 4);
    height = U16(h + 6);
    planes = U16(h + 8);
    bit_count = U16(h + 10);
  } else {
    // Read as signed: a negative height means rows stored from the top, while a negative width is
    // refused below. 64 bits leave room to negate the lowest height.
    width = int32_t(U32(h + 4));
    height = int32_t(U32(h + 8));
    planes = U16(h + 12);
    bit_count = U16(h + 14);
    compression = U32(h + 16);
    colors_used = U32(h + 32);
  }
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width < 1 || height < 1 || width > kMaxBmpSide || height > kMaxBmpSide)
    return Fail(error, "bad dimensions");
  if (planes != 1) return Fail(error, "bad plane count");
  if (bit_count != 1 && bit_count != 4 && bit_count != 8 && bit_count != 16 && bit_count != 24 &&
      bit_count != 32)
    return Fail(error, "unsupported bit count");
  bool bitfields = compression == 3;
  // Masks go only with 16 and 32 bits; every other depth must be uncompressed.
  if (compression != 0 && !(bitfields && (bit_count == 16 || bit_count == 32)))
    return Fail(error, "unsupported compression");

  // Colour masks: in the header from 52 bytes on, else after a 40-byte one.
  uint64_t table = 14 + uint64_t(header);
  Channel r, g, b;
  bool masks_ok = true;
  if (bitfields) {
    const uint8_t* m = h + 40;
    if (header == 40) {
      if (table + 12 > size) return Fail(error, "truncated file");
      m = data + table;
      table += 12;
    }
    masks_ok = r.Set(U32(m)) && g.Set(U32(m + 4)) && b.Set(U32(m + 8));
    // A 16-bit pixel has no bits up there for a mask to select.
    if (bit_count == 16 && ((r.mask | g.mask | b.mask) >> 16) != 0) masks_ok = false;
  } else if (bit_count == 16) {
    // Without masks, 16-bit pixels are five bits per channel and the top bit is ignored.
    masks_ok = r.Set(0x7C00) && g.Set(0x03E0) && b.Set(0x001F);
  } else {
    masks_ok = r.Set(0xFF0000) && g.Set(0xFF00) && b.Set(0xFF);
  }
  if (!masks_ok) return Fail(error, "bad colour masks");

  // Palette: only the palettised depths read one.
  uint32_t palette[256] = {};
  if (bit_count <= 8) {
    uint32_t max_colors = 1u << bit_count;
    // A count of 0 means the full palette for this depth.
    uint32_t count = colors_used ? colors_used : max_colors;
    if (count > max_colors) return Fail(error, "palette too large");
    // The 12-byte header goes with entries of three bytes, the others with a fourth byte that is
    // skipped.
    unsigned entry = header == 12 ? 3 : 4;
    if (table + uint64_t(count) * entry > size) return Fail(error, "truncated file");
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* e = data + table + uint64_t(i) * entry;
      // Entries past the count stay 0, so a pixel that points to one comes out black.
      palette[i] = (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
    table += uint64_t(count) * entry;
  }
  // Pixels may not overlap the header or tables, and the upper bound keeps size - offset below
  // from wrapping.
  if (offset < table || offset > size) return Fail(error, "bad pixel data offset");

  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits and take 12 bytes.
  uint64_t stride = (uint64_t(width) * bit_count + 31) / 32 * 4;
  if (stride * uint64_t(height) > size - offset) return Fail(error, "pixel data past end of file");

  Bitmap bmp;
  bmp.width = int(width);
  bmp.height = int(height);
  bmp.rgb.resize(size_t(width) * size_t(height));
  for (int64_t y = 0; y < height; ++y) {
    // Unless the file is top-down, its first stored row is the bottom of the picture.
    const uint8_t* row = data + offset + stride * uint64_t(top_down ? y : height - 1 - y);
    uint32_t* out = bmp.rgb.data() + size_t(y) * size_t(width);
    for (int64_t x = 0; x < width; ++x) {
      uint32_t px;
      switch (bit_count) {
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        case 1: px = palette[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
        // An even x is in the high half of the byte.
        case 4: px = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
        case 8: px = palette[row[x]]; break;
        case 24: px = (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x]; break;
        default: {
          uint32_t v = bit_count == 16 ? U16(row + 2 * x) : U32(row + 4 * x);
          px = (r.Get(v) << 16) | (g.Get(v) << 8) | b.Get(v);
        }
      }
      out[x] = px;
    }
  }
  return bmp;
}

// Writes an uncompressed file with a 14-byte file header and a 40-byte info header, so pixels
// start at 54. Bad dimensions or too few pixels give an empty vector.
std::vector<uint8_t> EncodeBmp24(const Bitmap& bmp) {
  if (bmp.width < 1 || bmp.height < 1 || bmp.width > kMaxBmpSide || bmp.height > kMaxBmpSide ||
      bmp.rgb.size() < size_t(bmp.width) * size_t(bmp.height))
    return {};
  // Rounds up to a multiple of 4: 5 pixels are 15 bytes and take 16. The padding keeps the 0 that
  // the buffer starts with.
  uint32_t stride = (uint32_t(bmp.width) * 3 + 3) & ~3u;
  uint32_t image = stride * uint32_t(bmp.height);
  std::vector<uint8_t> out(54 + size_t(image), 0);
  auto put16 = [&](size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, uint32_t(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(bmp.width));
  put32(22, uint32_t(bmp.height));
  put16(26, 1);
  put16(28, 24);
  put32(34, image);
  for (int y = 0; y < bmp.height; ++y) {
    // The height is written as positive, which calls for the bottom row first.
    uint8_t* row = out.data() + 54 + size_t(bmp.height - 1 - y) * stride;
    for (int x = 0; x < bmp.width; ++x) {
      uint32_t c = bmp.rgb[size_t(y) * size_t(bmp.width) + size_t(x)];
      // The bytes go blue, green, red, the order DecodeBmp reads for 24 bits.
      row[3 * x] = uint8_t(c);
      row[3 * x + 1] = uint8_t(c >> 8);
      row[3 * x + 2] = uint8_t(c >> 16);
    }
  }
  return out;
}

}  // namespace plat
