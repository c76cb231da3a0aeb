// The image-bank file form shared by the field's sprite bank ("Tosk.Dat")
// and the battle's banks: numbered slots with no header and no count, each a
// tag byte; tag 255 is followed by an image, any other tag is an empty slot.
// An image is u16 LastColumn (width - 1), u16 LastRow (height - 1), u16
// BlockSize, then BlockSize bytes holding a TSprite block (u16 width, u16
// height, width x height RGB565 pixels, 0xFFFF transparent), all
// little-endian.
//
// Nothing in the file is trusted: exactly BlockSize bytes are consumed per
// image whatever they hold, and a block that does not hold its own
// width x height pixels gives an image without a block (drawn as nothing).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/pixel_layer.h"

namespace ost {

constexpr uint8_t kBankImageTag = 255;

// One stored pixel in the RGB555 display format: 0xFFFF (transparent) to
// 0x7FFF, any other to 5-5-5 with green's lowest bit dropped, and a result of
// 0x7FFF to 0x7FFE so an opaque near-white never turns transparent.
uint16_t ConvertPixel555(uint16_t p);
// The sprite's own width x height pixels in place (a null sprite is left).
void ConvertSprite555(TSprite* sprite);

// The bytes of a bank with a read position.
class TBankReader {
 public:
  TBankReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}
  bool ReadU8(uint8_t* v);
  bool ReadU16(uint16_t* v);
  // Points at n bytes and moves past them; false (position kept) when fewer remain.
  bool Take(size_t n, const uint8_t** bytes);
  size_t Position() const { return Pos; }
  bool AtEnd() const { return Pos >= Size; }

 private:
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
};

// One image as a bank holds it.
struct TBankImage {
  uint16_t LastColumn = 0;
  uint16_t LastRow = 0;
  uint16_t BlockSize = 0;
  bool HasBlock = false;  // the block held its own pixels
  TSpriteBuffer Block;    // 0 x 0 when HasBlock is false

  // The block to draw, or null.
  const TSprite* Sprite() const { return HasBlock ? Block.Sprite() : nullptr; }
};

// Reads one image at the reader's position (after its tag byte); converts it
// to RGB555 unless NoConvert. False when the bank ends inside the image.
bool ReadBankImage(TBankReader& in, bool NoConvert, TBankImage* out);

struct TImageBank {
  // Slot n (1-based) at Slots[n - 1]; false entries of Present are empty.
  std::vector<TBankImage> Slots;
  std::vector<bool> Present;
  // "" when every slot was read; else why the rest stayed empty.
  std::string Error;

  int Count() const { return int(Slots.size()); }
  // The image of slot n (1..Count), or null for an empty or unknown slot.
  const TBankImage* Slot(int n) const;
  TBankImage* Slot(int n);
};

// Reads SlotCount slots. A bank that ends early keeps the slots read so far,
// leaves the rest empty and sets Error to "Read beyond end of file".
TImageBank ReadImageBank(const uint8_t* data, size_t size, int SlotCount, bool NoConvert);
// The same from a file path; false (bank empty, Error set to
// "File not found : " + path) when the file cannot be read.
bool LoadImageBankFile(const std::string& path, int SlotCount, bool NoConvert, TImageBank* out);

// Writes an image bank (for tests and tools): slots without an image get
// tag 0; each image is stored well formed.
std::vector<uint8_t> WriteImageBank(const std::vector<const TSprite*>& slots);

}  // namespace ost
