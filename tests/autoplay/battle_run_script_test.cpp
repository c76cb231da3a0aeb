// The headless runner's battle words: events held until a state of the game
// ("when GATE ...") and the wipe of a battle side.
#include <gtest/gtest.h>

#include "autoplay/headless_script.h"

namespace ost::runner {
namespace {

using K = TScriptEvent::Kind;
using G = TScriptEvent::Gate;

TEST(BattleRunScript, HeldEventsAndWipes) {
  std::vector<TScriptEvent> e;
  std::string error;
  ASSERT_TRUE(ParseScript("at 9 when hero key 38\nat 9 when placing key 13\nat 3 wipe enemies\n"
                          "at 9 when battle wipe heroes\nat 9 when field line execute special script(2)\n"
                          "at 9 when facing click 288 258 right\n",
                          &e, &error))
      << error;
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].What, K::Wipe);  // sorted by frame, stable
  EXPECT_EQ(e[0].Code, 2);
  EXPECT_EQ(e[0].When, G::None);
  EXPECT_EQ(e[1].When, G::Hero);
  EXPECT_EQ(e[1].Code, 38);
  EXPECT_EQ(e[2].When, G::Placing);
  EXPECT_EQ(e[3].What, K::Wipe);
  EXPECT_EQ(e[3].Code, 1);
  EXPECT_EQ(e[3].When, G::Battle);
  EXPECT_EQ(e[4].What, K::Line);
  EXPECT_EQ(e[4].File, "execute special script(2)");
  EXPECT_EQ(e[4].When, G::Field);
  EXPECT_EQ(e[5].What, K::Click);
  EXPECT_EQ(e[5].Code, 2);
  EXPECT_EQ(e[5].When, G::Facing);
  for (const char* bad : {"at 1 when nowhere key 13\n", "at 1 when hero\n", "at 1 wipe all\n", "at 1 wipe\n"})
    EXPECT_FALSE(ParseScript(bad, &e, &error)) << bad;
}

}  // namespace
}  // namespace ost::runner
