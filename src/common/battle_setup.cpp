// The record through which the field starts a battle, and "Map.Inf", the
// battle ground it leaves for it.
#include "common/battle_setup.h"

#include <string>
#include <vector>

#include "platform/files.h"

namespace ost {

TBattleRequest BattleRequest;

void TBattleRequest::Clear() {
  HeroCount = 0;
  HeroMask = 0;
  for (TBattleGroup& g : Groups) g = TBattleGroup{};
}

std::string MapInfPath() { return plat::ResolvePath(plat::Root::User, kMapInfFile); }

uint8_t HeightClass(int h) {
  const int c = (h - 10) / 7;  // truncates toward zero: h 4..16 are class 0
  return c > 10 ? kNoGroundClass : uint8_t(c < 0 ? 0 : c);
}

std::optional<TBattleHeights> UnwrittenBattleGround;

void ResetBattleSetup() {
  BattleRequest = TBattleRequest{};
  UnwrittenBattleGround.reset();
}

void WriteMapInf(const TBattleHeights& Heights) {
  try {
    plat::MakeUserDir();  // a folder that cannot be made fails the write
    plat::WriteFileWhole(MapInfPath(), std::vector<uint8_t>(Heights.begin(), Heights.end()));
    UnwrittenBattleGround.reset();
  } catch (const plat::InOutError&) {
    // The old file stays as it was, and the battle starts on this ground,
    // never on that file; the caller shows the error.
    UnwrittenBattleGround = Heights;
    throw;
  }
}

void WriteFlatBattleGround() { WriteMapInf(TBattleHeights{}); }

TBattleHeights ReadBattleGround() {
  if (UnwrittenBattleGround) return *UnwrittenBattleGround;
  // Only the first 81 bytes matter; a missing file reads as none (flat
  // ground) and a short one as fewer (the rest stays 0).
  TBattleHeights ground{};
  size_t got = 0;
  plat::File file;
  if (file.Open(MapInfPath(), plat::File::Mode::Read)) {
    while (got < ground.size()) {
      const size_t n = file.ReadSome(ground.data() + got, ground.size() - got);
      if (n == 0) break;
      got += n;
    }
  }
  return ground;
}

}  // namespace ost
