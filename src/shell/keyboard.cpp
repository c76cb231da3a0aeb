// The key ring and the key and tick wrappers of the battle's polling loops.
#include "shell/keyboard.h"

#include "platform/app.h"
#include "platform/input.h"
#include "platform/time.h"

namespace ost {

TKeyRing KeyRing;

namespace {

constexpr int32_t kSlots = 32;
constexpr int kLastFlushedKey = 145;  // ScrollLock, the last key the flush reads

int32_t NextSlot(int32_t i) { return i >= kSlots ? 1 : i + 1; }
bool ValidSlot(int32_t i) { return i >= 1 && i <= kSlots; }

// A press since the previous query of the key (the latch in the low byte).
bool PressedSinceLastQuery(int vk) { return (plat::AsyncKeyState(vk) & 0xFF) != 0; }

}  // namespace

void TKeyRing::Init() {
  Initialised = 1;
  Head = Tail = 1;
  plat::ResetKeyboardState();
}

void TKeyRing::Poll() {
  plat::PollInput();
  for (uint16_t vk : kWatchedKeys)
    if (PressedSinceLastQuery(vk)) PutKey(vk);
}

void TKeyRing::PutKey(uint16_t code) {
  if (!ValidSlot(Head) || !ValidSlot(Tail)) Head = Tail = 1;  // a damaged ring restarts empty
  Keys[Head] = code;
  Head = NextSlot(Head);
  if (Head == Tail) Tail = NextSlot(Tail);
}

bool TKeyRing::KeyPressed() {
  Poll();
  return Head != Tail;
}

uint16_t TKeyRing::ReadKey() {
  if (!Initialised) Init();
  if (!KeyPressed()) return 0;
  if (!ValidSlot(Tail)) {
    Tail = 1;
    return 0;
  }
  const uint16_t code = Keys[Tail];
  Tail = NextSlot(Tail);
  return code;
}

void TKeyRing::Flush() {
  Head = Tail = 1;
  plat::PollInput();  // presses still in the system's queue count as made
  for (int vk = 1; vk <= kLastFlushedKey; ++vk)
    while (PressedSinceLastQuery(vk)) {  // every press of the key, not only one
    }
}

uint32_t GetTick() { return uint32_t(plat::SystemTickMs() / 10); }

bool KeyPressed() { return KeyRing.KeyPressed(); }

uint16_t ReadKey() {
  for (;;) {
    if (const uint16_t code = KeyRing.ReadKey()) return code;
    plat::WaitForEvent();
  }
}

void FlushKeys() { KeyRing.Flush(); }

void ForgetPresses() {
  for (int vk = 1; vk <= kLastFlushedKey; ++vk)
    while (PressedSinceLastQuery(vk)) {
    }
}

int IntSign(int n) { return (n > 0) - (n < 0); }

void FatalError(const std::string& message) { throw EFatalError(message); }

void OpenScreen() {}
void CloseScreen() {}

int16_t KeyHeld(int VirtualKey) {
  if (!plat::WindowHasFocus()) return 0;
  return int16_t(plat::AsyncKeyState(VirtualKey));
}

}  // namespace ost
