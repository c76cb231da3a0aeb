// The BMP reader on tiny pictures of every depth and on broken headers.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "platform/bitmap.h"
#include "platform/files.h"
#include "test_dir.h"

namespace {

// Copies the top bits of the channel into the freed low bits, so the full range is reached: 31
// gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

// The defaults describe a bottom-up 8-bit picture of 3 x 2 pixels with a 40-byte info header, so a
// test names only the fields in which its shape differs.
struct BmpShape {
  int bits = 8;
  int width = 3, height = 2;
  bool top_down = false;
  uint32_t header = 40;
  uint32_t compression = 0;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue for BI_BITFIELDS
};

// The expected colours are 0xRRGGBB and keep the top row first even when the file stores its rows
// bottom-up.
struct Fixture {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> expected;  // top row first
};

// Stores the low n bytes of v, lowest first. The vector grows with zeros when the field lies past
// its end and never shrinks, so the same call builds a file and later overwrites a field in it. n
// must not exceed 4, the width of v.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int n) {
  if (b.size() < at + n) b.resize(at + n);
  for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Each product is cut to one byte: index 3 gives 111, 17 and 39, so 0x6F1127. The odd factors keep
// all 256 indices apart in every channel.
uint32_t PaletteColor(uint32_t i) { return ((i * 37 & 255) << 16) | ((i * 91 & 255) << 8) | (i * 13 & 255); }

// Writes a BMP of the shape with a pattern that differs in every pixel and
// channel, and the colours a correct reader must return.
Fixture Make(const BmpShape& s) {
  Fixture f;
  std::vector<uint8_t>& b = f.bytes;
  // The 12-byte header has 16-bit sizes, no compression field and palette entries of three bytes
  // instead of four.
  bool core = s.header == 12;
  // Runs ahead of the parts as they are laid down: past the headers here, then past any separate
  // masks and the palette, until it is the start of the pixels.
  size_t at = 14 + s.header;
  Put(b, 0, 'B' | ('M' << 8), 2);
  Put(b, 14, s.header, 4);
  if (core) {
    Put(b, 18, s.width, 2);
    Put(b, 20, s.height, 2);
    Put(b, 22, 1, 2);
    Put(b, 24, s.bits, 2);
  } else {
    Put(b, 18, uint32_t(s.width), 4);
    // A negative height marks rows stored from the top down.
    Put(b, 22, uint32_t(s.top_down ? -s.height : s.height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, s.bits, 2);
    Put(b, 30, s.compression, 4);
    if (s.compression == 3) {
      // Both arms come to 54. After a 40-byte header the masks are 12 extra bytes that push the
      // rest back, while the longer headers already hold them inside.
      size_t m = s.header == 40 ? at : 54;
      for (int i = 0; i < 3; ++i) Put(b, m + 4 * i, s.masks[i], 4);
      if (s.header == 40) at += 12;
    }
  }
  // Header fields not written above become zero. Among them is the colours-used count, where zero
  // stands for the full palette of the bit depth.
  b.resize(at);
  if (s.bits <= 8) {
    for (uint32_t i = 0; i < (1u << s.bits); ++i) Put(b, at + i * (core ? 3 : 4), PaletteColor(i), 3);
    at += (1u << s.bits) * (core ? 3 : 4);
    // Only three bytes of each entry are put, so the last four-byte entry gets its fourth byte
    // here.
    b.resize(at);
  }
  // Can be written only now, when masks and palette have moved the start of the pixels to its
  // final place.
  Put(b, 10, uint32_t(at), 4);
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
  // = 4 words, so 16 bytes for 15 used.
  size_t stride = (size_t(s.width) * s.bits + 31) / 32 * 4;
  // The rows must start as zeros, because the indices of the low depths are ORed into shared
  // bytes.
  b.resize(at + stride * s.height, 0);
  f.expected.resize(size_t(s.width) * s.height);
  for (int y = 0; y < s.height; ++y) {
    // In a bottom-up file of height 3, picture row 0 lies in stored row 2.
    size_t row = at + stride * size_t(s.top_down ? y : s.height - 1 - y);
    for (int x = 0; x < s.width; ++x) {
      uint32_t r5 = (x * 7 + y) % 32, g5 = (x + y * 3) % 32, b5 = (x * 5 + y * 11) % 32;
      uint32_t g6 = (x * 9 + y * 3) % 64;
      uint32_t r8 = (x * 40 + y) & 255, g8 = (x * 3 + y * 70) & 255, b8 = (x * 101 + y * 7) & 255;
      uint32_t& want = f.expected[size_t(y) * s.width + x];
      if (s.bits <= 8) {
        uint32_t idx = (x * 3 + y * 5) % (1u << s.bits);
        int per = 8 / s.bits;
        // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0;
        // at 1 bit, x = 9 falls in byte 1 with a shift of 6.
        int shift = 8 - s.bits * (x % per + 1);
        b[row + x / per] |= uint8_t(idx << shift);
        want = PaletteColor(idx);
      } else if (s.bits == 16 && s.compression == 3) {  // 565
        Put(b, row + 2 * x, (r5 << 11) | (g6 << 5) | b5, 2);
        want = (Widen5(r5) << 16) | (Widen6(g6) << 8) | Widen5(b5);
      } else if (s.bits == 16) {  // 555
        Put(b, row + 2 * x, (r5 << 10) | (g5 << 5) | b5, 2);
        want = (Widen5(r5) << 16) | (Widen5(g5) << 8) | Widen5(b5);
      } else if (s.bits == 24) {
        Put(b, row + 3 * x, (r8 << 16) | (g8 << 8) | b8, 3);
        want = (r8 << 16) | (g8 << 8) | b8;
      } else if (s.compression == 3) {  // masks red low, blue high
        // The channel order is the reverse of the plain 32-bit layout, so a reader that ignored
        // the masks would swap red and blue.
        Put(b, row + 4 * x, r8 | (g8 << 8) | (b8 << 16), 4);
        want = (r8 << 16) | (g8 << 8) | b8;
      } else {
        // The unused top byte is filled on purpose: it must not show up in the decoded colour.
        Put(b, row + 4 * x, 0xAA000000u | (r8 << 16) | (g8 << 8) | b8, 4);
        want = (r8 << 16) | (g8 << 8) | b8;
      }
    }
  }
  Put(b, 2, uint32_t(b.size()), 4);
  return f;
}

TEST(BmpReader, DecodesEveryDepthAndOrientation) {
  const BmpShape shapes[] = {
      {.bits = 1, .width = 13, .height = 3},
      {.bits = 1, .width = 9, .height = 2, .top_down = true},
      {.bits = 4, .width = 5, .height = 3},
      {.bits = 4, .width = 3, .height = 2, .top_down = true},
      {.bits = 8, .width = 3, .height = 3},
      {.bits = 8, .width = 5, .height = 2, .top_down = true},
      {.bits = 8, .width = 3, .height = 2, .header = 12},
      {.bits = 16, .width = 3, .height = 3},
      {.bits = 16, .width = 5, .height = 2, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
      {.bits = 16, .width = 3, .height = 2, .top_down = true, .header = 124, .compression = 3,
       .masks = {0xF800, 0x07E0, 0x001F}},
      {.bits = 24, .width = 1, .height = 1},
      {.bits = 24, .width = 5, .height = 3, .top_down = true},
      {.bits = 32, .width = 3, .height = 2},
      {.bits = 32, .width = 2, .height = 3, .header = 108, .compression = 3,
       .masks = {0xFF, 0xFF00, 0xFF0000}},
  };
  for (const BmpShape& s : shapes) {
    SCOPED_TRACE(testing::Message() << s.bits << " bits " << s.width << "x" << s.height
                                    << (s.top_down ? " top-down" : "") << " header " << s.header);
    Fixture f = Make(s);
    plat::BmpError error;
    auto bmp = plat::DecodeBmp(f.bytes.data(), f.bytes.size(), &error);
    // Ends the whole test on a failed decode, since the checks below dereference the result.
    ASSERT_TRUE(bmp) << error.message;
    EXPECT_EQ(bmp->width, s.width);
    EXPECT_EQ(bmp->height, s.height);
    EXPECT_EQ(bmp->rgb, f.expected);
  }
}

TEST(BmpReader, PaletteIndexPastThePaletteReadsBlack) {
  Fixture f = Make({.bits = 8, .width = 3, .height = 1});
  // The 256 entries stay in the file and the pixel offset is unchanged, so only the count in the
  // header puts indices 3 and 6 out of range.
  Put(f.bytes, 46, 2, 4);  // two colours used; the pixels use 0, 3 and 6
  auto bmp = plat::DecodeBmp(f.bytes.data(), f.bytes.size());
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->rgb, (std::vector<uint32_t>{PaletteColor(0), 0, 0}));
}

// Every case spoils a valid file, and the exact message shows which check refused it. Cases that
// shorten the file often rewrite the size field at offset 2 as well, to get past the file size
// check and reach the one meant. The pair 16384 and 16385 fixes the size limit: the first passes
// the dimension check and fails only for want of pixels.
TEST(BmpReader, RejectsBrokenHeaders) {
  struct Case {
    const char* what;
    BmpShape shape;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* message;
  };
  // Captures by copy, because the returned function runs long after these arguments are gone.
  auto set = [](size_t at, uint32_t v, int n) {
    return [=](std::vector<uint8_t>& b) { Put(b, at, v, n); };
  };
  const BmpShape p8{.bits = 8};
  const BmpShape p1{.bits = 1};
  const BmpShape rgb16{.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}};
  const Case cases[] = {
      {"empty", p8, [](auto& b) { b.clear(); }, "truncated file"},
      {"file header only", p8, [](auto& b) { b.resize(14); }, "truncated file"},
      {"info header cut", p8, [](auto& b) { b.resize(30); Put(b, 2, 30, 4); }, "truncated file"},
      {"file size above the data", p8, [](auto& b) { b.pop_back(); }, "truncated file"},
      {"pixels cut", p8, [](auto& b) { b.pop_back(); Put(b, 2, 0, 4); }, "pixel data past end of file"},
      {"bad magic", p8, set(0, 'B' | ('A' << 8), 2), "not a BMP file"},
      {"unknown header size", p8, set(14, 64, 4), "unsupported header"},
      {"zero width", p8, set(18, 0, 4), "bad dimensions"},
      {"negative width", p8, set(18, uint32_t(-3), 4), "bad dimensions"},
      {"width too large", p8, set(18, 16385, 4), "bad dimensions"},
      {"zero height", p8, set(22, 0, 4), "bad dimensions"},
      {"height too large", p8, set(22, 16385, 4), "bad dimensions"},
      {"top-down too large", p8, set(22, uint32_t(-16385), 4), "bad dimensions"},
      {"most negative height", p8, set(22, uint32_t(INT_MIN), 4), "bad dimensions"},
      {"huge but short", p8, [](auto& b) { Put(b, 18, 16384, 4); Put(b, 22, 16384, 4); },
       "pixel data past end of file"},
      {"two planes", p8, set(26, 2, 2), "bad plane count"},
      {"2 bits", p8, set(28, 2, 2), "unsupported bit count"},
      {"0 bits", p8, set(28, 0, 2), "unsupported bit count"},
      {"64 bits", p8, set(28, 64, 2), "unsupported bit count"},
      {"run-length coded", p8, set(30, 1, 4), "unsupported compression"},
      {"bit fields on 8 bits", p8, set(30, 3, 4), "unsupported compression"},
      {"palette above 256", p8, set(46, 257, 4), "palette too large"},
      {"palette above 2 for 1 bit", p1, set(46, 3, 4), "palette too large"},
      {"palette past the end", p8, [](auto& b) { b.resize(300); Put(b, 2, 300, 4); }, "truncated file"},
      {"offset past the end", p8, set(10, 100000, 4), "bad pixel data offset"},
      {"offset inside the palette", p8, set(10, 60, 4), "bad pixel data offset"},
      {"gapped mask", rgb16, set(54, 0xF00F, 4), "bad colour masks"},
      {"mask wider than 16 bits", rgb16, set(54, 0x1F800, 4), "bad colour masks"},
      {"masks cut", rgb16, [](auto& b) { b.resize(60); Put(b, 2, 60, 4); }, "truncated file"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so no damage carries over to the next.
    Fixture f = Make(c.shape);
    c.spoil(f.bytes);
    plat::BmpError error;
    EXPECT_FALSE(plat::DecodeBmp(f.bytes.data(), f.bytes.size(), &error)) << c.what;
    EXPECT_EQ(error.message, c.message) << c.what;
  }
  // A null pointer must be refused even when the length claims there is data.
  EXPECT_FALSE(plat::DecodeBmp(nullptr, 100));
}

TEST(BmpReader, WriterRoundTrips) {
  // Five pixels make 15 bytes a row, so the writer's row padding is exercised too.
  plat::Bitmap bmp{5, 3, {}};
  for (int i = 0; i < 15; ++i) bmp.rgb.push_back(PaletteColor(uint32_t(i) * 17) ^ uint32_t(i));
  auto bytes = plat::EncodeBmp24(bmp);
  auto back = plat::DecodeBmp(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgb, bmp.rgb);
  EXPECT_TRUE(plat::EncodeBmp24(plat::Bitmap{2, 2, {1, 2, 3}}).empty());  // too few pixels
}

TEST(NamedBitmap, ResourceFirstThenFileWithBmpAppendedAnyCase) {
  TestDir dir;
  plat::SetRoots(dir.path + "data", dir.path + "cur");
  // The widths differ, 2 here and 3 for the next picture, so the checks below can tell which file
  // was loaded.
  dir.Write("data/vuza1.bmp", Make({.bits = 24, .width = 2, .height = 1}).bytes);
  dir.Write("data/Block1.bmp", Make({.bits = 8, .width = 3, .height = 2}).bytes);
  // The length is given because the text holds a zero byte. The magic is right, so the error must
  // be about the missing rest.
  dir.Write("data/Broken.BMP", std::string("BM\0", 3));
  dir.Write("cur/Vuza2.BMP", Make({.bits = 24, .width = 2, .height = 1}).bytes);

  auto by_bare_name = plat::LoadNamedBitmap("Vuza1");  // the data folder, never the current one
  ASSERT_TRUE(by_bare_name);
  EXPECT_EQ(by_bare_name->width, 2);
  auto by_path = plat::LoadNamedBitmap(plat::RootDir(plat::Root::Data) + "Block1");
  ASSERT_TRUE(by_path);
  EXPECT_EQ(by_path->width, 3);
  plat::BmpError error;
  // This picture exists only in the current folder, which a bare name does not search.
  EXPECT_FALSE(plat::LoadNamedBitmap("Vuza2", &error));
  EXPECT_EQ(error.message, "file not found");
  EXPECT_FALSE(plat::LoadNamedBitmap("Broken", &error));
  EXPECT_EQ(error.message, "truncated file");

  // Registered after the file checks, as it hides the file of the same name. The single pixel and
  // its colour prove that the resource won.
  plat::RegisterBitmapResource("VUZA1", plat::Bitmap{1, 1, {0x123456}});
  auto resource = plat::LoadNamedBitmap("vuza1");
  // Cleared before the assertion, which could leave the test early and let the resource reach
  // later tests.
  plat::ClearBitmapResources();
  ASSERT_TRUE(resource);
  EXPECT_EQ(resource->rgb, std::vector<uint32_t>{0x123456});
}

TEST(NamedBitmap, PackAndStretchOntoSurfaces) {
  struct Case {
    uint32_t rgb;
    // The last case separates the layouts: green 4 is 1 in six bits but 0 in five, so 0x080400
    // packs to 0x0820 and 0x0400.
    uint16_t p565, p555;
  } cases[] = {{0xFFFFFF, 0xFFFF, 0x7FFF}, {0xFF0000, 0xF800, 0x7C00}, {0x00FF00, 0x07E0, 0x03E0},
               {0x0000FF, 0x001F, 0x001F}, {0x000000, 0, 0},           {0x080400, 0x0820, 0x0400}};
  for (auto c : cases) {
    EXPECT_EQ(plat::PackPixel(c.rgb, plat::PixelLayout::Rgb565), c.p565) << std::hex << c.rgb;
    EXPECT_EQ(plat::PackPixel(c.rgb, plat::PixelLayout::Rgb555), c.p555) << std::hex << c.rgb;
    // Widening fills only low bits that packing drops again, so a 565 value survives the trip
    // unchanged.
    EXPECT_EQ(plat::PackPixel(plat::UnpackPixel(c.p565, plat::PixelLayout::Rgb565),
                              plat::PixelLayout::Rgb565), c.p565);
  }
  // White must come back as 255 in each channel, not as the 248 a bare shift would give.
  EXPECT_EQ(plat::UnpackPixel(0xFFFF, plat::PixelLayout::Rgb565), 0xFFFFFFu);
  EXPECT_EQ(plat::UnpackPixel(0x7FFF, plat::PixelLayout::Rgb555), 0xFFFFFFu);

  // A 2 x 1 picture over a 4 x 2 surface: each colour covers its half.
  plat::Bitmap bmp{2, 1, {0xFF0000, 0x0000FF}};
  plat::Surface s(4, 2, plat::PixelLayout::Rgb555);
  plat::StretchBitmapToSurface(bmp, s);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s.Pixel(x, y), x < 2 ? 0x7C00 : 0x001F) << x << "," << y;
}

}  // namespace
