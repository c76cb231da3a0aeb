// The battle's images: the image object and the sprite, the aura spark, the
// image table filled from the banks, the drawing of the effects (their slots
// are the rules', rules/effects.h) and the zoom transition.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/rules/effects.h"
#include "battle/rules/trig_tables.h"
#include "battle/rules/image_sizes.h"
#include "shell/pixel_layer.h"

namespace ost {

// One image. An image of the table owns its pixel block.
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

// An image shown by entry number, with a cell and a facing.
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
  int32_t Id = 0;
  int32_t X = 0, Y = 0;  // cell
  int32_t Facing = 0;    // 0, 4, 8 or 12
  int32_t WalkFrame = 0;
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

// The image table. Entry 0 is not used here (the map is BattleMap).
extern std::unique_ptr<TBattleImage> BattleImages[kMaxBattleImages + 1];

// The pixel block of an entry; null for an empty entry or a number off the table.
const TSprite* BattleSpriteOf(int32_t n);
// Puts image in entry n (1..kMaxBattleImages; null empties it) and notes its
// size for the rules (battle/rules/image_sizes.h); TakeBattleImage empties
// the entry and hands its image back. Entries are filled and emptied only
// through these (or all at once by the release of the table, which empties
// every size), so that the sizes follow the table.
void SetBattleImage(int32_t n, std::unique_ptr<TBattleImage> image);
std::unique_ptr<TBattleImage> TakeBattleImage(int32_t n);

// One frame of an effect (rules/effects.h): waits out its delay, else
// draws it and ages it; false when it is over.
bool UpdateEffect(TBattleEffect& e);
// The pixel block an effect shows now (null before it has an image).
const TSprite* EffectSprite(const TBattleEffect& e);
// One frame of every effect, slots 1024 down to 1; finished ones are released.
void UpdateBattleEffects();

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

}  // namespace ost
