// How a person is drawn (draw/person_draw.cpp).
#pragma once
#include <vector>

#include "field/people/person.h"
#include "platform/types.h"
#include "platform/point.h"

namespace ost {

// Shadow and image with the image's bottom centre on P (nothing while the
// person stands in a door cell).
void DrawPerson(TPerson& Person, TPoint P);
// The light see-through copy drawn after the map, so walls do not hide the
// person.
void DrawSilhouette(TPerson& Person, TPoint P);
// Draws the speech lines centred above the foot point P, then clears them
// once their time is reached. With taken (the boxes of the lines drawn
// before in the frame), the lines go up past a box they would cross, and
// their own box joins the list.
void DrawSpeech(TPerson& Person, TPoint P, std::vector<plat::Rect>* taken = nullptr);

}  // namespace ost
