// The banks behind the image table: the interface and effect banks read when
// the battle starts, one bank per unit kind read when the kind joins, and the
// release of every battle object when the battle ends.
#include <bitset>
#include <vector>

#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/rules/image_sizes.h"
#include "battle/rules/state.h"
#include "battle/rules/units.h"
#include "shell/image_bank.h"
#include "platform/files.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost {

namespace {

constexpr const char* kInterfaceBank = "zelboys1.dat";
constexpr uint16_t kInterfaceFirst = 1, kInterfaceLast = 77;
constexpr const char* kEffectBank = "zelboys2.dat";
constexpr uint16_t kEffectFirst = 1082, kEffectLast = 1216;

// Banks read in this battle, marked by their first entry: a bank counts as
// loaded as a whole, whatever its first slot holds.
std::bitset<kMaxBattleImages + 1> BanksRead;

// Slots of a bank held in memory into entries first..last; the slots read
// before the end of the bytes or a damaged image stay loaded.
int StoreBank(const uint8_t* data, size_t size, uint16_t first, uint16_t last,
              std::string* error) {
  if (first < 1 || last > kMaxBattleImages || first > last) {
    if (error) *error = "Bad image range";
    return 0;
  }
  const int count = last - first + 1;
  TImageBank bank = ReadImageBank(data, size, count, Basic.PixelFormat != 1);
  int stored = 0;
  for (int k = 1; k <= count; ++k) {
    TBankImage* slot = bank.Slot(k);
    if (!slot) continue;
    auto image = std::make_unique<TBattleImage>();
    image->Adopt(std::move(slot->Block), slot->HasBlock);
    SetBattleImage(first + k - 1, std::move(image));
    ++stored;
  }
  if (error) *error = bank.Error;
  return stored;
}

// A damaged bank is shown once, like any error of the battle, and the battle
// goes on with the entries read so far.
void ReportBankError(const std::string& file_name, const std::string& what) {
  Basic.AppException(TBankError(file_name + " : " + what));
}

// Reads a bank file by its name from the game's data folder; false when it
// cannot be opened.
bool ReadBankFile(const std::string& file_name, uint16_t first, uint16_t last) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(plat::ResolvePath(plat::Root::Data, file_name), &bytes))
    return false;
  std::string error;
  StoreBank(bytes.data(), bytes.size(), first, last, &error);
  if (!error.empty()) ReportBankError(file_name, error);
  return true;
}

void ReleaseImages() {
  for (auto& image : BattleImages) {
    if (!image) continue;
    image->Done();
    image.reset();
  }
  ClearBattleImageSizes();
}

void ReleaseEffectsAndUnits() {
  for (int32_t s = 1; s <= kMaxBattleEffects; ++s) ReleaseEffect(s);
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) ReleaseBattleUnit(n);
}

}  // namespace

int ReadBankBytes(const uint8_t* data, size_t size, uint16_t first, uint16_t last,
                  std::string* error) {
  return StoreBank(data, size, first, last, error);
}

bool ImageBankRead(uint16_t first) { return first >= 1 && first <= kMaxBattleImages && BanksRead[first]; }

bool LoadImageBank(const std::string& file_name, uint16_t first, uint16_t last) {
  if (first < 1 || first > kMaxBattleImages || BanksRead[first]) return false;
  // A bank that is not there leaves its entries empty (its units show nothing).
  if (ReadBankFile(file_name, first, last)) BanksRead[first] = true;
  return true;
}

bool LoadKindImages(uint8_t kind) {
  if (!KindHasBank(kind)) return false;
  const TUnitKind& k = UnitKinds[kind];
  return LoadImageBank(k.Bank, k.FirstImage, k.LastImage);
}

void LoadBattleImages() {
  BattleState.RosterBuilt = 0;
  // Units and effects borrow the images: they go first.
  ReleaseEffectsAndUnits();
  ReleaseImages();
  BanksRead.reset();
  FillTrigTables();
  if (!ReadBankFile(kInterfaceBank, kInterfaceFirst, kInterfaceLast))
    FatalError(std::string("File not found : ") + kInterfaceBank);
  BanksRead[kInterfaceFirst] = true;
  if (!ReadBankFile(kEffectBank, kEffectFirst, kEffectLast))
    FatalError(std::string("File not found : ") + kEffectBank);
  BanksRead[kEffectFirst] = true;
  MouseInit(Mouse);
  MouseClip(Mouse, 31, 33, 575, 423);
  MouseSetPos(Mouse, 32, 34);
}

void FreeBattleObjects() {
  if (BattleMap) {
    BattleMap->Done();
    BattleMap.reset();
  }
  ReleaseEffectsAndUnits();
  ReleaseImages();
  BanksRead.reset();
}

}  // namespace ost
