// Hero portraits: a framed bust in the colours of the kind's figure.
#include <algorithm>
#include <cmath>

#include "battle_art.h"
#include "battle_units.h"

namespace worldgen::battle {

namespace {

// Returns a copy of the style listed for the kind; a kind missing from KindArts falls through to
// the hood below.
FigureStyle PortraitStyle(int kind) {
  for (const KindArt& a : KindArts())
    if (a.kind == kind) return a.style;
  FigureStyle s;  // kind 7: a stranger in a grey hood
  s.head = Headwear::Hood;
  s.hat = Rgb(110, 110, 120);
  s.body = Rgb(80, 80, 90);
  s.trim = Rgb(160, 160, 170);
  return s;
}

// Paints from back to front, since later parts cover earlier ones. Sizes are in units of k, a 96th
// of the width, so at w = 48 the head radius is 11; the height only places the head at 42 percent
// and the shoulders at the bottom.
void Bust(Paint& pt, const FigureStyle& st, double w, double h) {
  const double k = w / 96.0;
  const double cx = w * 0.5, hy = h * 0.42, r = 22 * k;
  const bool hood = st.head == Headwear::Hood, horned = st.head == Headwear::HornedHelm;
  // Long hair falls behind the shoulders.
  if (st.longHair) {
    pt.Part(st.hair);
    pt.Ellipse(cx, hy + 12 * k, r + 6 * k, r + 14 * k);
  }
  // Shoulders and chest.
  if (st.cape) {
    pt.Part(st.cape);
    // A cape colour of 0 means no cape. It is wider than the body, 46 against 38 units, so it
    // shows at both sides.
    pt.Ellipse(cx, h + 8 * k, 46 * k, 34 * k);
  }
  pt.Part(st.body);
  pt.Ellipse(cx, h + 12 * k, 38 * k, 36 * k);
  pt.Part(st.trim);
  pt.Poly({{cx - 12 * k, h - 22 * k}, {cx + 12 * k, h - 22 * k}, {cx, h - 8 * k}});
  pt.Part(st.skin);
  pt.Rect(cx - 7 * k, hy + r * 0.7, 14 * k, 14 * k);
  if (hood) {
    pt.Part(st.hat);
    // Ellipse and drape belong to one part, so no shading seam appears where they join.
    pt.Ellipse(cx, hy - 2 * k, r + 7 * k, r + 8 * k);
    pt.Poly({{cx - r - 6 * k, hy}, {cx + r + 6 * k, hy}, {cx + r + 12 * k, h}, {cx - r - 12 * k, h}});
  } else {
    pt.Part(horned ? st.hat : st.hair);
    pt.Ellipse(cx, hy - 2 * k, r + 3 * k, r + 3 * k);
  }
  if (!hood && !horned) {  // ears
    // The ears come before the face, which then covers their inner halves.
    pt.Part(st.skin);
    pt.Ellipse(cx - r + 1 * k, hy + 4 * k, 3.5 * k, 5 * k);
    pt.Ellipse(cx + r - 1 * k, hy + 4 * k, 3.5 * k, 5 * k);
  }
  pt.Part(st.skin);
  // Narrower than the hair or hood behind it, which leaves a rim of that colour around the face.
  pt.Ellipse(cx, hy + 3 * k, r - 2 * k, r);
  pt.Part(Scale(st.skin, 0.8), false);  // the chin's shadow on the neck
  pt.Ellipse(cx, hy + r + 3 * k, 6 * k, 2.2 * k);
  pt.Part(Mix(st.skin, Rgb(255, 120, 120), 0.25), false);  // cheeks
  pt.Ellipse(cx - 12 * k, hy + 10 * k, 3 * k, 1.6 * k);
  pt.Ellipse(cx + 12 * k, hy + 10 * k, 3 * k, 1.6 * k);
  // Hair over the brow.
  if (!hood && !horned) {
    pt.Part(st.hair);
    pt.Poly({{cx - r - 2 * k, hy - 2 * k}, {cx - r, hy - r * 0.9}, {cx, hy - r - 3 * k}, {cx + r, hy - r * 0.9},
             {cx + r + 2 * k, hy - 2 * k}, {cx + 10 * k, hy - 10 * k}, {cx - 4 * k, hy - 8 * k}, {cx - 12 * k, hy - 11 * k}});
  }
  if (!hood && !horned && st.head != Headwear::Helm && st.head != Headwear::WizardHat) {  // the hair's shine
    pt.Part(Mix(st.hair, Rgb(255, 255, 255), 0.35), false);
    pt.Capsule(cx - 12 * k, hy - r + 4 * k, cx - 3 * k, hy - r + 1 * k, 1.3 * k);
  }
  if (st.head == Headwear::Helm || horned) {
    pt.Part(st.hat);
    pt.Ellipse(cx, hy - 8 * k, r + 4 * k, r - 4 * k);
    pt.Rect(cx - r - 4 * k, hy - 8 * k, 8 * k, 26 * k);
    pt.Rect(cx + r - 4 * k, hy - 8 * k, 8 * k, 26 * k);
    pt.Part(st.trim);
    pt.Rect(cx - 2 * k, hy - r - 1 * k, 4 * k, 16 * k);
  }
  if (st.head == Headwear::Bandana) {
    pt.Part(st.hat);
    pt.Rect(cx - r - 2 * k, hy - 12 * k, 2 * r + 4 * k, 7 * k);
  }
  if (st.head == Headwear::Circlet) {
    pt.Part(st.trim);
    pt.Rect(cx - r, hy - 9 * k, 2 * r, 3 * k);
    pt.Part(Rgb(80, 200, 255));
    pt.Ellipse(cx, hy - 7.5 * k, 3 * k, 3 * k);
  }
  if (st.head == Headwear::WizardHat) {
    pt.Part(st.hat);
    pt.Ellipse(cx, hy - 12 * k, r + 16 * k, 6 * k);
    pt.Poly({{cx - r + 2 * k, hy - 14 * k}, {cx + r - 2 * k, hy - 14 * k}, {cx + 14 * k, hy - 44 * k}, {cx - 4 * k, hy - 50 * k}});
  }
  if (horned) {
    pt.Part(Rgb(230, 220, 190));
    pt.Taper(cx - r, hy - 12 * k, cx - r - 12 * k, hy - 38 * k, 5 * k, 1 * k);
    pt.Taper(cx + r, hy - 12 * k, cx + r + 12 * k, hy - 38 * k, 5 * k, 1 * k);
    // The visor slot and its glowing eyes replace the whole face, so this branch returns before
    // eyes, mouth and beard are drawn.
    pt.Part(Rgb(30, 20, 30), false);
    pt.Rect(cx - 16 * k, hy - 2 * k, 32 * k, 7 * k);
    pt.Part(Rgb(255, 60, 40), false);
    pt.Ellipse(cx - 8 * k, hy + 1.5 * k, 3 * k, 2 * k);
    pt.Ellipse(cx + 8 * k, hy + 1.5 * k, 3 * k, 2 * k);
    return;
  }
  // Eyes, brows, nose, mouth.
  for (double ex : {cx - 8 * k, cx + 8 * k}) {
    // These features are only a few pixels across. Shading would darken most of such a small part,
    // so it is turned off for them.
    pt.Part(Rgb(255, 255, 255), false);
    pt.Ellipse(ex, hy + 2 * k, 4.2 * k, 3 * k);
    pt.Part(st.eyes, false);
    pt.Ellipse(ex + 0.5 * k, hy + 2 * k, 2.2 * k, 2.8 * k);
    // Hair colour 0 stands for no hair and would give black brows, so a grey of 60 is used,
    // darkened to 48.
    pt.Part(Scale(st.hair ? st.hair : Rgb(60, 60, 60), 0.8), false);
    pt.Rect(ex - 4.5 * k, hy - 4.5 * k, 9 * k, 1.8 * k);
  }
  pt.Part(Scale(st.skin, 0.78), false);
  pt.Rect(cx - 1 * k, hy + 6 * k, 2.5 * k, 6 * k);
  if (st.beard) {
    pt.Part(st.hair);
    // The beard covers the mouth area, so the mouth is drawn over it afterwards.
    pt.Ellipse(cx, hy + 18 * k, 15 * k, 10 * k);
    pt.Part(Scale(st.skin, 0.5), false);
    pt.Rect(cx - 5 * k, hy + 15 * k, 10 * k, 1.6 * k);
  } else {
    pt.Part(Rgb(170, 70, 70), false);
    pt.Rect(cx - 5 * k, hy + 15 * k, 10 * k, 1.8 * k);
  }
}

}  // namespace

Image Portrait(int kind, int w, int h) {
  Image img(w, h, 0);
  const uint32_t back = kind <= 6 ? Rgb(40, 60, 110) : Rgb(60, 50, 60);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance to the nearest border: 0 is the dark rim, 1 and 2 the gold band, and from 3 on
      // the background gradient shows.
      const int e = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      uint32_t c = Mix(Mix(back, 0xFFFFFF, 0.25), Scale(back, 0.5), double(y) / h);
      if (e == 0) c = Rgb(30, 20, 10);
      else if (e <= 2) c = Rgb(240, 200, 100);
      img.Set(x, y, c);
    }
  // The canvas is six pixels smaller each way and pasted at (3, 3), exactly inside the three-pixel
  // frame, so the bust cannot paint over it.
  Paint pt(w - 6, h - 6);
  Bust(pt, PortraitStyle(kind), w - 6, h - 6);
  Blit(img, pt.Finish(), 3, 3);
  return img;
}

}  // namespace worldgen::battle
