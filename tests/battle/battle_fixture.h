// The battle's test bench: a temporary current directory, the headless
// backend with a 640 x 480 back buffer, empty battle tables, and helpers to
// write small banks and place units.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/grid.h"
#include "battle/rules/effects.h"
#include "battle/rules/image_sizes.h"
#include "battle/rules/trig_tables.h"
#include "battle/rules/state.h"
#include "battle/rules/units.h"
#include "shell/pixel_layer.h"

namespace ost::battle_test {

// A bank of images w x h filled with one colour each (0: an empty slot).
std::vector<uint8_t> MakeBank(const std::vector<uint16_t>& colours, int w = 2, int h = 3);

// Empties the battle's tables: the map, the units, the effects, the image
// sizes and, in a program that draws, the images (battle_tables_draw.cpp;
// the rules' program links battle_tables_rules.cpp).
void ReleaseTables();

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file into the test's current directory.
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const;
  // A fresh flat battle map (or from the given heights).
  TBattleMap& NewMap(const std::vector<uint8_t>& heights = {});
  // Fills entry n of the image table with a w x h image of one colour (in
  // the rules' program, which draws nothing, only the size the rules see).
  void PutImage(int n, uint16_t colour, int w = 4, int h = 4);
  // The back buffer in screen coordinates.
  uint16_t Pixel(int x, int y) const;
  void ClearScreen(uint16_t colour = 0);
  // Selects the display format (0 RGB565, 1 RGB555) for loading and drawing.
  void UseFormat(int format);
  // A unit of the kind's statistics on (x, y) that resists no spell.
  static TBattleUnit* Make(int number, int kind, int x, int y, int facing = kFacingPlusX);
  // Casts code (runes '1'..'8', in order) by caster at rune level k on
  // target through the chant, with 50 AP; a target 0 is asked of chooser.
  static void Cast(TBattleUnit& caster, const std::string& code, int32_t target, uint8_t k,
                   TActionChooser* chooser = nullptr);

  std::string dir_;
};

}  // namespace ost::battle_test
