// The battle's image object, the image table and the sprite base of effects.
#include <algorithm>

#include "battle/draw/images.h"

namespace ost {

// Keeps the battle's images by number, from 1 up, and a separate size record in step with them. A
// table entry owns its pixels through Adopt, while SetImage lets another image borrow them, so a
// borrower must be gone or set anew before its entry is released.
std::unique_ptr<TBattleImage> BattleImages[kMaxBattleImages + 1];

const TSprite* BattleSpriteOf(int32_t n) {
  if (n < 1 || n > kMaxBattleImages || !BattleImages[n]) return nullptr;
  return BattleImages[n]->Pixels;
}

void SetBattleImage(int32_t n, std::unique_ptr<TBattleImage> image) {
  if (n < 1 || n > kMaxBattleImages) return;
  TBattleImageSize size;
  // Read before the move below empties image; a null image records an unfilled size.
  if (image) size = TBattleImageSize{true, image->LastColumn, image->LastRow};
  BattleImages[n] = std::move(image);
  NoteBattleImageSize(n, size);
}

std::unique_ptr<TBattleImage> TakeBattleImage(int32_t n) {
  if (n < 1 || n > kMaxBattleImages) return nullptr;
  NoteBattleImageSize(n, TBattleImageSize{});
  return std::move(BattleImages[n]);
}

void TBattleImage::Done() {
  Block_ = TSpriteBuffer();
  LastColumn = LastRow = BlockSize = 0;
  Pixels = nullptr;
}

void TBattleImage::SetImage(uint16_t n) {
  if (n < 1 || n > kMaxBattleImages) n = 1;
  const TBattleImage* entry = BattleImages[n].get();
  // An empty entry leaves the picture borrowed before in place.
  if (!entry || entry == this) return;
  LastColumn = entry->LastColumn;
  LastRow = entry->LastRow;
  BlockSize = entry->BlockSize;
  Pixels = entry->Pixels;
}

void TBattleImage::Adopt(TSpriteBuffer block, bool has_block) {
  Block_ = std::move(block);
  const TSprite* s = Block_.Sprite();
  if (!has_block || s->Width == 0 || s->Height == 0) {
    // A damaged image is an empty one: no size, nothing to draw.
    Done();
    return;
  }
  LastColumn = uint16_t(s->Width - 1);
  LastRow = uint16_t(s->Height - 1);
  // Capped, since a larger block would wrap in 16 bits: 65540 bytes would read as 4.
  BlockSize = uint16_t(std::min<size_t>(Block_.ByteSize(), 0xFFFF));
  Pixels = s;
}

void TBattleSprite::Init(uint16_t image_no, int32_t facing) {
  ImageNo = image_no;
  SetImage(image_no);
  Facing = facing;
  WalkFrame = 0;
}

}  // namespace ost
