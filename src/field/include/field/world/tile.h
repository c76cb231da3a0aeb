// The field's object family: a sprite image (TTile), an image placed on a
// map cell (TMirage) and a thing that walks from cell to cell (TCharacter).
// Persons and floating messages derive from these. The virtual operations,
// in order: Draw, DrawAfter, Process, Move, Step.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "shell/image_bank.h"
#include "platform/point.h"

namespace ost {

class TTile {
 public:
  // An object without an image.
  TTile() = default;
  // Reads an image at the bank reader's position (after its tag byte) when
  // Load is set, converting it to RGB555 unless NoConvert; an image that the
  // bank ends inside of stays empty and Loaded() is false.
  TTile(TBankReader& F, bool NoConvert, bool Load);
  // Takes an image read by the bank reader.
  explicit TTile(TBankImage&& image);
  virtual ~TTile() = default;  // the family's one release: frees the block
  TTile(const TTile&) = delete;
  TTile& operator=(const TTile&) = delete;

  // Draws the image with its bottom centre on P (a null image draws nothing).
  virtual void Draw(TPoint P);
  // Does nothing; no member of the family overrides it.
  virtual void DrawAfter() {}
  // Once per field frame; false tells the owner that the object has
  // finished and is to be released.
  virtual bool Process() { return true; }
  virtual void Move(int /*DX*/, int /*DY*/) {}
  virtual void Step() {}

  // The pixel block to blit, or null.
  const TSprite* Sprite() const { return Block ? Block->Sprite() : nullptr; }
  bool Loaded() const { return Loaded_; }

  uint16_t LastColumn = 0;
  uint16_t LastRow = 0;
  uint16_t BlockSize = 0;
  std::unique_ptr<TSpriteBuffer> Block;  // null for an object without an image

 private:
  bool Loaded_ = true;
};

// Draws sprite with its bottom centre on P, as every member of the family
// places its image: (P.X - LastColumn div 2, P.Y - LastRow).
void DrawSpriteOnFoot(TPoint P, const TTile* image);

class TMirage : public TTile {
 public:
  explicit TMirage(int32_t AId) : Id(AId) {}
  bool Process() override { return true; }

  int32_t Id = 0;  // for persons the person id
  int32_t X = 0;   // the map cell it stands on
  int32_t Y = 0;
};

class TCharacter : public TMirage {
 public:
  explicit TCharacter(int32_t AId) : TMirage(AId) {}

  // Draws sprite 108 of the field's sprites, the plain figure.
  void Draw(TPoint P) override;
  // Advances a step under way; the object stays.
  bool Process() override;
  // Starts a step toward (X + DX, Y + DY) when the map lets a plain
  // character enter it: the target cell is reserved with Id + 100.
  void Move(int DX, int DY) override;
  // One frame of the step under way; after StepsPerCell counted frames the
  // character stands on the new cell.
  void Step() override;
  // Puts the character on a cell at once (off the map: nothing), clearing
  // its mark and any reservation around the old cell.
  void Warp(int AX, int AY);

  // True when this character counts only every second frame of a step
  // (persons of the map walking on their own).
  virtual bool WalksAtHalfSpeed() const { return false; }

  uint8_t ManualControl = 1;  // 0 while it walks a path given by a click
  std::string Path;           // remaining step digits of that path
  uint8_t Moving = 0;
  int32_t StepTicks = 0;
  TPoint Delta;               // direction of the current step
  int32_t AnimTick = 0;       // frames since the last animation frame
};

}  // namespace ost
