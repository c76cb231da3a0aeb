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

// The shown map as the story's state makes it, after a load: its cells read
// anew from its map file and its ready section run with the flags as they
// are now (so a spent circle is drawn spent, a lit one lit). The persons and
// the music stay; a map with no file (made in memory) is left as it is.
void RefreshMapFromStory();

}  // namespace ost
