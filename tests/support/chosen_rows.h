// Whether a list's chosen row is seen at a glance: its mean luminance over
// its row against another row's (the contrast of the two means, WCAG's
// (L1 + 0.05) / (L2 + 0.05)), and whether the texts of the rows beside each
// other keep apart (text_readability.h records which pixels each text's
// glyphs and outline wrote).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "text_readability.h"

namespace ost::test {

// A row of a list on the screen: x0..x1, y0..y1 inclusive.
struct TListRow {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

inline double LinearChannel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// Relative luminance of a 0x00RRGGBB pixel.
inline double LuminanceRgb(uint32_t c) {
  return 0.2126 * LinearChannel(((c >> 16) & 0xFF) / 255.0) + 0.7152 * LinearChannel(((c >> 8) & 0xFF) / 255.0) +
         0.0722 * LinearChannel((c & 0xFF) / 255.0);
}

// The mean luminance over a row of a frame of w pixels a row, each pixel's
// luminance given by lum.
template <class Pixel, class Lum>
double MeanRowLuminance(const std::vector<Pixel>& frame, int w, const TListRow& r, Lum lum) {
  double sum = 0;
  int n = 0;
  for (int y = r.Y0; y <= r.Y1; ++y)
    for (int x = r.X0; x <= r.X1; ++x, ++n) sum += lum(frame[size_t(y) * size_t(w) + size_t(x)]);
  return n ? sum / n : 0;
}

// How far the chosen row stands out from another: the brighter mean over
// the darker one, as contrast.
template <class Pixel, class Lum>
double RowContrast(const std::vector<Pixel>& frame, int w, const TListRow& chosen, const TListRow& other, Lum lum) {
  const double a = MeanRowLuminance(frame, w, chosen, lum), b = MeanRowLuminance(frame, w, other, lum);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
inline double RowContrast565(const std::vector<uint16_t>& frame, const TListRow& chosen, const TListRow& other) {
  return RowContrast(frame, 640, chosen, other, TextRecorder::Luminance);
}
inline double RowContrastRgb(const std::vector<uint32_t>& frame, const TListRow& chosen, const TListRow& other) {
  return RowContrast(frame, 640, chosen, other, LuminanceRgb);
}

// The recorded texts that are the list's items (code page 949), in the order
// given; a missing item is npos.
inline std::vector<size_t> ItemTexts(const TextRecorder& rec, const std::vector<std::string>& items) {
  std::vector<size_t> out;
  for (const std::string& item : items) {
    size_t found = std::string::npos;
    for (size_t t = 0; t < rec.Texts().size(); ++t)
      if (rec.Texts()[t].Bytes == item) found = t;
    out.push_back(found);
  }
  return out;
}

// "" when the texts of items next to each other in the list keep apart,
// with at least three clear pixels between them: more than the outline's
// reach of two, so that an outline grown on either row would still not meet
// the other; else a line for each pair that does not.
inline std::string TouchingRows(const TextRecorder& rec, const std::vector<size_t>& items, const std::string& place) {
  std::ostringstream out;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i] == std::string::npos || items[i + 1] == std::string::npos) continue;
    const int d = rec.Distance(items[i], items[i + 1]);
    if (d < 4)
      out << "\n  " << place << ": \"" << ReadableBytes(rec.Texts()[items[i]].Bytes) << "\" and \""
          << ReadableBytes(rec.Texts()[items[i + 1]].Bytes) << "\" come within " << d << " pixel" << (d > 1 ? "s" : "");
  }
  return out.str();
}

}  // namespace ost::test
