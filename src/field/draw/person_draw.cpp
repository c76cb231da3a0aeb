// How a person is drawn: shadow and image in its cell, the see-through
// silhouette after the map, and the speech lines above its head.
#include "field/draw/person_draw.h"

#include <algorithm>
#include <vector>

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
// The text's outline reaches this far around its cells.
constexpr int kSpeechMargin = 2;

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

void DrawSpeech(TPerson& Person, TPoint P, std::vector<plat::Rect>* taken) {
  const std::string* SpeechLines = Person.SpeechLines;
  if (SpeechLines[1].empty()) return;
  int n = 1;
  while (n < 3 && !SpeechLines[n + 1].empty()) ++n;
  // The lines' box, outline included; moved up past the lines of others.
  int widest = 0;
  for (int i = 1; i <= n; ++i) widest = std::max(widest, 8 * int(SpeechLines[i].size()));
  int bottom = P.Y - 100 + 16 + kSpeechMargin;
  auto box = [&] {
    return plat::Rect{P.X - widest / 2 - kSpeechMargin, bottom - 20 * (n - 1) - 16 - 2 * kSpeechMargin,
                      P.X + widest / 2 + kSpeechMargin, bottom};
  };
  if (taken)
    for (bool moved = true; moved;) {
      moved = false;
      for (const plat::Rect& t : *taken) {
        const plat::Rect b = box();
        if (b.left < t.right && t.left < b.right && b.top < t.bottom && t.top < b.bottom) {
          bottom = t.top;
          moved = true;
        }
      }
    }
  const int last_top = bottom - 16 - kSpeechMargin;
  Basic.LockBackBuffer();
  if (Basic.BackLocked) {
    for (int i = 1; i <= n; ++i)
      HanTextOut(P.X - 4 * int(SpeechLines[i].size()), last_top - 20 * (n - i), SpeechLines[i],
                 Person.SpeechColours[i], 1);
  }
  if (taken) taken->push_back(box());
  Basic.UnlockBackBuffer();
  if (GameSystem.TimeReached(Person.SpeechExpiry)) Person.ClearSpeech();
}

}  // namespace ost
