// The pointer as the game sees it, shared by the backends. When the game
// puts the pointer somewhere, the system moves its own pointer later and
// reports the move back as motion, possibly after the game has looked again
// or put it elsewhere. So every read gives the place the game put it until
// the player really moves the mouse; motion that only reports one of the
// game's own placements is not the player's and changes nothing.
#pragma once
#include <cstddef>
#include <deque>

namespace plat {

struct PointerPlace {
  int x = 0, y = 0;
  bool operator==(const PointerPlace& o) const { return x == o.x && y == o.y; }
};

class PointerTrack {
 public:
  // The game put the pointer at `at` (logical screen); the system's pointer
  // goes to `device` (the place its motion report will give).
  void Put(PointerPlace at, PointerPlace device);
  // The system reports its pointer at `device`, that is `at` on the logical
  // screen. True when the motion is the player's (and the pointer follows
  // it); false when it only reports one of the game's placements.
  bool Motion(PointerPlace at, PointerPlace device);
  // Whether a placement or a motion has been seen since the last reset.
  bool Known() const { return known_; }
  PointerPlace Where() const { return where_; }
  // Whether the game reads the pointer at p now. Putting it there again
  // must not warp: the player's move may be on its way, and a warp made
  // after it would take the pointer back.
  bool At(PointerPlace p) const { return known_ && where_ == p; }
  // Whether the pointer lies where the game last put it: no motion of the
  // player's since that placement.
  bool PutByGame() const { return put_by_game_; }
  void Reset() { *this = PointerTrack{}; }

 private:
  // Device places of placements not yet reported, oldest first. The newest
  // reported one stays, since a system may report the same place twice.
  std::deque<PointerPlace> placed_;
  PointerPlace where_;
  bool known_ = false;
  bool put_by_game_ = false;
};

}  // namespace plat
