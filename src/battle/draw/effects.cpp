// Effect slots and their per-frame update, the aura sparks, and the sine and
// cosine tables.
#include <cmath>

#include "battle/draw/images.h"
#include "shell/basic.h"

namespace ost {

std::unique_ptr<TBattleEffect> BattleEffects[kMaxBattleEffects + 1];
int32_t SinTable[360];
int32_t CosTable[360];

void FillTrigTables() {
  constexpr double kPi = 3.14159265358979323846;
  for (int a = 0; a < 360; ++a) {
    SinTable[a] = int32_t(std::lround(std::sin(a * kPi / 180.0) * 1000.0));
    CosTable[a] = int32_t(std::lround(std::cos(a * kPi / 180.0) * 1000.0));
  }
}

bool FindFreeEffectSlot(int32_t& slot) {
  for (int32_t s = 1; s <= kMaxBattleEffects; ++s) {
    if (!BattleEffects[s]) {
      slot = s;
      return true;
    }
  }
  return false;
}

TBattleEffect* SpawnEffect(int32_t x, int32_t y, uint16_t image_no, int32_t intensity,
                           int32_t decay, int32_t dx, int32_t dy, int32_t life,
                           int32_t image_count, uint8_t kind) {
  int32_t slot = 0;
  if (!FindFreeEffectSlot(slot)) return nullptr;
  auto effect = std::make_unique<TBattleEffect>();
  effect->Init(slot, x, y, image_no, intensity, decay, dx, dy, life, image_count, kind);
  BattleEffects[slot] = std::move(effect);
  return BattleEffects[slot].get();
}

void ReleaseEffect(int32_t slot) {
  if (slot < 1 || slot > kMaxBattleEffects || !BattleEffects[slot]) return;
  BattleEffects[slot]->Done();
  BattleEffects[slot].reset();
}

void UpdateBattleEffects() {
  // From the top slot down: a copy spawned into a lower free slot is updated
  // in the same frame.
  for (int32_t s = kMaxBattleEffects; s >= 1; --s)
    if (BattleEffects[s] && !BattleEffects[s]->Update()) ReleaseEffect(s);
}

void TBattleEffect::Init(int32_t slot, int32_t x, int32_t y, uint16_t image_no,
                         int32_t intensity, int32_t decay, int32_t dx, int32_t dy, int32_t life,
                         int32_t image_count, uint8_t kind) {
  TBattleSprite::Init(image_no, 0);
  Id = slot;
  X = x;
  Y = y;
  Intensity = intensity;
  Decay = decay;
  DX = dx;
  DY = dy;
  Life = life;
  ImageCount = image_count;
  Kind = kind;
  ImageIndex = 0;
}

bool TBattleEffect::UpdateTrail() {
  if (Life > 0) {
    // The next copy, one step further along and brighter by Decay; the trail
    // is laid once whether or not a slot was free.
    SpawnEffect(X + DX, Y + DY, ImageNo, Intensity + Decay, Decay, DX, DY, Life - 1,
                ImageCount, Kind);
    Life = 0;
  }
  if (Intensity <= 0) return false;
  switch (Kind) {
    case kEffectAddTrail: AddSprite(X, Y, Pixels, Intensity); break;
    case kEffectDarkTrail: AddSprite(X, Y, Pixels, -(Intensity / 3)); break;
    case kEffectBlueTrail: GlowSpriteBlue(X, Y, Pixels, Intensity); break;
    default: GlowSpriteRed(X, Y, Pixels, Intensity); break;
  }
  // A decay of 0 or less would keep the copy forever: it still fades by one.
  Intensity -= Decay > 0 ? Decay : 1;
  return true;
}

bool TBattleEffect::Update() {
  Delay = (Delay >= 1 && Delay <= 9) ? Delay - 1 : 0;
  if (Delay > 0) return true;
  switch (Kind) {
    case kEffectMoving: {
      if (Life <= 0) return false;
      --Life;
      PutSprite(X, Y, Pixels);
      X += DX;
      Y += DY;
      if (X < 0 || X > 2 * ScreenWidth - LastColumn || Y < 0 || Y > 2 * ScreenHeight - LastRow)
        return false;
      break;
    }
    case kEffectAddTrail:
    case kEffectDarkTrail:
    case kEffectBlueTrail:
    case kEffectRedTrail:
      if (!UpdateTrail()) return false;
      break;
    default:
      return false;  // an unknown kind has nothing to show
  }
  if (ImageCount > 1) {
    ImageIndex = (ImageIndex + 1) % ImageCount;
    SetImage(uint16_t(ImageNo + ImageIndex));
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
