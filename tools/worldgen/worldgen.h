// The sample world generator: each content family has its own source file
// with one entry point, called in turn by main.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace worldgen {

// A picture being drawn, 8-bit channels, 0x00RRGGBB per pixel.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> px;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), px(size_t(w) * h, fill) {}
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) px[size_t(y) * width + x] = c;
  }
  uint32_t Get(int x, int y) const { return px[size_t(y) * width + x]; }
  void FillRect(int x, int y, int w, int h, uint32_t c);
};

// Writes a 24-bit bottom-up BMP; throws std::runtime_error on failure.
void WriteBmp(const std::string& path, const Image& img);
// Writes bytes to a file; throws on failure.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteFile(const std::string& path, const std::string& bytes);
// UTF-8 to code page 949 (the game's text encoding); throws on failure.
std::string ToCp949(const std::string& utf8);

// Content families (each in its own file).
void GenerateShellPictures(const std::string& dir);  // Vuza1, Vuza2, Vuza0, Block1..5
void GenerateTileSheets(const std::string& dir);     // Block1..5 (called by the above)
void GenerateAudio(const std::string& dir);          // MIDI pieces and wave effects
void GenerateTitleContent(const std::string& dir);   // Logo, Title, Menu, endings, text pages
void GenerateFieldWorld(const std::string& dir);     // Tosk.Dat, maps and map scripts
void GenerateBattleBanks(const std::string& dir);    // the battle's image banks

}  // namespace worldgen
