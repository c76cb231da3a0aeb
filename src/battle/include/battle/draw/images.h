// The battle's images and effects: the image object and its descendants, the
// aura spark, the image table filled from the banks, the effect slots, the
// sine and cosine tables and the zoom transition.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/rules/image_sizes.h"
#include "shell/pixel_layer.h"

namespace ost {

constexpr int kMaxBattleEffects = 1024;  // slots 1..1024

// One image. An image of the table owns its pixel block; an effect borrows
// the block of the entry it shows (SetImage copies the four fields) and never
// releases it.
class TBattleImage {
 public:
  TBattleImage() = default;
  TBattleImage(const TBattleImage&) = delete;
  TBattleImage& operator=(const TBattleImage&) = delete;
  virtual ~TBattleImage() = default;
  // Releases what the object owns (the pixel block of a table image).
  virtual void Done();
  // Shows entry n of the table (n outside 1..1216 counts as 1); an empty
  // entry leaves the object as it is. Virtual so that a test can make it fail.
  virtual void SetImage(uint16_t n);

  // Takes the pixel block of an image read from a bank (already in the
  // display's format). The size comes from the block itself; a missing or
  // empty block makes an empty image (size 0, draws nothing).
  void Adopt(TSpriteBuffer block, bool has_block);

  uint16_t Width() const { return LastColumn; }
  uint16_t Height() const { return LastRow; }
  int32_t CenterX(int32_t x) const { return x - LastColumn / 2; }
  int32_t CenterY(int32_t y) const { return y - LastRow / 2; }
  bool Empty() const { return !Pixels || Pixels->Width == 0 || Pixels->Height == 0; }

  uint16_t LastColumn = 0;  // pixel width - 1
  uint16_t LastRow = 0;     // pixel height - 1
  uint16_t BlockSize = 0;   // bytes of the pixel block
  const TSprite* Pixels = nullptr;

 private:
  TSpriteBuffer Block_;  // owned storage (table images only)
};

// Base of effects.
class TBattleSprite : public TBattleImage {
 public:
  // A sprite borrows its block: nothing to release.
  void Done() override {}
  void Init(uint16_t image_no, int32_t facing);
  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  int32_t GetFacing() const { return Facing; }
  void SetFacing(int32_t facing) { Facing = facing; }

  uint16_t ImageNo = 0;  // entry shown (the first of an animation)
  int32_t Id = 0;        // unit number or effect slot
  int32_t X = 0, Y = 0;  // cell (units) or screen point before the view offset (effects)
  int32_t Facing = 0;    // 0, 4, 8 or 12
  int32_t WalkFrame = 0;
};

// Effect kinds.
enum : uint8_t {
  kEffectMoving = 1,      // opaque sprite moving by (DX, DY) for Life frames
  kEffectAddTrail = 2,    // additive fading trail
  kEffectDarkTrail = 3,   // darkening fading trail
  kEffectBlueTrail = 4,   // blue glow trail
  kEffectRedTrail = 5,    // red glow trail
};

class TBattleEffect : public TBattleSprite {
 public:
  void Init(int32_t slot, int32_t x, int32_t y, uint16_t image_no, int32_t intensity,
            int32_t decay, int32_t dx, int32_t dy, int32_t life, int32_t image_count,
            uint8_t kind);
  // One frame of the effect (drawing it); false when it is over.
  bool Update();

  int32_t Delay = 0;
  uint8_t Kind = 0;
  int32_t Intensity = 0;
  int32_t Decay = 0;
  int32_t ImageCount = 0;
  int32_t ImageIndex = 0;
  int32_t DX = 0, DY = 0;
  int32_t Life = 0;

 private:
  bool UpdateTrail();
};

// A spark of a chanting unit's aura; colours are in the display's format.
struct TBattleParticle {
  void Init(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t life, int32_t age,
            uint16_t colour);
  // Plots the spark (two display pixels), moves it, warms its colour and
  // restarts it at its origin once its age reaches its life.
  void Step();
  void Done() {}

  int32_t OriginX = 0, OriginY = 0;
  int32_t X = 0, Y = 0;
  int32_t DX = 0, DY = 0;
  uint16_t StartColour = 0;
  uint16_t Colour = 0;
  int32_t Life = 0;
  int32_t Age = 0;
};

// The battle's tables. Entry 0 of the image table is not used here (the map
// is BattleMap); slot s of the effects holds an effect whose Id is s.
extern std::unique_ptr<TBattleImage> BattleImages[kMaxBattleImages + 1];
extern std::unique_ptr<TBattleEffect> BattleEffects[kMaxBattleEffects + 1];
extern int32_t SinTable[360];  // sine of whole degrees x 1000, rounded
extern int32_t CosTable[360];
void FillTrigTables();

// The pixel block of an entry; null for an empty entry or a number off the table.
const TSprite* BattleSpriteOf(int32_t n);
// Puts image in entry n (1..kMaxBattleImages; null empties it) and notes its
// size for the rules (battle/rules/image_sizes.h); TakeBattleImage empties
// the entry and hands its image back. Entries are filled and emptied only
// through these (or all at once by the release of the table, which empties
// every size), so that the sizes follow the table.
void SetBattleImage(int32_t n, std::unique_ptr<TBattleImage> image);
std::unique_ptr<TBattleImage> TakeBattleImage(int32_t n);

// The lowest empty effect slot; false (slot unchanged) when all are in use.
bool FindFreeEffectSlot(int32_t& slot);
// Makes an effect in the lowest free slot (null when none is free).
TBattleEffect* SpawnEffect(int32_t x, int32_t y, uint16_t image_no, int32_t intensity,
                           int32_t decay, int32_t dx, int32_t dy, int32_t life,
                           int32_t image_count, uint8_t kind);
// One frame of every effect, slots 1024 down to 1; finished ones are released.
void UpdateBattleEffects();
void ReleaseEffect(int32_t slot);

// A bank that ends early or holds a damaged image.
class TBankError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The banks. LoadImageBank reads the bank's slots into entries first..last;
// false when this bank was already read in this battle (a bank is marked as a
// whole, whatever its first slot holds). A missing file leaves the entries
// empty and returns true; a short or damaged bank keeps what was read before
// the damage, is reported once and returns true.
bool LoadImageBank(const std::string& file_name, uint16_t first, uint16_t last);
// Whether the bank whose entries start at first was read in this battle.
bool ImageBankRead(uint16_t first);
// The bank of a unit kind; false for kinds without a bank (7, 8, above 14)
// and for a bank already in memory.
bool LoadKindImages(uint8_t kind);
// Empties the tables, fills the sine and cosine tables, reads the interface
// ("zelboys1.dat") and effect ("zelboys2.dat") banks (a missing one raises
// "File not found : " and its name) and sets up the mouse.
void LoadBattleImages();
// Releases the map, every effect, every unit, then every image.
void FreeBattleObjects();

// Bank slots as read from bytes in memory into entries first..: what a bank
// file would give (tests, fuzzing). Returns the slots read before the end or
// the first damaged image; *error gets the reason when not null.
int ReadBankBytes(const uint8_t* data, size_t size, uint16_t first, uint16_t last,
                  std::string* error);

// The half-second zoom transition; a zoom-in ends with the insets at a
// quarter of the screen and ZoomOn set, a zoom-out with all three at 0.
void ZoomView(bool zoom_in);

}  // namespace ost
