/*
 * Turns image-bank bytes into numbered sprite slots and back. Loading walks one reader forward
 * through the slots, reading a tag and then, for an image, its header and block, so each slot's
 * start depends on the previous one having been consumed exactly. Pixels are converted in place
 * during loading unless the caller opts out.
 */
#include "shell/image_bank.h"

#include "platform/files.h"

namespace ost {

uint16_t ConvertPixel555(uint16_t p) {
  if (p == 0xFFFF) return 0x7FFF;
  const uint16_t q = uint16_t(((p >> 11) & 31) << 10 | ((p >> 6) & 31) << 5 | (p & 31));
  // For example 0xFFDF, white but for green's lowest bit, packs to 0x7FFF and is moved to 0x7FFE.
  return q == 0x7FFF ? uint16_t(0x7FFE) : q;
}

// Run it once per block: a second pass would turn the transparent 0x7FFF into 0x3FFF, an opaque
// colour.
void ConvertSprite555(TSprite* sprite) {
  if (!sprite) return;
  uint16_t* px = sprite->Pixels();
  const size_t n = size_t(sprite->Width) * sprite->Height;
  for (size_t i = 0; i < n; ++i) px[i] = ConvertPixel555(px[i]);
}

bool TBankReader::ReadU8(uint8_t* v) {
  if (Pos + 1 > Size) return false;
  *v = Data[Pos++];
  return true;
}

bool TBankReader::ReadU16(uint16_t* v) {
  if (Pos + 2 > Size) return false;
  *v = uint16_t(Data[Pos] | Data[Pos + 1] << 8);
  Pos += 2;
  return true;
}

bool TBankReader::Take(size_t n, const uint8_t** bytes) {
  // Comparing with the remainder avoids overflow in Pos + n; the first test keeps the subtraction
  // from wrapping.
  if (Pos > Size || n > Size - Pos) return false;
  *bytes = Data + Pos;
  Pos += n;
  return true;
}

bool ReadBankImage(TBankReader& in, bool NoConvert, TBankImage* out) {
  *out = TBankImage{};
  if (!in.ReadU16(&out->LastColumn) || !in.ReadU16(&out->LastRow) || !in.ReadU16(&out->BlockSize))
    return false;
  const uint8_t* bytes = nullptr;
  if (!in.Take(out->BlockSize, &bytes)) return false;
  // The block counts only when it holds the pixels its own header announces.
  out->HasBlock = out->Block.Assign(bytes, out->BlockSize);
  if (out->HasBlock && !NoConvert) ConvertSprite555(out->Block.Sprite());
  // A malformed block still succeeds, since the reader already stands at the next tag; the slot is
  // then present but its Sprite() is null.
  return true;
}

const TBankImage* TImageBank::Slot(int n) const {
  if (n < 1 || n > Count() || !Present[size_t(n - 1)]) return nullptr;
  return &Slots[size_t(n - 1)];
}

TBankImage* TImageBank::Slot(int n) {
  if (n < 1 || n > Count() || !Present[size_t(n - 1)]) return nullptr;
  return &Slots[size_t(n - 1)];
}

TImageBank ReadImageBank(const uint8_t* data, size_t size, int SlotCount, bool NoConvert) {
  TImageBank bank;
  if (SlotCount < 0) SlotCount = 0;
  bank.Slots.resize(size_t(SlotCount));
  bank.Present.assign(size_t(SlotCount), false);
  TBankReader in(data, size);
  for (int i = 0; i < SlotCount; ++i) {
    uint8_t tag = 0;
    if (!in.ReadU8(&tag)) {
      bank.Error = "Read beyond end of file";
      break;
    }
    if (tag != kBankImageTag) continue;
    if (!ReadBankImage(in, NoConvert, &bank.Slots[size_t(i)])) {
      // Drops header fields filled in before the read failed.
      bank.Slots[size_t(i)] = TBankImage{};
      bank.Error = "Read beyond end of file";
      break;
    }
    bank.Present[size_t(i)] = true;
  }
  return bank;
}

bool LoadImageBankFile(const std::string& path, int SlotCount, bool NoConvert, TImageBank* out) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path, &bytes)) {
    *out = ReadImageBank(nullptr, 0, SlotCount, NoConvert);
    out->Error = "File not found : " + path;
    return false;
  }
  *out = ReadImageBank(bytes.data(), bytes.size(), SlotCount, NoConvert);
  // A truncated bank also returns true, so callers must check Error as well.
  return true;
}

std::vector<uint8_t> WriteImageBank(const std::vector<const TSprite*>& slots) {
  std::vector<uint8_t> out;
  auto u16 = [&out](size_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8 & 0xFF));
  };
  for (const TSprite* s : slots) {
    if (!s) {
      out.push_back(0);
      continue;
    }
    out.push_back(kBankImageTag);
    const size_t w = s->Width, h = s->Height;
    // A 3 x 2 sprite writes 2, 1, 16, 3, 2, then six pixels.
    u16(w ? w - 1 : 0);
    u16(h ? h - 1 : 0);
    u16(TSprite::ByteSize(w, h));
    u16(w);
    u16(h);
    const uint16_t* px = s->Pixels();
    for (size_t i = 0; i < w * h; ++i) u16(px[i]);
  }
  return out;
}

}  // namespace ost
