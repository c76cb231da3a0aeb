// The real-window test's eyes and hands beside xdotool: pictures of the
// game's window and their comparison, and the window manager's close request.
//   window_probe shot WINDOW FILE.bmp
//       the game's 640 x 480 picture as the window shows it scaled (each of
//       the game's pixels read at its middle), to compare with the headless
//       runner's frames
//   window_probe close WINDOW          (WM_DELETE_WINDOW, as a close button sends it)
//   window_probe match A.bmp B.bmp X0 Y0 X1 Y1
//       exit 0 when at least 97% of the pixels of the rectangle (corners
//       inclusive) agree within 24 per channel
//   window_probe menu MENU.bmp [ITEM]
//       exit 0 when the system menu in MENU (with ITEM chosen, 1 the first;
//       without it whichever item is chosen) stands
//       over the field as the game's own drawing of its box makes it: the
//       box only darkens what lies under it, so no pixel inside it but the
//       items' texts may be lighter than the box drawn over white, and at
//       least 97% of the texts' pixels are seen; a person or a tree drawn
//       over the box breaks both
//   window_probe readable MENU.bmp
//       exit 0 when the system menu's items in MENU can be read: of the
//       pixels their glyphs cover (as the game's own drawing of the menu
//       writes them), at least 90% reach a contrast of 4.5 : 1 (WCAG
//       relative luminance) with every other pixel within 2 of them
// WINDOW is a decimal or 0x window id (xdotool search prints decimal).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "field/talk/system_menu.h"
#include "platform/bitmap.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "text/win_han.h"

// Last: Xlib's macros (KeyPress, Bool, ...) would break the game's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "window_probe: %s\n", message.c_str());
  return 2;
}

Window ParseWindow(const char* text) { return Window(std::strtoul(text, nullptr, 0)); }

std::optional<plat::Bitmap> ReadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return std::nullopt;
  return plat::DecodeBmp(bytes.data(), bytes.size());
}

// The size of the game's picture, as the headless runner makes its frames.
constexpr int kGameWidth = 640, kGameHeight = 480;

// Where the middle of the game's pixel (x, y) lies in the window: the
// renderer scales the picture as large as the window holds it, keeping its
// shape, centred, nearest neighbour (the game's logical size).
struct WindowScale {
  double scale;
  int left, top;

  static WindowScale Of(int width, int height) {
    const double scale = std::min(double(width) / kGameWidth, double(height) / kGameHeight);
    return {scale, (width - int(kGameWidth * scale)) / 2, (height - int(kGameHeight * scale)) / 2};
  }
  int X(int x) const { return left + int((x + 0.5) * scale); }
  int Y(int y) const { return top + int((y + 0.5) * scale); }
};

int Shot(Display* d, Window w, const std::string& path) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return Fail("no such window");
  XImage* img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (img == nullptr) return Fail("cannot read the window's pixels");
  const WindowScale at = WindowScale::Of(a.width, a.height);
  plat::Bitmap bmp;
  bmp.width = kGameWidth;
  bmp.height = kGameHeight;
  bmp.rgb.reserve(size_t(kGameWidth) * size_t(kGameHeight));
  for (int y = 0; y < kGameHeight; ++y)
    for (int x = 0; x < kGameWidth; ++x) {
      const unsigned long p = XGetPixel(img, at.X(x), at.Y(y));
      const uint32_t r = uint32_t((p & img->red_mask) >> __builtin_ctzl(img->red_mask));
      const uint32_t g = uint32_t((p & img->green_mask) >> __builtin_ctzl(img->green_mask));
      const uint32_t b = uint32_t((p & img->blue_mask) >> __builtin_ctzl(img->blue_mask));
      bmp.rgb.push_back(r << 16 | g << 8 | b);
    }
  XDestroyImage(img);
  const std::vector<uint8_t> bytes = plat::EncodeBmp24(bmp);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return out ? 0 : Fail("cannot write " + path);
}

int Close(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With no event mask the message goes to the window's own client.
  if (!XSendEvent(d, w, False, NoEventMask, &e)) return Fail("cannot send the close request");
  XSync(d, False);
  return 0;
}

int Channel(uint32_t rgb, int shift) { return int(rgb >> shift & 0xFF); }

struct Area {
  int x0, y0, x1, y1;
};

template <typename Each>
bool ForEachPixel(const plat::Bitmap& a, const plat::Bitmap& b, const Area& r, Each each) {
  if (a.width != b.width || a.height != b.height) return false;
  if (r.x0 < 0 || r.y0 < 0 || r.x1 >= a.width || r.y1 >= a.height || r.x0 > r.x1 || r.y0 > r.y1)
    return false;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) each(a.rgb[size_t(y) * size_t(a.width) + size_t(x)],
                                            b.rgb[size_t(y) * size_t(b.width) + size_t(x)]);
  return true;
}

int Match(const plat::Bitmap& a, const plat::Bitmap& b, const Area& r) {
  long agree = 0, all = 0;
  const bool ok = ForEachPixel(a, b, r, [&](uint32_t p, uint32_t q) {
    int worst = 0;
    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(p, shift) - Channel(q, shift)));
    agree += worst <= 24;
    ++all;
  });
  if (!ok) return Fail("the pictures differ in size or the rectangle lies outside");
  std::printf("%ld of %ld pixels agree\n", agree, all);
  return agree * 100 >= all * 97 ? 0 : 1;
}

