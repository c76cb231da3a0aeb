// The title's and the ending's pictures: "Logo", "Title", the menu sheet
// "Menu" and the five ending pictures, all drawn here; the text pages are in
// title_pages.cpp.
#include <cmath>
#include <string>

#include "title_art.h"
#include "worldgen.h"

namespace worldgen {

void GenerateTitlePages(const std::string& dir);  // title_pages.cpp

namespace {

using art::Mix;
using art::Rgb;

constexpr int kW = 640, kH = 480;

std::string Path(const std::string& dir, const std::string& name) { return dir + "/" + name; }

// A studio emblem: a ringed star over a dark field, with the project's name.
Image DrawLogo() {
  Image img(kW, kH, 0);
  art::VGradient(img, 0, 0, kW, kH, Rgb(4, 6, 16), Rgb(20, 16, 40));
  art::Glow(img, 320, 200, 170, Rgb(90, 110, 200), 0.5);
  art::Disc(img, 320, 200, 92, Rgb(200, 170, 90));
  art::Disc(img, 320, 200, 84, Rgb(24, 26, 60));
  // An eight-pointed star inside the ring.
  for (int y = 110; y <= 290; ++y)
    for (int x = 230; x <= 410; ++x) {
      const double dx = x - 320, dy = y - 200;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double a = std::atan2(dy, dx);
      const double spike = 20 + 56 * std::pow(std::fabs(std::cos(a * 4)), 6);
      if (r < spike) img.Set(x, y, Mix(Rgb(255, 240, 190), Rgb(210, 160, 70), r / 76));
    }
  const std::string name = "OSTREVANE PROJECT";
  art::BlockText(img, (kW - art::BlockTextWidth(name, 3)) / 2, 340, name, 3, Rgb(210, 200, 170));
  const std::string sub = "2026";
  art::BlockText(img, (kW - art::BlockTextWidth(sub, 2)) / 2, 380, sub, 2, Rgb(120, 120, 150));
  return img;
}

// The title: the game's name over a moonlit lake with a tower on its shore.
Image DrawTitle() {
  Image img(kW, kH, 0);
  art::VGradient(img, 0, 0, kW, 300, Rgb(8, 10, 40), Rgb(70, 60, 110));
  art::Stars(img, 260, 260, 7);
  art::Glow(img, 520, 170, 80, Rgb(200, 200, 240), 0.45);
  art::Disc(img, 520, 170, 24, Rgb(240, 236, 210));
  // Far hills and near mountains.
  art::FillBelow(img, 0, kW, [](int x) { return 250 - int(22 * std::sin(x * 0.013) + 14 * std::sin(x * 0.041)); },
                 300, Rgb(44, 40, 84));
  art::FillBelow(img, 0, kW, [](int x) {
    return 275 - int(40 * std::fabs(std::sin(x * 0.009 + 1)) + 10 * std::sin(x * 0.07));
  }, 300, Rgb(26, 24, 54));
  // The tower on the left shore.
  img.FillRect(96, 170, 36, 130, Rgb(16, 14, 34));
  for (int j = 0; j < 40; ++j) img.FillRect(114 - j / 2, 130 + j, j + 1, 1, Rgb(16, 14, 34));
  img.FillRect(110, 200, 8, 12, Rgb(250, 210, 110));  // a lit window
  // The lake below the horizon mirrors the sky, darker, with a moon path.
  for (int y = 300; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int my = 599 - y;  // mirror of the sky row
      uint32_t c = my >= 0 && my < 300 ? img.Get(x, my) : Rgb(10, 10, 30);
      c = Mix(c, Rgb(6, 8, 26), 0.55);
      if (std::abs(x - 520) < 10 + (y - 300) / 5 && (y / 3 + x / 7) % 4 == 0)
        c = Mix(c, Rgb(230, 230, 210), 0.6);
      img.Set(x, y, c);
    }
  const std::string name = "OSTREVANE";
  const int scale = 9;
  art::BlockTextFancy(img, (kW - art::BlockTextWidth(name, scale)) / 2, 40, name, scale,
                      Rgb(255, 236, 170), Rgb(196, 120, 40), Rgb(30, 16, 8));
  const std::string korean = ToCp949("오스트레반");
  const int kx = (kW - 2 * art::GameTextWidth(korean)) / 2;
  art::GameText(img, kx + 2, 122, korean, Rgb(20, 12, 6), 2);
  art::GameText(img, kx, 120, korean, Rgb(240, 220, 170), 2);
  return img;
}

// One menu item's panel with its label: plain, light letters on a dark
// plate; or chosen, its colours turned round: dark letters on a bright gold
// plate, seen at a glance among the dark ones.
void DrawMenuItem(Image& sheet, int y, const std::string& label, bool highlighted) {
  const uint32_t edge = highlighted ? Rgb(255, 240, 190) : Rgb(110, 90, 60);
  art::VGradient(sheet, 1, y + 1, 186, 27, highlighted ? Rgb(250, 222, 140) : Rgb(30, 28, 56),
                 highlighted ? Rgb(214, 164, 70) : Rgb(14, 12, 30));
  art::Frame(sheet, 0, y, 188, 29, edge);
  const int w = art::GameTextWidth(label);
  const int x = (188 - w) / 2, ty = y + 7;
  if (highlighted) {
    art::GameText(sheet, x, ty, label, Rgb(40, 20, 34));
    return;
  }
  art::GameText(sheet, x + 1, ty + 1, label, Rgb(8, 8, 8));
  art::GameText(sheet, x, ty, label, Rgb(170, 160, 140));
}

// A small gem pointer; its hot spot is (10, 15), where the mouse points.
void DrawCursor(Image& sheet, int x0, int y0, bool bright) {
  const uint32_t rim = bright ? Rgb(255, 250, 220) : Rgb(200, 170, 90);
  const uint32_t body = bright ? Rgb(120, 200, 255) : Rgb(60, 120, 210);
  for (int j = 0; j < 24; ++j)
    for (int i = 0; i < 19; ++i) {
      const int dx = std::abs(i - 10), dy = std::abs(j - 15);
      if (dx + dy <= 8) sheet.Set(x0 + i, y0 + j, dx + dy >= 7 ? rim : Mix(body, rim, (i + j) / 60.0));
      if (j < 7 && dx == 0) sheet.Set(x0 + i, y0 + j, rim);  // a spark above the gem
    }
}

Image DrawMenuSheet() {
  Image sheet(kW, kH, 0);  // black is transparent
  const std::string labels[4] = {ToCp949("이야기"), ToCp949("새 게임"), ToCp949("불러오기"),
                                 ToCp949("만든 사람들")};
  for (int i = 0; i < 4; ++i) {
    DrawMenuItem(sheet, 29 * i, labels[i], false);
    DrawMenuItem(sheet, 116 + 29 * i, labels[i], true);
  }
  DrawCursor(sheet, 0, 232, false);
  DrawCursor(sheet, 19, 232, true);
  // The plate shown while the next scene loads.
  art::VGradient(sheet, 1, 257, 149, 50, Rgb(50, 40, 90), Rgb(20, 16, 40));
  art::Frame(sheet, 0, 256, 151, 52, Rgb(240, 200, 110));
  art::Frame(sheet, 3, 259, 145, 46, Rgb(110, 90, 60));
  const std::string wait = ToCp949("잠시만 기다리세요");
  art::GameText(sheet, (151 - art::GameTextWidth(wait)) / 2, 274, wait, Rgb(255, 240, 190));
  return sheet;
}

// An ending picture: a landscape in its own light with a caption.
Image DrawEnding(int n, const std::string& caption) {
  static const uint32_t skies[5][2] = {
      {Rgb(250, 170, 120), Rgb(120, 60, 110)}, {Rgb(120, 180, 240), Rgb(230, 230, 250)},
      {Rgb(30, 40, 90), Rgb(140, 90, 140)},    {Rgb(250, 220, 150), Rgb(200, 120, 70)},
      {Rgb(10, 10, 30), Rgb(40, 60, 100)}};
  Image img(kW, kH, 0);
  art::VGradient(img, 0, 0, kW, kH, skies[n][0], skies[n][1]);
  if (n == 2 || n == 4) art::Stars(img, 200, 300, 31u + n);
  art::Glow(img, 140 + 90 * n, 120, 80, Rgb(255, 250, 230), 0.5);
  art::Disc(img, 140 + 90 * n, 120, 26, Mix(skies[n][0], Rgb(255, 255, 240), 0.7));
  const uint32_t far = Mix(skies[n][1], Rgb(20, 20, 40), 0.5);
  const uint32_t near = Mix(skies[n][1], Rgb(5, 5, 10), 0.85);
  art::FillBelow(img, 0, kW, [n](int x) { return 330 - int(30 * std::sin(x * 0.011 + n)); }, kH, far);
  art::FillBelow(img, 0, kW, [n](int x) { return 390 - int(24 * std::sin(x * 0.023 + 2 * n)); }, kH, near);
  // A lone figure on the near ridge, looking at the light.
  const int fx = 420 - 40 * n, fy = 392 - int(24 * std::sin(fx * 0.023 + 2 * n));
  img.FillRect(fx - 4, fy - 34, 9, 26, near);
  art::Disc(img, fx, fy - 40, 6, near);
  art::BlockText(img, (kW - art::BlockTextWidth(caption, 3)) / 2, 436, caption, 3,
                 Mix(skies[n][0], Rgb(255, 255, 255), 0.6));
  return img;
}

}  // namespace

void GenerateTitleContent(const std::string& dir) {
  WriteBmp(Path(dir, "Logo.BMP"), DrawLogo());
  WriteBmp(Path(dir, "Title.BMP"), DrawTitle());
  WriteBmp(Path(dir, "Menu.BMP"), DrawMenuSheet());
  const char* names[5] = {"EndLynne", "EndJunon", "EndLedas", "EndSilma", "EndElpio"};
  // The heroes by the names the game and the README give them.
  const char* captions[5] = {"LYNEARD", "JUNON", "LEDAS", "SILMA", "THE END"};
  for (int n = 0; n < 5; ++n) WriteBmp(Path(dir, std::string(names[n]) + ".BMP"), DrawEnding(n, captions[n]));
  GenerateTitlePages(dir);
}

}  // namespace worldgen
