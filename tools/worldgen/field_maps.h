// The sample world's maps.
#pragma once
#include "field_map.h"

namespace worldgen {

FieldMap MakeTosk1();  // the town: houses, square, garden, hill, pond
FieldMap MakeTosk2();  // the forest road east of the town, with exits back
FieldMap MakeTosk3();  // the old shrine's clearing: no exits (the edge meets the wilds)

}  // namespace worldgen
