// Drawing one battle frame (pointer flag: the mouse pointer and the end-turn
// button; AP flag: the actor's action points; present flag: FlipScreen at the
// end). Every animation, pan and chooser of the battle draws through it, at
// most one frame per 10 ticks.
#pragma once
#include <bitset>
#include <cstdint>
#include <string>

namespace ost {

class TBattleUnit;
struct TDamageSettled;
struct THealSettled;
class TBattleScreen;

// Unit numbers drawn highlighted.
using THighlightSet = std::bitset<256>;

void RenderBattleFrame(uint8_t pointer, uint8_t ap, uint8_t present, const THighlightSet& highlight);
void RenderFrame(uint8_t pointer, uint8_t ap, uint8_t present);
// The screen the rules show through in the game, installed as the program
// starts (rules/screen.h).
TBattleScreen* RendererScreen();
// The tooltip of the unit under the pointer; a right click there shows its
// statistics until a key or a click (or ten seconds).
void DrawUnitTooltip();
// The pop-ups of damage and healing the rules settled for u (draw/popups.cpp):
// frames only.
void ShowDamage(const TBattleUnit& u, const TDamageSettled& d);
void ShowHeal(const TBattleUnit& u, const THealSettled& h);

// Text of the text renderer at world (x, y), drawn from a cache of the
// strings drawn before (the same pixels as HanTextOut; DrawBattleText draws
// through it).
void DrawCachedText(int32_t x, int32_t y, const std::string& text, uint32_t colour, uint8_t outline);

// The pointer in world coordinates; false without a mouse.
bool PointerWorld(int32_t& x, int32_t& y);

// Key help in the side panel: set when the program's first argument is "/H",
// "/h" or "/?".
extern bool BattleKeyHelp;
bool IsKeyHelpArgument(const std::string& arg);

}  // namespace ost