// The system menu drawn by the game's code over white, with its items'
// texts or with blanks of the same lengths in their place.
plat::Bitmap MenuOverWhite(int width, int height, int selected, bool texts) {
  using namespace ost;
  plat::headless::Reset();
  ScreenWidth = int16_t(width);
  ScreenHeight = int16_t(height);
  ViewX = ViewY = 0;
  Basic.BackBuffer = std::make_shared<plat::Surface>(width, height, plat::PixelLayout::Rgb565);
  Basic.PixelFormat = 0;
  Basic.ColorKey = 0xFFFF;
  SetPixelFormat(0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Basic.BackBuffer->Row(y)[x] = 0xFFFF;
  HanInit(PutPixel16);
  HanSetGradient(0);
  std::vector<std::string> items = SystemMenuItems();
  if (!texts)
    for (std::string& item : items) item.assign(item.size(), ' ');
  TGraphicBox box = PopupMenuBox(items, 2);
  box.Selected = selected;
  box.Draw();
  if (Basic.BackLocked) Basic.UnlockBackBuffer();
  plat::Bitmap out;
  out.width = width;
  out.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.rgb.push_back(plat::UnpackPixel(Basic.BackBuffer->Pixel(x, y), plat::PixelLayout::Rgb565));
  HanDone();
  return out;
}

int MenuWith(const plat::Bitmap& menu, int selected) {
  const plat::Bitmap texts = MenuOverWhite(menu.width, menu.height, selected, true);
  const plat::Bitmap bound = MenuOverWhite(menu.width, menu.height, selected, false);
  long text = 0, seen = 0, lighter = 0;
  for (size_t i = 0; i < menu.rgb.size(); ++i) {
    if (bound.rgb[i] == 0xFFFFFF) continue;  // outside the box
    if (texts.rgb[i] != bound.rgb[i]) {
      ++text;
      int worst = 0;
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(Channel(texts.rgb[i], shift) - Channel(menu.rgb[i], shift)));
      seen += worst <= 24;
      continue;
    }
    bool light = false;
    for (int shift : {0, 8, 16}) light |= Channel(menu.rgb[i], shift) > Channel(bound.rgb[i], shift) + 12;
    lighter += light;
  }
  std::printf("item %d chosen: %ld of the %ld text pixels of the items are seen; %ld pixels inside the "
              "box are lighter than the box lets through\n",
              selected, seen, text, lighter);
  return text > 0 && seen * 100 >= text * 97 && lighter < 40 ? 0 : 1;
}

double Luminance(uint32_t rgb) {
  auto lin = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(Channel(rgb, 16)) + 0.7152 * lin(Channel(rgb, 8)) + 0.0722 * lin(Channel(rgb, 0));
}

int Readable(const plat::Bitmap& menu) {
  const plat::Bitmap texts = MenuOverWhite(menu.width, menu.height, 1, true);
  const plat::Bitmap bound = MenuOverWhite(menu.width, menu.height, 1, false);
  const int w = menu.width, h = menu.height;
  auto glyph = [&](int x, int y) {
    const size_t i = size_t(y) * size_t(w) + size_t(x);
    return texts.rgb[i] != bound.rgb[i];
  };
  long pixels = 0, contrasted = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!glyph(x, y)) continue;
      ++pixels;
      const double l = Luminance(menu.rgb[size_t(y) * size_t(w) + size_t(x)]);
      double worst = 21;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || glyph(nx, ny)) continue;
          const double o = Luminance(menu.rgb[size_t(ny) * size_t(w) + size_t(nx)]);
          worst = std::min(worst, (std::max(l, o) + 0.05) / (std::min(l, o) + 0.05));
        }
      contrasted += worst >= 4.5;
    }
  std::printf("%ld of the %ld glyph pixels of the menu's items reach 4.5:1\n", contrasted, pixels);
  return pixels > 0 && contrasted * 100 >= pixels * 90 ? 0 : 1;
}

int Menu(const plat::Bitmap& menu, int item) {
  if (item != 0) return MenuWith(menu, item);
  int rc = 1;
  for (int selected = 1; selected <= int(ost::SystemMenuItems().size()) && rc != 0; ++selected)
    rc = MenuWith(menu, selected);
  return rc;
}

}  // namespace

// A window that is gone or not yet mapped makes the call fail, not the probe.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if ((what == "shot" && argc == 4) || (what == "close" && argc == 3)) {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return Fail("cannot open the display");
    XSetErrorHandler(IgnoreXError);
    const int rc = what == "shot" ? Shot(d, ParseWindow(argv[2]), argv[3]) : Close(d, ParseWindow(argv[2]));
    XCloseDisplay(d);
    return rc;
  }
  if (what == "menu" && (argc == 3 || argc == 4)) {
    const auto menu = ReadBmp(argv[2]);
    if (!menu) return Fail("cannot read the picture");
    const int item = argc == 4 ? std::atoi(argv[3]) : 0;
    if (argc == 4 && (item < 1 || item > int(ost::SystemMenuItems().size()))) return Fail("no such item");
    return Menu(*menu, item);
  }
  if (what == "readable" && argc == 3) {
    const auto menu = ReadBmp(argv[2]);
    if (!menu) return Fail("cannot read the picture");
    return Readable(*menu);
  }
  if (what == "match" && argc == 8) {
    const auto a = ReadBmp(argv[2]), b = ReadBmp(argv[3]);
    if (!a || !b) return Fail("cannot read the pictures");
    const Area r{std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
    return Match(*a, *b, r);
  }
  return Fail("usage: shot WINDOW FILE | close WINDOW | match A B X0 Y0 X1 Y1 | menu MENU [ITEM] | readable MENU");
}
