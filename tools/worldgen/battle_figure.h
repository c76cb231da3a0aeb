// The battle's unit figures: a jointed puppet drawn from a style (colours,
// head, weapon, build) in a pose, seen from the front or from behind and
// facing screen-right; the caller mirrors it for the two left facings.
#pragma once
#include <cstdint>

#include "battle_paint.h"

namespace worldgen::battle {

enum class Weapon { None, Spear, Sword, TwinSwords, Dagger, Greatsword, Mace, ShortSword, Staff, Club, Lance };
enum class Headwear { Hair, Helm, Hood, WizardHat, Bandana, HornedHelm, Circlet };
enum class Build { Man, Woman, Boy, Heavy, Frog, Robed };

struct FigureStyle {
  Build build = Build::Man;
  Headwear head = Headwear::Hair;
  Weapon weapon = Weapon::Sword;
  uint32_t skin = Rgb(238, 196, 160);
  uint32_t hair = Rgb(120, 80, 40);
  uint32_t body = Rgb(90, 110, 160);   // tunic, coat or armour
  uint32_t trim = Rgb(220, 200, 120);  // belt, collar, armour edges
  uint32_t legs = Rgb(70, 60, 60);
  uint32_t boots = Rgb(80, 50, 30);
  uint32_t cape = 0;                   // 0: no cape
  uint32_t hat = Rgb(150, 150, 160);   // helm, hood or hat colour
  uint32_t steel = Rgb(200, 205, 215);
  uint32_t shaft = Rgb(120, 80, 40);
  uint32_t eyes = Rgb(30, 30, 60);
  bool beard = false;
  bool longHair = false;
  bool bow = false;  // carries a bow on the back (for its bow moves)
};

struct Pose {
  bool back = false;       // seen from behind (facing away)
  double bob = 0;          // whole body raised (+) or lowered (-), pixels
  double lean = 0;         // upper body shifted forward (+), pixels
  double crouch = 0;       // knees bent: hips lowered by this many pixels
  double footF = 3, footB = -3;  // foot positions along the facing
  double liftF = 0, liftB = 0;   // feet raised
  double kick = 0;         // front leg kicked forward, 0..1
  double armW = 75;        // weapon arm: 0 forward, 90 hanging, -90 raised
  double armO = 95;        // the other arm
  double reachW = 1, reachO = 1;  // arm extension 0.5..1.2
  double weaponAng = 1e9;  // weapon direction in degrees; 1e9 follows the arm
  bool bowDrawn = false;   // holds the bow up, string drawn (bow moves)
  bool bowAim = false;
  bool chant = false;      // arms up, eyes closed, hands glowing
  bool hurt = false;       // wincing face
  bool shut = false;       // eyes closed
  double glow = 0;         // glowing hands / weapon 0..1
};

constexpr int kFigureWidth = 57;
constexpr int kFigureHeight = 68;

// Draws the figure facing screen-right on a kFigureWidth x kFigureHeight
// picture whose bottom centre is the foot point.
Image DrawFigure(const FigureStyle& style, const Pose& pose);

}  // namespace worldgen::battle
