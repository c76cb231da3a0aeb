// The persons' looks and their drawing: a small figure of 32 x 56 pixels per
// facing and frame, and a 72 x 72 portrait for the named characters.
#include "field_people.h"

#include <cmath>

#include "field_art.h"

namespace worldgen::people {

using art::FillEllipse;
using art::Rgb;
using art::Shade;

namespace {
// Canvas colour of every figure. The header defines this value as transparent, so a look must stay
// clear of pure white: a white garment pixel would show as a hole. That is why the white clothes
// in the table are slightly tinted.
constexpr uint32_t kClear = 0xFFFFFF;
const uint32_t kSkin = Rgb(236, 196, 160), kTan = Rgb(200, 150, 110), kPale = Rgb(246, 216, 190);
}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Entries are filled by position in the order of Look's fields, and two colours or two
// flags swapped by mistake still compile. A cape colour of 0 is a mere filler: both drawing
// routines read it under the cape flag alone.
const std::vector<Look>& AllLooks() {
  // base, portrait, skin, hair, tunic, legs, boots, style, robe, beard, cape, cape colour, apron
  static const std::vector<Look> looks = {
      {8, 434, kSkin, Rgb(120, 70, 30), Rgb(50, 90, 190), Rgb(110, 80, 50), Rgb(70, 44, 24), Hair::Short, false, false, true, Rgb(180, 40, 40), false},       // 레미앙, the hero
      {28, 425, kSkin, Rgb(240, 210, 90), Rgb(60, 150, 70), Rgb(90, 70, 50), Rgb(80, 50, 30), Hair::Long, false, false, false, 0, false},                    // 리네르드
      {48, 427, kSkin, Rgb(200, 226, 250), Rgb(40, 90, 200), Rgb(40, 50, 110), Rgb(60, 60, 90), Hair::Short, false, false, false, 0, false},                 // 레다스, as in the battle
      {68, 426, kPale, Rgb(235, 235, 235), Rgb(110, 90, 150), Rgb(80, 70, 110), Rgb(60, 50, 50), Hair::Long, true, true, false, 0, false},                   // 쥬농
      {88, 428, kTan, Rgb(90, 60, 40), Rgb(230, 130, 30), Rgb(200, 110, 30), Rgb(120, 80, 40), Hair::Bald, true, false, false, 0, false},                    // 바스칼
      {108, 429, kSkin, Rgb(120, 120, 128), Rgb(140, 140, 150), Rgb(90, 90, 96), Rgb(60, 60, 64), Hair::Hood, false, false, false, 0, false},                // 아스가드, the plain figure
      {128, 430, kPale, Rgb(200, 50, 30), Rgb(240, 200, 60), Rgb(220, 170, 50), Rgb(150, 90, 40), Hair::Long, true, false, false, 0, false},                 // 실마
      {148, 431, kPale, Rgb(210, 220, 235), Rgb(40, 150, 150), Rgb(30, 110, 110), Rgb(60, 80, 80), Hair::Ponytail, true, false, true, Rgb(230, 230, 240), false},  // 엘피온
      {168, 432, kSkin, Rgb(40, 30, 50), Rgb(130, 50, 150), Rgb(100, 40, 120), Rgb(60, 30, 60), Hair::Ponytail, true, false, false, 0, false},               // 쥬리엘, the stall
      {188, 433, kPale, Rgb(230, 230, 235), Rgb(120, 90, 160), Rgb(90, 70, 120), Rgb(60, 50, 50), Hair::Bun, true, false, true, Rgb(200, 190, 120), false},   // 밀레나, the elder
      {268, 0, kTan, Rgb(120, 80, 40), Rgb(110, 140, 60), Rgb(120, 100, 70), Rgb(90, 60, 30), Hair::StrawHat, false, false, false, 0, false},               // a farmer
      {288, 0, kSkin, Rgb(70, 50, 30), Rgb(150, 100, 50), Rgb(70, 60, 50), Rgb(50, 36, 24), Hair::Cap, false, true, false, 0, true},                         // a merchant
      {308, 0, kSkin, Rgb(170, 170, 180), Rgb(120, 124, 140), Rgb(90, 90, 100), Rgb(50, 50, 56), Hair::Helmet, false, false, true, Rgb(40, 60, 150), false},  // a guard
      {328, 0, kSkin, Rgb(140, 90, 40), Rgb(220, 90, 60), Rgb(60, 80, 140), Rgb(70, 50, 30), Hair::Short, false, false, false, 0, false},                    // a boy
      {348, 0, kPale, Rgb(190, 190, 190), Rgb(120, 80, 60), Rgb(100, 70, 50), Rgb(60, 40, 30), Hair::Bun, true, false, false, 0, true},                      // an old woman
      {368, 0, kTan, Rgb(60, 40, 30), Rgb(200, 190, 170), Rgb(90, 70, 50), Rgb(60, 40, 30), Hair::Short, false, true, false, 0, true},                       // the innkeeper
      {388, 0, kPale, Rgb(220, 200, 150), Rgb(240, 240, 250), Rgb(220, 220, 235), Rgb(200, 180, 120), Hair::Hood, true, false, false, 0, false},             // a priest
      {408, 0, kSkin, Rgb(90, 50, 20), Rgb(180, 30, 40), Rgb(60, 60, 70), Rgb(40, 30, 30), Hair::Helmet, false, false, false, 0, false},                     // a soldier
  };
  return looks;
}

namespace {

// Draws the figure facing left (front view or back view); the caller mirrors.
void DrawLeftward(Image& img, const Look& k, bool back, int frame) {
  // Frames 0 and 2 both give 0, so the walk cycle passes through the standing pose between its two
  // strides.
  const int stride = frame == 1 ? 1 : (frame == 3 ? -1 : 0);  // near leg forward (+1) or back
  const int lift = stride != 0 ? 1 : 0;                       // the body bobs while striding
  // Gives row 2 when standing and row 1 when striding. Head, torso and arms hang from this value
  // and rise by one pixel, while the feet below use fixed rows and stay on the ground.
  const int top = 1 - lift + 1;
  const uint32_t skin = k.skin, cloth = k.tunic, dark = Shade(k.tunic, 70);
  // Cape behind the body in the front view.
  if (k.cape && !back) img.FillRect(9, top + 19, 15, 26, Shade(k.cape_colour, 80));
  // Legs and boots (or a robe with the feet peeking out).
  const int far_x = 17 - 2 * stride, near_x = 11 + 2 * stride;
  // The skirt gains one pixel on each side every three rows. Standing, it starts at row 35 with x
  // 10..21 and ends at row 52 with a spread of 17 / 3 = 5, so x 5..26. The boots then take the
  // last three rows, 53..55.
  if (k.robe) {
    for (int y = top + 33; y <= 52; ++y) {
      const int spread = (y - top - 33) / 3;
      for (int x = 10 - spread; x <= 21 + spread; ++x) img.Set(x, y, x < 13 ? Shade(cloth, 86) : Shade(cloth, 100));
    }
    img.FillRect(near_x - 1, 53, 5, 3, k.boots);
    img.FillRect(far_x, 53, 5, 3, Shade(k.boots, 80));
  } else {
    // The height 16 - top cancels the offset: top + 36 + 16 - top is 52, the first boot row, so
    // the bob never opens a gap between leg and boot. The far leg is painted first because in
    // frame 1 the two overlap (far x 15..18, near x 13..16).
    img.FillRect(far_x, top + 36, 4, 16 - top, Shade(k.legs, 80));
    img.FillRect(far_x - 1, 52, 6, 4, Shade(k.boots, 80));
    img.FillRect(near_x, top + 36, 4, 16 - top, k.legs);
    img.FillRect(near_x - 2, 52, 6, 4, k.boots);
  }
  // Torso with a belt, arms swinging against the legs.
  img.FillRect(10, top + 19, 12, 18, cloth);
  img.FillRect(10, top + 19, 3, 18, dark);
  if (!k.robe) img.FillRect(10, top + 33, 12, 2, Shade(k.legs, 60));
  // Painted after the belt and legs because it covers both: it starts on the chest and ends six
  // rows below the torso.
  if (k.apron && !back) img.FillRect(11, top + 25, 9, 18, Rgb(240, 236, 226));
  // The near arm shifts against the near leg. In frame 1 the leg goes from x 11 to 13 and the arm
  // from 7 to 5; in frame 3 the leg goes to 9 and the arm also to 9.
  const int arm = -2 * stride;
  img.FillRect(7 + arm, top + 20, 3, 13, dark);
  img.FillRect(7 + arm, top + 33, 3, 3, skin);
  img.FillRect(22 - arm, top + 20, 3, 13, Shade(cloth, 85));
  img.FillRect(22 - arm, top + 33, 3, 3, Shade(skin, 90));
  // Seen from behind, the cape has to come after torso and arms to hide them, but before the head
  // so that hair falls over it.
  if (k.cape && back) img.FillRect(9, top + 18, 14, 28, k.cape_colour);
  // Neck and head.
  img.FillRect(13, top + 16, 5, 4, Shade(skin, 90));
  const int hx = 15, hy = top + 10;
  FillEllipse(img, hx, hy, 6, 7, skin);
  const uint32_t hair = k.hair, hair_dark = Shade(k.hair, 75);
  // Hair goes on top of the bare skull. Most shapes sit one pixel right of the head's centre,
  // leaving the left side free for the face; the back view has none, so the haired styles cover
  // the skull there.
  switch (k.style) {
    case Hair::Short:
      FillEllipse(img, hx + 1, hy - 4, 6, 4, hair);
      if (back) FillEllipse(img, hx, hy - 1, 6, 6, hair);
      else img.FillRect(hx + 3, hy - 4, 4, 7, hair);
      break;
    case Hair::Long:
      FillEllipse(img, hx + 1, hy - 4, 7, 4, hair);
      img.FillRect(hx + 1, hy - 3, 6, 15, hair_dark);
      if (back) {
        FillEllipse(img, hx, hy, 7, 7, hair);
        img.FillRect(hx - 6, hy, 13, 12, hair);
      }
      break;
    case Hair::Ponytail:
      FillEllipse(img, hx + 1, hy - 4, 6, 4, hair);
      if (back) FillEllipse(img, hx, hy - 1, 6, 6, hair);
      else img.FillRect(hx + 3, hy - 4, 4, 7, hair);
      img.FillRect(hx + 6, hy - 1, 3, 13, hair_dark);
      break;
    case Hair::Bun:
      FillEllipse(img, hx + 1, hy - 4, 6, 4, hair);
      if (back) FillEllipse(img, hx, hy - 1, 6, 6, hair);
      else img.FillRect(hx + 3, hy - 4, 4, 6, hair);
      // The highest shape of this style: when striding hy is 11, so the centre is row 3 and the
      // radius of 3 just reaches row 0. Moving it up would clip it.
      FillEllipse(img, hx + 4, hy - 8, 3, 3, hair_dark);
      break;
    case Hair::Bald:
      FillEllipse(img, hx - 1, hy - 4, 2, 1, Shade(skin, 115));
      break;
    case Hair::Hood:
      // The hair colour serves as the hood's cloth. It covers the whole head first, and the front
      // view then paints a smaller oval of skin back in as the face opening.
      FillEllipse(img, hx + 1, hy - 1, 8, 9, hair);
      img.FillRect(hx - 7, hy + 5, 16, 6, hair_dark);
      if (!back) FillEllipse(img, hx - 2, hy + 1, 4, 5, skin);
      break;
    case Hair::Helmet:
      FillEllipse(img, hx, hy - 3, 7, 5, hair);
      img.FillRect(hx - 7, hy - 2, 15, 2, Shade(hair, 70));
      FillEllipse(img, hx, hy - 8, 1, 2, Rgb(200, 40, 40));
      if (back) FillEllipse(img, hx, hy, 6, 5, Shade(hair, 85));
      break;
    case Hair::StrawHat:
      // The hat has fixed colours and covers no hair, so the look's hair colour shows in this
      // style just through a beard.
      FillEllipse(img, hx, hy - 3, 11, 3, Rgb(230, 200, 110));
      FillEllipse(img, hx, hy - 6, 5, 3, Rgb(210, 180, 90));
      img.FillRect(hx - 5, hy - 5, 11, 1, Rgb(170, 60, 40));
      break;
    case Hair::Cap:
      FillEllipse(img, hx + 1, hy - 4, 6, 4, hair);
      img.FillRect(hx - 7, hy - 3, 6, 2, hair_dark);
      break;
  }
  // Must follow the hair, or the hood and fringe would paint over the features. Eyes at hx - 3 and
  // hx + 1 lie around a point left of the head's centre, which turns the gaze left.
  if (!back) {  // the face looks left
    const uint32_t eye = Rgb(30, 24, 30);
    img.Set(hx - 3, hy + 1, eye);
    img.Set(hx - 3, hy + 2, eye);
    img.Set(hx + 1, hy + 1, eye);
    img.Set(hx + 1, hy + 2, eye);
    img.Set(hx - 6, hy + 3, Shade(skin, 85));  // nose
    img.Set(hx - 2, hy + 5, Rgb(170, 80, 80));
    img.Set(hx - 1, hy + 5, Rgb(170, 80, 80));
    // The lower half of an ellipse centred on (hx - 1, hy + 4): nine pixels wide in its first row,
    // since 16 / 20 is within 1, and three wide in its last, where 25 / 30 leaves room for one
    // pixel to each side.
    if (k.beard) {
      for (int y = hy + 4; y <= hy + 9; ++y)
        for (int x = hx - 5; x <= hx + 3; ++x)
          if ((x - hx + 1) * (x - hx + 1) / 20.0 + (y - hy - 4) * (y - hy - 4) / 30.0 <= 1.0) img.Set(x, y, hair);
      // The beard has just covered the mouth, so one darker pixel stands in for it.
      img.Set(hx - 2, hy + 5, Shade(hair, 60));
    }
  }
}

}  // namespace

// Two drawings serve four facings: row 0 is the front as drawn, row 1 the front mirrored, row 2
// the back mirrored, row 3 the back as drawn. Neither row nor frame is range-checked; an unknown
// frame gives the standing pose.
Image DrawFigure(const Look& look, int row, int frame) {
  Image img(32, 56, kClear);
  const bool back = row >= 2;
  DrawLeftward(img, look, back, frame);
  const bool mirror = row == 1 || row == 2;  // down-right and up-right face the other way
  if (mirror) {
    // A second image is needed because mirroring in place would overwrite pixels still to be read.
    Image m(32, 56, kClear);
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 32; ++x) m.Set(31 - x, y, img.Get(x, y));
    // Keep the figure on its centre column: a mirror of a 32-wide figure
    // drawn around x 15.5 stays centred.
    return m;
  }
  return img;
}

