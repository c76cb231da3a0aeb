// The effect slots: spawning into the lowest free one, releasing.
#include "battle/rules/effects.h"

namespace ost {

// The array owns the effects and an empty pointer marks a free slot. Slot 0 is never filled.
std::unique_ptr<TBattleEffect> BattleEffects[kMaxBattleEffects + 1];

// On failure slot is left as it was, so the result must be tested first.
bool FindFreeEffectSlot(int32_t& slot) {
  for (int32_t s = 1; s <= kMaxBattleEffects; ++s) {
    if (!BattleEffects[s]) {
      slot = s;
      return true;
    }
  }
  return false;
}

// Returns null when every slot is taken, and the effect is then dropped. Otherwise the pointer is
// only borrowed: it dies when ReleaseEffect empties the slot.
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
  // A slot out of range or already empty is ignored, so releasing twice does nothing.
  if (slot < 1 || slot > kMaxBattleEffects || !BattleEffects[slot]) return;
  BattleEffects[slot].reset();
}

void TBattleEffect::Init(int32_t slot, int32_t x, int32_t y, uint16_t image_no,
                         int32_t intensity, int32_t decay, int32_t dx, int32_t dy, int32_t life,
                         int32_t image_count, uint8_t kind) {
  ImageNo = image_no;
  // The effect knows its own slot, the number ReleaseEffect takes.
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

}  // namespace ost
