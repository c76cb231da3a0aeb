// A small painter for the battle's pixel art: shapes are laid down part by
// part (each part one flat colour); Finish shades every part along its own
// edges (lit from the upper left) and rings the picture with a dark outline.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "image_bank_writer.h"
#include "worldgen.h"

namespace worldgen::battle {

constexpr uint32_t Rgb(int r, int g, int b) {
  return uint32_t(r & 255) << 16 | uint32_t(g & 255) << 8 | uint32_t(b & 255);
}
uint32_t Mix(uint32_t a, uint32_t b, double t);  // t = 0 gives a, 1 gives b
uint32_t Scale(uint32_t c, double f);            // each channel times f, capped

struct Pt {
  double x, y;
};

class Paint {
 public:
  Paint(int w, int h);
  int Width() const { return w_; }
  int Height() const { return h_; }

  // Starts a new part; shaded parts get edge light and shadow in Finish.
  void Part(uint32_t colour, bool shaded = true);
  void Dot(int x, int y);
  void Ellipse(double cx, double cy, double rx, double ry);
  void Rect(double x, double y, double w, double h);
  void Poly(const std::vector<Pt>& pts);
  // A stroke with round ends of the given half width.
  void Capsule(double x0, double y0, double x1, double y1, double r);
  // A tapering stroke: half width r0 at the start, r1 at the end.
  void Taper(double x0, double y0, double x1, double y1, double r0, double r1);
  // Removes pixels (used to carve holes, e.g. in rings).
  void EraseEllipse(double cx, double cy, double rx, double ry);
  bool Opaque(int x, int y) const;

  // The finished picture: shading, then an outline of `outline` strength
  // (0 none; 1 a darkened ring of the neighbouring colour).
  Image Finish(bool outline = true) const;

 private:
  void Put(int x, int y);
  int w_, h_;
  std::vector<uint32_t> col_;
  std::vector<uint16_t> part_;
  std::vector<uint8_t> shaded_;
  uint32_t cur_ = 0;
  uint16_t id_ = 0;
};

// Picture helpers.
Image Blank(int w, int h);
Image Mirror(const Image& img);
// Blends colour c over every opaque pixel by t.
void Tint(Image& img, uint32_t c, double t);
// Pastes src over dst at (x, y), skipping clear pixels.
void Blit(Image& dst, const Image& src, int x, int y);
// Scaled copy (nearest pixel), for smaller icon variants.
Image Resize(const Image& img, int w, int h);
// Soft radial glow blended into the picture (clear pixels become coloured).
void GlowSpot(Image& img, double cx, double cy, double r, uint32_t c, double strength);
// Latin capitals and digits in the blocky display font, with an outline.
void Label(Image& img, int x, int y, const std::string& text, int scale, uint32_t top,
           uint32_t bottom, uint32_t outline);
int LabelWidth(const std::string& text, int scale);

}  // namespace worldgen::battle
