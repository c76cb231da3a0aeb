// Shared writers of the world generator.
#include <iconv.h>

#include <cstdio>
#include <stdexcept>

#include "worldgen.h"

namespace worldgen {

// Turns in-memory results into files: bytes and strings go to disk, an image becomes a 24-bit BMP,
// and UTF-8 text becomes CP949. WriteBmp builds the whole file in a vector, low byte first, and
// hands it to the byte version of WriteFile, which does the disk work and throws on failure.
void Image::FillRect(int x, int y, int w, int h, uint32_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path);
  size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  // fclose stands first so the file is closed even after a short write; its result also catches
  // data that fails only at the flush.
  bool ok = std::fclose(f) == 0 && n == bytes.size();
  if (!ok) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  WriteFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

static void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
static void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

void WriteBmp(const std::string& path, const Image& img) {
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const uint32_t row = (uint32_t(img.width) * 3 + 3) & ~3u;
  const uint32_t data = row * uint32_t(img.height);
  std::vector<uint8_t> v;
  v.reserve(54 + data);
  v.push_back('B');
  v.push_back('M');
  Put32(v, 54 + data);
  Put32(v, 0);
  Put32(v, 54);
  Put32(v, 40);
  Put32(v, uint32_t(img.width));
  Put32(v, uint32_t(img.height));
  Put16(v, 1);
  Put16(v, 24);
  Put32(v, 0);
  Put32(v, data);
  Put32(v, 2835);
  Put32(v, 2835);
  Put32(v, 0);
  Put32(v, 0);
  // A positive height in the header means bottom row first.
  for (int y = img.height - 1; y >= 0; --y) {
    for (int x = 0; x < img.width; ++x) {
      uint32_t c = img.Get(x, y);
      v.push_back(uint8_t(c));
      v.push_back(uint8_t(c >> 8));
      v.push_back(uint8_t(c >> 16));
    }
    for (uint32_t p = uint32_t(img.width) * 3; p < row; ++p) v.push_back(0);
  }
  WriteFile(path, v);
}

std::string ToCp949(const std::string& utf8) {
  iconv_t cd = iconv_open("CP949", "UTF-8");
  if (cd == (iconv_t)-1) throw std::runtime_error("iconv has no CP949");
  // CP949 takes at most two bytes per character, so the output always fits; the unused tail is cut
  // off below.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* o = out.data();
  size_t o_left = out.size();
  size_t r = iconv(cd, &in, &in_left, &o, &o_left);
  iconv_close(cd);
  if (r == size_t(-1)) throw std::runtime_error("text not representable in CP949: " + utf8);
  out.resize(out.size() - o_left);
  return out;
}

}  // namespace worldgen
