// The fixture's tables in a program that draws: the images with their pixels.
#include "battle/draw/images.h"
#include "battle_fixture.h"

namespace ost::battle_test {

void ReleaseTables() { FreeBattleObjects(); }

void BattleTest::PutImage(int n, uint16_t colour, int w, int h) {
  TSpriteBuffer block(w, h, colour);
  auto image = std::make_unique<TBattleImage>();
  image->Adopt(std::move(block), true);
  SetBattleImage(n, std::move(image));
}

}  // namespace ost::battle_test
