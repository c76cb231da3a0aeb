// The unit kinds' pictures as the rules ask after them: read a kind's bank
// before a unit of the kind is made, whether a bank was read, whether an
// image has pixels. The drawing layer, which holds the pixels, installs its
// banks when the program starts; without them nothing is read, every bank
// counts as read and no image has pixels.
#pragma once
#include <cstdint>

namespace ost {

class TBattleBanks {
 public:
  // Reads the pictures of a unit kind; whether they were read now (false
  // for a kind without a bank or with its bank in memory).
  virtual bool LoadKindImages(uint8_t) { return false; }
  // Whether the bank whose entries start at first was read in this battle.
  virtual bool ImageBankRead(uint16_t /*first*/) { return true; }
  // Whether image n has pixels.
  virtual bool HasImage(int32_t) { return false; }

 protected:
  ~TBattleBanks() = default;
};

// The installed banks (ones that read nothing when none are installed).
TBattleBanks& BattleBanks();
// Installs banks (null: none); returns the ones installed before.
TBattleBanks* SetBattleBanks(TBattleBanks* banks);

}  // namespace ost
