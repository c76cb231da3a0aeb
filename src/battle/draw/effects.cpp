// The effects' drawing and ageing frame by frame, and the aura sparks.
#include "battle/draw/images.h"
#include "shell/basic.h"

namespace ost {

namespace {

// Shows entry n of the image table on the effect (n outside 1..1216 counts
// as 1); a missing entry leaves the image shown before.
void ShowImage(TBattleEffect& e, uint16_t n) {
  if (n < 1 || n > kMaxBattleImages) n = 1;
  if (BattleImages[n]) e.ShownImage = n;
}

const TBattleImage* ShownEntry(const TBattleEffect& e) {
  return e.ShownImage != 0 ? BattleImages[e.ShownImage].get() : nullptr;
}

bool UpdateTrail(TBattleEffect& e) {
  if (e.Life > 0) {
    // The next copy, one step further along and brighter by Decay; the trail
    // is laid once whether or not a slot was free.
    SpawnEffect(e.X + e.DX, e.Y + e.DY, e.ImageNo, e.Intensity + e.Decay, e.Decay, e.DX, e.DY, e.Life - 1,
                e.ImageCount, e.Kind);
    e.Life = 0;
  }
  if (e.Intensity <= 0) return false;
  const TSprite* pixels = EffectSprite(e);
  switch (e.Kind) {
    case kEffectAddTrail: AddSprite(e.X, e.Y, pixels, e.Intensity); break;
    case kEffectDarkTrail: AddSprite(e.X, e.Y, pixels, -(e.Intensity / 3)); break;
    case kEffectBlueTrail: GlowSpriteBlue(e.X, e.Y, pixels, e.Intensity); break;
    default: GlowSpriteRed(e.X, e.Y, pixels, e.Intensity); break;
  }
  // A decay of 0 or less would keep the copy forever: it still fades by one.
  e.Intensity -= e.Decay > 0 ? e.Decay : 1;
  return true;
}

}  // namespace

const TSprite* EffectSprite(const TBattleEffect& e) {
  const TBattleImage* entry = ShownEntry(e);
  return entry ? entry->Pixels : nullptr;
}

void UpdateBattleEffects() {
  // From the top slot down: a copy spawned into a lower free slot is updated
  // in the same frame.
  for (int32_t s = kMaxBattleEffects; s >= 1; --s)
    if (BattleEffects[s] && !UpdateEffect(*BattleEffects[s])) ReleaseEffect(s);
}

bool UpdateEffect(TBattleEffect& e) {
  e.Delay = (e.Delay >= 1 && e.Delay <= 9) ? e.Delay - 1 : 0;
  if (e.Delay > 0) return true;
  // The image asked for (the first at the start, then the animation's) is
  // looked up in the table as it is drawn.
  ShowImage(e, uint16_t(e.ImageNo + e.ImageIndex));
  switch (e.Kind) {
    case kEffectMoving: {
      if (e.Life <= 0) return false;
      --e.Life;
      const TBattleImage* entry = ShownEntry(e);
      PutSprite(e.X, e.Y, entry ? entry->Pixels : nullptr);
      e.X += e.DX;
      e.Y += e.DY;
      const uint16_t last_column = entry ? entry->LastColumn : uint16_t(0);
      const uint16_t last_row = entry ? entry->LastRow : uint16_t(0);
      if (e.X < 0 || e.X > 2 * ScreenWidth - last_column || e.Y < 0 || e.Y > 2 * ScreenHeight - last_row)
        return false;
      break;
    }
    case kEffectAddTrail:
    case kEffectDarkTrail:
    case kEffectBlueTrail:
    case kEffectRedTrail:
      if (!UpdateTrail(e)) return false;
      break;
    default:
      return false;  // an unknown kind has nothing to show
  }
  if (e.ImageCount > 1) {
    e.ImageIndex = (e.ImageIndex + 1) % e.ImageCount;
    ShowImage(e, uint16_t(e.ImageNo + e.ImageIndex));
  }
  return true;
}

void TBattleParticle::Init(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t life,
                           int32_t age, uint16_t colour) {
  OriginX = X = x;
  OriginY = Y = y;
  DX = dx;
  DY = dy;
  Life = life;
  Age = age;
  StartColour = Colour = colour;
}

namespace {

// One pixel already in the display's format at a world position.
void PlotDisplayPixel(int x, int y, uint16_t colour) {
  const int64_t sx = int64_t(x) - ViewX, sy = int64_t(y) - ViewY;
  if (sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight) return;
  if (!Basic.BackLocked) Basic.LockBackBuffer();
  if (!Basic.BackLocked || !Basic.LockDesc.Pixels || !Basic.BackBuffer) return;
  if (sx >= Basic.BackBuffer->Width() || sy >= Basic.BackBuffer->Height()) return;
  if (Basic.LockDesc.Pitch < 2 * (sx + 1)) return;
  auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Basic.LockDesc.Pixels) +
                                          sy * Basic.LockDesc.Pitch);
  row[sx] = colour;
}

}  // namespace

void TBattleParticle::Step() {
  PlotDisplayPixel(X, Y, Colour);
  PlotDisplayPixel(X + 1, Y, Colour);
  X += DX;
  Y += DY;
  ++Age;
  uint8_t r, g, b;
  SplitPixel(Colour, r, g, b);
  MakePixel(r, uint8_t(g + 2), uint8_t(b + 1), Colour);
  // At or past its life (an age may start above it) the spark starts over.
  if (Age >= Life) {
    Age = 0;
    X = OriginX;
    Y = OriginY;
    Colour = StartColour;
  }
}

}  // namespace ost
