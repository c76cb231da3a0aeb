// PCF reader: header, table directory, then the metrics, bitmaps, encodings,
// accelerators and properties tables. Every count and offset is checked
// against the data before use.
#include "pcf_font.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace fontgen {
namespace {

// Table types are single bits in the directory; the lookups in ParsePcf compare them for equality
// and do not mask them.
constexpr uint32_t kProperties = 1, kAccelerators = 2, kMetrics = 4, kBitmaps = 8,
                   kEncodings = 32, kBdfAccelerators = 256;
constexpr uint32_t kCompressedMetrics = 0x100, kByteMsb = 4, kBitMsb = 8;
// Caps the allocation in ReadMetrics, which sizes the glyph vector before any glyph has been read.
constexpr size_t kMaxGlyphs = 1 << 20;

// A bounds-checked cursor over one table; any overrun sets `bad`.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  bool msb = false;
  bool bad = false;

  // Once `bad` is set, later reads return 0 and leave `pos` alone, so callers can read several
  // fields and test `bad` once. Testing n > size first keeps size - n from wrapping.
  bool Need(size_t n) {
    if (bad || n > size || pos > size - n) bad = true;
    return !bad;
  }
  uint32_t U8() { return Need(1) ? data[pos++] : 0; }
  uint32_t U16() {
    if (!Need(2)) return 0;
    uint32_t a = data[pos], b = data[pos + 1];
    pos += 2;
    return msb ? (a << 8 | b) : (b << 8 | a);
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(data[pos + i]) << (msb ? 8 * (3 - i) : 8 * i);
    pos += 4;
    return v;
  }
  int S16() { return static_cast<int16_t>(U16()); }
  int32_t S32() { return static_cast<int32_t>(U32()); }
};

// Fields stand in directory order, which the braced reads in ParsePcf depend on. `offset` counts
// from the start of the whole data.
struct Table {
  uint32_t type, format, size, offset;
};

// Opens a table: checks its bounds, reads its format word (always LSB first).
bool OpenTable(const uint8_t* data, size_t size, const Table& t, Reader& r, uint32_t& format) {
  // Some font compilers overstate the size of the last table; clamp it to the
  // data (reads past the real end still fail).
  if (t.offset > size) return false;
  // A fresh Reader has msb false, so the format word is read LSB first; msb may change only after
  // that.
  r = Reader{data + t.offset, std::min<size_t>(t.size, size - t.offset)};
  format = r.U32();
  if (format != t.format) return false;
  r.msb = (format & kByteMsb) != 0;
  // A table too short for its format word reads as format 0, which could match a directory entry
  // of 0, so `bad` still has to be tested.
  return !r.bad;
}

