// Parts of the battle frame that must keep clear of each other: the boxes of
// the acting unit's points label, the walk cost and the tooltip, in world
// coordinates.
#pragma once
#include <array>
#include <climits>
#include <cstdint>
#include <string>

namespace ost {

class TBattleUnit;

// A box on screen; X1 and Y1 lie just past it.
struct TScreenBox {
  int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
  // True when the boxes share a pixel or lie less than gap pixels apart.
  bool Meets(const TScreenBox& o, int32_t gap = 0) const {
    return !Empty() && !o.Empty() && X0 < o.X1 + gap && o.X0 < X1 + gap && Y0 < o.Y1 + gap &&
           o.Y0 < Y1 + gap;
  }
  // Fully inside the view.
  bool OnScreen() const;
};

// The end-turn button's top on the screen (its left is 10).
constexpr int32_t kEndTurnButtonY = 400;

// A line of battle text at (x, y): 8 pixels a byte, 16 rows, two more pixels
// all round for the outline.
TScreenBox TextBox(int32_t x, int32_t y, const std::string& text);
// The action points the side panel and the points label show: the points
// left, or the debt (the fatigue, as minus) once none are left.
int32_t ShownActionPoints(const TBattleUnit& u);
// The acting unit's "AP PTS" label as DrawPointsLabel puts it; a box to keep
// clear of besides the other units' pictures and the side panel (the facing
// arrows) may be given.
TScreenBox PointsLabelBox(const TBattleUnit& u, int32_t& number_x, int32_t& pts_x, int32_t& y,
                          int32_t below = INT32_MAX, const TScreenBox* avoid = nullptr);
// The side panel's picture and the portrait of the acting unit u, where the
// frame draws them (empty without the picture).
TScreenBox PanelBox(const TBattleUnit& u);
TScreenBox PortraitBox(const TBattleUnit& u);

// The units under the pointer that get a tooltip (numbers, 0 ends the list).
// A right click on one shows its statistics first.
using TTooltipUnits = std::array<int32_t, 21>;
TTooltipUnits TooltipUnits();
// The last frame's points label and walk cost (empty when not drawn): the
// tooltips keep clear of them where the screen allows it.
inline std::array<TScreenBox, 2> FrameLabels{};
// The tooltips of the units, placed clear of FrameLabels.
void DrawTooltips(const TTooltipUnits& units);

}  // namespace ost
