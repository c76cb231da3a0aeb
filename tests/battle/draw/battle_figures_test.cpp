// The damage pop-up's figures and the key help switch of the side panel.
#include <string>

#include "battle/draw/render.h"
#include "battle/rules/showing.h"
#include "rules/turn_fixture.h"

namespace ost::battle_test {
namespace {

// The amount is split into hundreds, tens and units, with leading zeros left blank but inner ones
// kept: 105 gives "1", "0", "5". The first figure takes everything above the tens, so 12345 gives
// "123", and a negative amount shows as 0.
TEST_F(TurnTest, DamageFigures) {
  struct Case {
    int amount;
    const char* h;
    const char* t;
    const char* u;
  };
  const Case cases[] = {{7, "", "", "7"},     {105, "1", "0", "5"}, {40, "", "4", "0"},
                        {0, "", "", "0"},     {999, "9", "9", "9"}, {1000, "10", "0", "0"},
                        {12345, "123", "4", "5"}, {-3, "", "", "0"}};
  for (const Case& c : cases) {
    std::string f[3];
    DamageFigures(c.amount, f);
    EXPECT_EQ(f[0], c.h) << c.amount;
    EXPECT_EQ(f[1], c.t) << c.amount;
    EXPECT_EQ(f[2], c.u) << c.amount;
  }
}

TEST_F(TurnTest, KeyHelpArgument) {
  for (const char* a : {"/H", "/h", "/?"}) EXPECT_TRUE(IsKeyHelpArgument(a));
  // The whole argument has to match: "/H2" fails although it begins with "/H".
  for (const char* a : {"", "/x", "-h", "/H2", "H"}) EXPECT_FALSE(IsKeyHelpArgument(a));
}

}  // namespace
}  // namespace ost::battle_test