// Mirrors the bits by swapping nibbles, then pairs, then neighbours: 0x01 becomes 0x10, 0x40,
// 0x80.
uint8_t Reverse(uint8_t b) {
  b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

bool ReadMetrics(Reader& r, uint32_t format, std::vector<PcfGlyph>& glyphs) {
  size_t count = (format & kCompressedMetrics) ? r.U16() : r.U32();
  if (r.bad || count > kMaxGlyphs) return false;
  glyphs.resize(count);
  for (auto& g : glyphs) {
    if (format & kCompressedMetrics) {
      // Compressed metrics are bytes biased by 0x80: 0x80 is 0 and 0x7F is -1.
      g.Lsb = static_cast<int>(r.U8()) - 0x80;
      g.Rsb = static_cast<int>(r.U8()) - 0x80;
      g.Width = static_cast<int>(r.U8()) - 0x80;
      g.Ascent = static_cast<int>(r.U8()) - 0x80;
      g.Descent = static_cast<int>(r.U8()) - 0x80;
    } else {
      g.Lsb = r.S16(), g.Rsb = r.S16(), g.Width = r.S16();
      g.Ascent = r.S16(), g.Descent = r.S16();
      // A sixth 16-bit field closes each full record; it is skipped to stay aligned with the next
      // glyph.
      r.U16();
    }
    if (r.bad) return false;
    // Ink boxes may be empty but not negative, which ReadBitmaps needs when it casts both
    // dimensions to size_t.
    if (g.Rsb < g.Lsb || g.Ascent + g.Descent < 0 || g.Rsb - g.Lsb > 1024 ||
        g.Ascent + g.Descent > 1024)
      return false;
  }
  return true;
}

// Needs the glyphs already filled by ReadMetrics: their number must equal the count here, and
// their boxes give the size of each bitmap.
bool ReadBitmaps(Reader& r, uint32_t format, std::vector<PcfGlyph>& glyphs) {
  size_t count = r.U32();
  if (r.bad || count != glyphs.size()) return false;
  std::vector<uint32_t> offsets(count);
  for (auto& o : offsets) o = r.U32();
  uint32_t sizes[4];
  for (auto& s : sizes) s = r.U32();
  if (r.bad) return false;
  const size_t pad = size_t{1} << (format & 3);
  const size_t unit = size_t{1} << ((format >> 4) & 3);
  // There are four total sizes, one for each row padding; the low two format bits choose both the
  // padding and the total that applies.
  const size_t total = sizes[format & 3];
  if (!r.Need(total)) return false;
  const uint8_t* bits = r.data + r.pos;
  for (size_t i = 0; i < count; ++i) {
    PcfGlyph& g = glyphs[i];
    const size_t rows = static_cast<size_t>(g.Ascent + g.Descent);
    const size_t width = static_cast<size_t>(g.Rsb - g.Lsb);
    // Rounds the row up to whole bytes, then to a multiple of `pad`. A width of 9 with pad 4 takes
    // 2 bytes, padded to 4; a width of 0 gives 0.
    g.RowBytes = static_cast<int>((width + 7) / 8 + pad - 1) / static_cast<int>(pad) *
                 static_cast<int>(pad);
    const size_t need = rows * static_cast<size_t>(g.RowBytes);
    // Comparing with total - offset, after the offset itself is checked, avoids a sum that could
    // overflow.
    if (offsets[i] > total || need > total - offsets[i]) return false;
    g.Bits.assign(bits + offsets[i], bits + offsets[i] + need);
    const bool byte_msb = (format & kByteMsb) != 0, bit_msb = (format & kBitMsb) != 0;
    // Where byte and bit order differ, the bytes of each unit are swapped so that the leftmost
    // pixels come first. The bit reversal below then puts the leftmost pixel in bit 7, as Pixel
    // expects.
    if (byte_msb != bit_msb && unit > 1 && g.RowBytes % unit == 0)
      for (size_t k = 0; k + unit <= g.Bits.size(); k += unit)
        std::reverse(g.Bits.begin() + k, g.Bits.begin() + k + unit);
    if (!bit_msb)
      for (auto& b : g.Bits) b = Reverse(b);
  }
  return true;
}

bool ReadEncodings(Reader& r, PcfFont& font) {
  const uint32_t min2 = r.U16(), max2 = r.U16(), min1 = r.U16(), max1 = r.U16();
  r.U16();  // default char
  if (r.bad || min2 > max2 || min1 > max1 || max2 > 255 || max1 > 255) return false;
  for (uint32_t b1 = min1; b1 <= max1; ++b1)
    for (uint32_t b2 = min2; b2 <= max2; ++b2) {
      // The index is read even for absent characters, since the entries are a dense grid, byte1
      // outermost. 0xFFFF marks an absent one; indices past the glyphs are dropped, so Find can
      // use a stored index unchecked.
      uint32_t idx = r.U16();
      if (r.bad) return false;
      if (idx != 0xFFFF && idx < font.Glyphs.size()) font.Index[b1 << 8 | b2] = idx;
    }
  return true;
}

bool ReadAccelerators(Reader& r, PcfFont& font) {
  // Skips the eight single bytes ahead of the line ascent and descent; what follows those two is
  // not read.
  for (int i = 0; i < 8; ++i) r.U8();
  font.Ascent = r.S32();
  font.Descent = r.S32();
  return !r.bad && font.Ascent >= -1024 && font.Ascent <= 1024 && font.Descent >= -1024 &&
         font.Descent <= 1024;
}

bool ReadProperties(Reader& r, PcfFont& font) {
  const uint32_t n = r.U32();
  if (r.bad || n > 4096) return false;
  struct Prop {
    uint32_t name;
    uint32_t is_string;
    uint32_t value;
  };
  std::vector<Prop> props(n);
  // Braced initialisers run left to right, so the three reads keep file order.
  for (auto& p : props) p = {r.U32(), r.U8(), r.U32()};
  // Records take 9 bytes, so n of them overrun a multiple of 4 by n & 3. Five take 45 bytes and
  // need 3 more. If this passes the end, the next read fails.
  if (n & 3) r.pos += 4 - (n & 3);
  const uint32_t strsize = r.U32();
  if (r.bad || !r.Need(strsize)) return false;
  const char* strings = reinterpret_cast<const char*>(r.data + r.pos);
  // An offset outside the pool, or a string with no terminator inside it, yields an empty string.
  auto str = [&](uint32_t off) -> std::string {
    if (off >= strsize) return {};
    const char* end = static_cast<const char*>(memchr(strings + off, 0, strsize - off));
    return end ? std::string(strings + off, end) : std::string();
  };
  for (const auto& p : props) {
    std::string name = str(p.name);
    if (name == "CHARSET_REGISTRY" && p.is_string) font.Registry = str(p.value);
    if (name == "CHARSET_ENCODING" && p.is_string) font.Encoding = str(p.value);
  }
  return true;
}

}  // namespace