// Paints from back to front, each layer covering the last, so the order of the steps is part of
// the picture. Unlike a figure it is opaque, as the background sets each pixel. It doesn't look at
// the portrait slot, so skipping looks with slot 0 is up to the caller.
Image DrawPortrait(const Look& k) {
  Image img(72, 72);
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 72; ++x) {
      // The weight is a whole percentage from 0 in the top row to 7100 / 72 = 98 in the bottom
      // one.
      uint32_t c = art::Mix(Rgb(60, 70, 110), Rgb(140, 150, 190), y * 100 / 72);
      if (x < 2 || y < 2 || x > 69 || y > 69) c = Rgb(220, 190, 110);
      else if (x < 3 || y < 3 || x > 68 || y > 68) c = Rgb(90, 70, 30);
      img.Set(x, y, c);
    }
  // The face's radii of 16 and 19 around this centre put the chin at row 53, right above the
  // shoulders, which begin at row 54.
  const int cx = 36, cy = 34;
  // Shoulders and clothes.
  for (int y = 54; y < 69; ++y)
    for (int x = 3; x < 69; ++x)
      if (std::abs(x - cx) < 14 + (y - 54) * 2) img.Set(x, y, std::abs(x - cx) < 4 && y < 60 ? Shade(k.skin, 90) : k.tunic);
  if (k.cape) {
    // Traces the slope of the shoulders: at row 56 the clothes end short of 18 pixels from the
    // centre, and the cape's pixel sits at exactly 18.
    for (int y = 56; y < 69; ++y) {
      img.Set(cx - 14 - (y - 54) * 2, y, k.cape_colour);
      img.Set(cx + 14 + (y - 54) * 2, y, k.cape_colour);
    }
  }
  img.FillRect(cx - 5, 46, 10, 10, Shade(k.skin, 88));
  const uint32_t hair = k.hair;
  // Goes down before the face so that the oval hides its middle and leaves hair at both sides.
  if (k.style == Hair::Long || k.style == Hair::Hood) img.FillRect(cx - 20, cy - 6, 40, 30, Shade(hair, 80));
  FillEllipse(img, cx, cy, 16, 19, k.skin);
  switch (k.style) {
    case Hair::Short: case Hair::Ponytail: case Hair::Bun: case Hair::Long: case Hair::Cap:
      FillEllipse(img, cx, cy - 14, 17, 9, hair);
      img.FillRect(cx - 17, cy - 14, 4, 14, hair);
      img.FillRect(cx + 13, cy - 14, 4, 14, hair);
      if (k.style == Hair::Bun) FillEllipse(img, cx, cy - 24, 7, 6, Shade(hair, 85));
      if (k.style == Hair::Ponytail) img.FillRect(cx + 16, cy - 8, 5, 26, Shade(hair, 80));
      if (k.style == Hair::Cap) img.FillRect(cx - 18, cy - 12, 36, 4, Shade(hair, 70));
      break;
    case Hair::Hood:
      // Fills the ring between two ellipses, leaving the face open. The inner one is centred five
      // rows lower, so the hood is thickest on top: in the middle column it covers rows 8..19,
      // twelve rows.
      for (int y = cy - 26; y < cy + 20; ++y)
        for (int x = cx - 22; x <= cx + 22; ++x) {
          const double o = std::hypot((x - cx) / 22.0, (y - cy + 2) / 24.0), i = std::hypot((x - cx) / 14.0, (y - cy - 3) / 17.0);
          if (o <= 1.0 && i > 1.0) img.Set(x, y, hair);
        }
      break;
    case Hair::Helmet:
      FillEllipse(img, cx, cy - 12, 18, 12, hair);
      img.FillRect(cx - 19, cy - 6, 38, 4, Shade(hair, 70));
      break;
    case Hair::StrawHat:
      FillEllipse(img, cx, cy - 12, 30, 6, Rgb(230, 200, 110));
      FillEllipse(img, cx, cy - 18, 14, 8, Rgb(210, 180, 90));
      break;
    case Hair::Bald:
      FillEllipse(img, cx - 6, cy - 12, 4, 2, Shade(k.skin, 115));
      break;
  }
  // Eyes, brows, nose, mouth.
  const uint32_t eye = Rgb(40, 30, 40);
  for (int s : {-1, 1}) {
    FillEllipse(img, cx + s * 7, cy + 1, 2, 2, Rgb(250, 250, 250));
    FillEllipse(img, cx + s * 7, cy + 1, 1, 1, eye);
    // A bald look gets fixed brown brows. Under a helmet the brows fall inside the rim band and
    // have its very shade, so they don't show.
    img.FillRect(cx + s * 7 - 3, cy - 4, 6, 1, Shade(k.style == Hair::Bald ? Rgb(90, 60, 40) : hair, 70));
  }
  img.FillRect(cx, cy + 4, 1, 5, Shade(k.skin, 80));
  img.FillRect(cx - 4, cy + 11, 8, 1, Rgb(170, 80, 80));
  // Comes last because it lies over chin and mouth; the mouth is then drawn again in a dark shade
  // of the beard.
  if (k.beard) {
    for (int y = cy + 8; y < cy + 24; ++y)
      for (int x = cx - 14; x <= cx + 14; ++x)
        if (std::hypot((x - cx) / 14.0, (y - cy - 8) / 16.0) <= 1.0) img.Set(x, y, hair);
    img.FillRect(cx - 4, cy + 11, 8, 1, Shade(hair, 60));
  }
  return img;
}

}  // namespace worldgen::people
