// How a person is drawn (draw/person_draw.cpp).
#pragma once
#include "field/people/person.h"
#include "shell/point.h"

namespace ost {

// Shadow and image with the image's bottom centre on P (nothing while the
// person stands in a door cell).
void DrawPerson(TPerson& Person, TPoint P);
// The light see-through copy drawn after the map, so walls do not hide the
// person.
void DrawSilhouette(TPerson& Person, TPoint P);
// Draws the speech lines centred above the foot point P, then clears them
// once their time is reached.
void DrawSpeech(TPerson& Person, TPoint P);

}  // namespace ost
