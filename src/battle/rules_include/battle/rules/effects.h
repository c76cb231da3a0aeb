// The battle's effects as data: sparks, trails and missiles in a table of
// slots. A rule or action spawns one with its place, first image, kind and
// timing; the drawing layer (draw/effects.cpp, UpdateBattleEffects) draws and
// ages every effect once a frame and releases the finished ones.
#pragma once
#include <cstdint>
#include <memory>

namespace ost {

constexpr int kMaxBattleEffects = 1024;  // slots 1..1024

// Effect kinds.
enum : uint8_t {
  kEffectMoving = 1,      // opaque sprite moving by (DX, DY) for Life frames
  kEffectAddTrail = 2,    // additive fading trail
  kEffectDarkTrail = 3,   // darkening fading trail
  kEffectBlueTrail = 4,   // blue glow trail
  kEffectRedTrail = 5,    // red glow trail
};

struct TBattleEffect {
  // Places the effect in slot with its first image and timing; the delay and
  // the image last shown stay as they were.
  void Init(int32_t slot, int32_t x, int32_t y, uint16_t image_no, int32_t intensity,
            int32_t decay, int32_t dx, int32_t dy, int32_t life, int32_t image_count,
            uint8_t kind);

  int32_t Id = 0;          // its slot
  int32_t X = 0, Y = 0;    // screen point before the view offset
  uint16_t ImageNo = 0;    // the first image of its animation
  uint8_t Kind = 0;
  int32_t Intensity = 0;
  int32_t Decay = 0;
  int32_t DX = 0, DY = 0;
  int32_t Life = 0;
  int32_t ImageCount = 0;  // images of the animation, from ImageNo on
  int32_t ImageIndex = 0;  // the one shown now
  int32_t Delay = 0;       // 2..9: waits Delay - 1 frames before it shows
  // The image drawn: the last one asked for that the image table held (0
  // before any); kept by the drawing, which shows it when the one asked for
  // is missing.
  uint16_t ShownImage = 0;
};

// The slots; slot s holds an effect whose Id is s (entry 0 unused).
extern std::unique_ptr<TBattleEffect> BattleEffects[kMaxBattleEffects + 1];

// The lowest empty effect slot; false (slot unchanged) when all are in use.
bool FindFreeEffectSlot(int32_t& slot);
// Makes an effect in the lowest free slot (null when none is free).
TBattleEffect* SpawnEffect(int32_t x, int32_t y, uint16_t image_no, int32_t intensity,
                           int32_t decay, int32_t dx, int32_t dy, int32_t life,
                           int32_t image_count, uint8_t kind);
void ReleaseEffect(int32_t slot);

}  // namespace ost
