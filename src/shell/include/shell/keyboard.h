// Polled keyboard input: the ring of key codes filled from 13 watched keys,
// and the small key and tick wrappers the battle's loops use. These loops poll
// without handling window messages: key state is refreshed from the system
// (plat::PollInput) and window events that arrive meanwhile wait for the shell.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "shell/clock.h"

namespace ost {

// The watched keys in polling order: Up, Down, Left, Right, Tab, Home, Enter,
// Space, Esc, keypad divide, Backspace, End, Y. No other key enters the ring.
inline constexpr uint16_t kWatchedKeys[13] = {38, 40, 37, 39, 9, 36, 13, 32, 27, 111, 8, 35, 89};

// 32 slots, 1-based; empty when Head = Tail, so at most 31 queued codes.
struct TKeyRing {
  uint8_t Initialised = 0;
  int32_t Head = 1;  // 1..32: slot where the next key goes
  int32_t Tail = 1;  // 1..32: slot of the oldest key
  uint16_t Keys[33] = {};  // 1..32 (0 unused)

  // Empties the ring and clears the keyboard state but the lock keys.
  void Init();
  // Queues every watched key pressed since its previous query, in polling order.
  void Poll();
  // Stores a code; when the ring is full the oldest is dropped.
  void PutKey(uint16_t code);
  bool KeyPressed();  // polls first
  uint16_t ReadKey();  // 0 when nothing is queued
  // Empties the ring and forgets the presses of virtual keys 1..145 so far.
  void Flush();
};

extern TKeyRing KeyRing;

// What FatalError raises; the application's exception hook shows the message.
class EFatalError : public std::runtime_error {
 public:
  explicit EFatalError(const std::string& message) : std::runtime_error(message) {}
};

// The key's asynchronous state while the game's window has the focus, else
// 0: high byte set while held, low bit for a press since the last query.
int16_t KeyHeld(int VirtualKey);
bool KeyPressed();
// Waits for a queued key (yielding the processor between polls).
uint16_t ReadKey();
void FlushKeys();
// Forgets the presses of every key and mouse button made so far that no
// reader has taken (a menu, a list or a chooser opening takes no key pressed
// before it). It does not poll: what the system has not handed over yet
// counts as pressed after. Keys still held stay down.
void ForgetPresses();
int IntSign(int n);
[[noreturn]] void FatalError(const std::string& message);
void OpenScreen();   // called when a battle starts; nothing to do
void CloseScreen();  // called when it ends

}  // namespace ost
