// Drawing one battle frame (pointer flag: the mouse pointer and the end-turn
// button; AP flag: the actor's action points; present flag: FlipScreen at the
// end), at most one frame per 10 ticks: the battle scene's loop draws every
// frame the battle's step asks for through it (draw/shown.h).
#pragma once
#include <bitset>
#include <cstdint>
#include <string>

namespace ost {

class TBattleUnit;
struct TDamageSettled;
struct THealSettled;
class TBattleBanks;

// Unit numbers drawn highlighted.
using THighlightSet = std::bitset<256>;

void RenderBattleFrame(uint8_t pointer, uint8_t ap, uint8_t present, const THighlightSet& highlight);
void RenderFrame(uint8_t pointer, uint8_t ap, uint8_t present);
// The banks the rules read pictures through in the game, installed as the
// program starts (rules/banks.h).
TBattleBanks* RendererBanks();
// The tooltip of the unit under the pointer; a right click there asks for
// its statistics view (StatsViewOf: the unit, until the view has ended), which
// the scene's loop shows after the frame (until a key or a click, or ten
// seconds: input/stats_view.h).
void DrawUnitTooltip();
extern int32_t StatsViewOf;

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
