// Where the rules and actions show what happens, without knowing the
// renderer: the battle frame (pointer flag, action-point flag, present flag),
// the present of what is drawn over it, an image added over a frame, the
// camera's pan and zoom, a line of text, a unit's spoken line, the pop-ups of
// damage and healing, a unit drawn over the frame, and the unit kinds'
// pictures (read before a unit of the kind is made). The drawing layer
// implements it and installs its screen when the program starts
// (draw/render.cpp); a rule run without one (a rule under test) shows and
// reads nothing, but takes the time a shown one takes: a frame is 10 ms, a
// pan, a zoom and a spoken line last their ticks.
#pragma once
#include <cstdint>
#include <string>

#include "shell/point.h"

namespace ost {

class TBattleUnit;
struct TDamageSettled;
struct THealSettled;

class TBattleScreen {
 public:
  virtual void Frame(uint8_t pointer, uint8_t ap, uint8_t present) = 0;
  virtual void Present() = 0;
  // Moves the view from one cell to another over 50 ticks; a move range
  // shown for the acting unit is cleared first. By default only the frames
  // (no pointer, presented) while the ticks pass.
  virtual void Pan(TPoint from, TPoint to);
  // The view zooms in to the middle half of the screen, or back out, over
  // 50 ticks. By default only the frames (no pointer, presented) while the
  // ticks pass.
  virtual void Zoom(bool zoom_in);
  // Image n of the battle's table added (brightened by amount), or glowing
  // red by amount, at a screen point over what is drawn. By default nothing.
  virtual void AddImage(int32_t, int32_t, int32_t, int32_t) {}
  virtual void GlowImageRed(int32_t, int32_t, int32_t, int32_t) {}
  // Reads the pictures of a unit kind (its bank, draw/banks.cpp); whether
  // they were read now (false for a kind without a bank or with its bank in
  // memory). Whether the bank whose entries start at first was read in this
  // battle; whether image n has pixels. By default nothing is read: none is
  // read now, every bank counts as read, no image has pixels.
  virtual bool LoadKindImages(uint8_t) { return false; }
  virtual bool ImageBankRead(uint16_t) { return true; }
  virtual bool HasImage(int32_t) { return false; }
  // A line of text at a screen point over what is drawn; the colour is
  // RGB565. By default nothing.
  virtual void Text(int32_t x, int32_t y, const std::string& text, uint8_t outline, uint16_t colour);
  // The unit says line over its head for ticks, with title above it unless
  // it is empty: frames with the pointer, each presented. By default only
  // the frames.
  virtual void Speak(TBattleUnit& unit, const std::string& line, const std::string& title, uint32_t ticks);

  void Say(TBattleUnit& unit, const std::string& line, uint32_t ticks) { Speak(unit, line, std::string(), ticks); }
  // The pop-ups of what the rules settled for a unit (rules/damage.h).
  virtual void ShowDamage(const TBattleUnit&, const TDamageSettled&) {}
  virtual void ShowHeal(const TBattleUnit&, const THealSettled&) {}
  // The unit drawn once more over what is drawn, as it shows after TakePose
  // (is_actor, ap and highlighted as the battle frame draws it). By default
  // nothing.
  virtual void ShowUnit(const TBattleUnit&, uint8_t /*is_actor*/, uint8_t /*ap*/, uint8_t /*highlighted*/) {}
  // The player's keys as the rules see them: whether a key waits (a key
  // skips a fade), and dropping the keys and clicks queued so far (a turn
  // starts without keys meant for the one before). A screen that shows
  // nothing reads no keys.
  virtual bool KeyWaiting() { return false; }
  virtual void DropKeys() {}

 protected:
  ~TBattleScreen() = default;
};

// The installed screen (one that shows nothing when none is installed).
TBattleScreen& BattleScreen();
// Installs screen (null: none); returns the one installed before.
TBattleScreen* SetBattleScreen(TBattleScreen* screen);

}  // namespace ost
