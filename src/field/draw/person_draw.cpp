// How a person is drawn: shadow and image in its cell, the see-through
// silhouette after the map, and the speech lines above its head.
#include "field/draw/person_draw.h"

#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "text/win_han.h"

namespace ost {

namespace {

constexpr int kShadowAmount = -40;
constexpr int kShadeLevel = -15;
constexpr int kSilhouetteAmount = 40;

// A person standing in a door cell (floor 249 or 251 occupied reads 253 or
// 255) is hidden by the door.
bool InDoorCell(const TPerson& p) {
  const int floor = GameSystem.Map.GetCell(kLayerFloor, p.X, p.Y);
  return floor == 253 || floor == 255;
}

}  // namespace

void DrawPerson(TPerson& Person, TPoint P) {
  if (InDoorCell(Person)) return;
  Basic.LockBackBuffer();
  if (!Basic.BackLocked) return;
  if (const TTile* shadow = GameSystem.Sprite(kShadowSprite); shadow && shadow->Sprite())
    AddSprite(P.X - shadow->LastColumn / 2, P.Y - shadow->LastRow / 2 - 5, shadow->Sprite(),
              kShadowAmount);
  if (const TTile* image = GameSystem.Sprite(Person.ImageIndex()); image && image->Sprite()) {
    const int x = P.X - image->LastColumn / 2, y = P.Y - image->LastRow;
    if (Options.Effects == 1)
      ShadeSprite(x, y, image->Sprite(), kShadeLevel);
    else
      PutSprite(x, y, image->Sprite());
  }
  Basic.UnlockBackBuffer();
}

void DrawSilhouette(TPerson& Person, TPoint P) {
  if (Options.Effects == 0 || InDoorCell(Person)) return;
  const TTile* image = GameSystem.Sprite(Person.ImageIndex());
  if (!image || !image->Sprite()) return;
  Basic.LockBackBuffer();
  if (!Basic.BackLocked) return;
  const int x = P.X - image->LastColumn / 2, y = P.Y - image->LastRow;
  if (Options.Effects == 1)
    AddSprite(x, y, image->Sprite(), kSilhouetteAmount);
  else
    PutSpriteDither(x, y, image->Sprite());
  Basic.UnlockBackBuffer();
}

void DrawSpeech(TPerson& Person, TPoint P) {
  const std::string* SpeechLines = Person.SpeechLines;
  if (SpeechLines[1].empty()) return;
  int n = 1;
  while (n < 3 && !SpeechLines[n + 1].empty()) ++n;
  Basic.LockBackBuffer();
  if (Basic.BackLocked) {
    for (int i = 1; i <= n; ++i)
      HanTextOut(P.X - 4 * int(SpeechLines[i].size()), P.Y - 100 - 20 * (n - i), SpeechLines[i],
                 Person.SpeechColours[i], 1);
  }
  Basic.UnlockBackBuffer();
  if (GameSystem.TimeReached(Person.SpeechExpiry)) Person.ClearSpeech();
}

}  // namespace ost