bool PcfGlyph::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Rsb - Lsb || y >= Ascent + Descent) return false;
  // Column 9 is bit 6 of the row's second byte.
  return (Bits[static_cast<size_t>(y * RowBytes + x / 8)] >> (7 - x % 8)) & 1;
}

const PcfGlyph* PcfFont::Find(uint32_t code) const {
  auto it = Index.find(code);
  return it == Index.end() ? nullptr : &Glyphs[it->second];
}

bool PcfFont::Render(uint32_t code, int w, int h, std::vector<uint8_t>& cell, int dx,
                     int dy) const {
  // Cleared before the lookup, so an absent character leaves a blank cell of full size.
  cell.assign(static_cast<size_t>(w * h), 0);
  const PcfGlyph* g = Find(code);
  if (!g) return false;
  for (int y = 0; y < g->Ascent + g->Descent; ++y)
    for (int x = 0; x < g->Rsb - g->Lsb; ++x) {
      // Aligns baselines: with line ascent 14, glyph ascent 10 and dy 1, the top ink row lands on
      // row 5. Ink outside the cell is clipped.
      const int cx = dx + g->Lsb + x, cy = dy + Ascent - g->Ascent + y;
      if (cx >= 0 && cy >= 0 && cx < w && cy < h && g->Pixel(x, y))
        cell[static_cast<size_t>(cy * w + cx)] = 1;
    }
  return true;
}

void PcfFont::CentreIn(uint32_t sample, int w, int h, int& dx, int& dy) const {
  const PcfGlyph* g = Find(sample);
  // A font larger than the cell gets offset 0, not a negative one; an absent sample also gives dx
  // 0.
  dx = g ? std::max(0, (w - g->Width) / 2) : 0;
  dy = std::max(0, (h - Ascent - Descent) / 2);
}

// Tables are read in dependency order: bitmaps and encodings both rely on the glyphs from the
// metrics. On failure `font` may be partly filled.
bool ParsePcf(const uint8_t* data, size_t size, PcfFont& font, std::string& error) {
  font = PcfFont{};
  Reader head{data, size};
  if (head.U32() != 0x70636601) {  // "\1fcp"
    error = "not a PCF font";
    return false;
  }
  const uint32_t count = head.U32();
  if (head.bad || count > 64) {
    error = "bad PCF table count";
    return false;
  }
  std::vector<Table> tables(count);
  for (auto& t : tables) t = {head.U32(), head.U32(), head.U32(), head.U32()};
  if (head.bad) {
    error = "truncated PCF table directory";
    return false;
  }
  auto find = [&](uint32_t type) -> const Table* {
    for (const auto& t : tables)
      if (t.type == type) return &t;
    return nullptr;
  };
  const Table* metrics = find(kMetrics);
  const Table* bitmaps = find(kBitmaps);
  const Table* encodings = find(kEncodings);
  // The BDF accelerators win when both tables are present.
  const Table* accel = find(kBdfAccelerators) ? find(kBdfAccelerators) : find(kAccelerators);
  if (!metrics || !bitmaps || !encodings || !accel) {
    error = "PCF font lacks a required table";
    return false;
  }
  Reader r{nullptr, 0};
  uint32_t format = 0;
  if (!OpenTable(data, size, *metrics, r, format) || !ReadMetrics(r, format, font.Glyphs)) {
    error = "bad PCF metrics table";
    return false;
  }
  if (!OpenTable(data, size, *bitmaps, r, format) || !ReadBitmaps(r, format, font.Glyphs)) {
    error = "bad PCF bitmaps table";
    return false;
  }
  if (!OpenTable(data, size, *encodings, r, format) || !ReadEncodings(r, font)) {
    error = "bad PCF encodings table";
    return false;
  }
  if (!OpenTable(data, size, *accel, r, format) || !ReadAccelerators(r, font)) {
    error = "bad PCF accelerators table";
    return false;
  }
  // Properties are optional: without them Registry and Encoding stay empty, but a malformed table
  // still fails the parse.
  if (const Table* props = find(kProperties)) {
    if (!OpenTable(data, size, *props, r, format) || !ReadProperties(r, font)) {
      error = "bad PCF properties table";
      return false;
    }
  }
  return true;
}

bool LoadPcf(const std::string& path, PcfFont& font, std::string& error) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> data;
  uint8_t buf[65536];
  int n;
  // gzread passes uncompressed files through unchanged, so both kinds take this path.
  while ((n = gzread(f, buf, sizeof buf)) > 0) {
    data.insert(data.end(), buf, buf + n);
    // Leaving here keeps n positive, so a file over 64 MiB is reported as unreadable, just like a
    // read error, where n is negative.
    if (data.size() > (64u << 20)) break;
  }
  const bool ok = n == 0;
  gzclose(f);
  if (!ok) {
    error = "cannot read " + path;
    return false;
  }
  return ParsePcf(data.data(), data.size(), font, error);
}

}  // namespace fontgen
