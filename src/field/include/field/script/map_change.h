// The map change (script/map_change.cpp).
#pragma once
#include <string>

namespace ost {

// The map change: the script Name (".QV", or its ".QVC" decoded in memory),
// its map file, music and persons, the player at (X, Y) (negative: the map's start cell). False,
// with nothing changed, when there is no such script. A damaged compressed
// script or map file raises an error that names the file, also with
// nothing changed.
bool LoadMap(const std::string& Name, int X, int Y);

}  // namespace ost
