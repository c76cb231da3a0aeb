// Polled keyboard input: the ring of key codes filled from 13 watched keys,
// and the small key and tick wrappers the battle's loops use.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

struct TKeyRing {
  uint8_t Initialised = 0;
  int32_t Head = 1;  // 1..32: slot where the next key goes
  int32_t Tail = 1;  // 1..32: slot of the oldest key
  uint16_t Keys[33] = {};  // 1..32

  void Init();
  void Poll();
  void PutKey(uint16_t code);
  bool KeyPressed();
  uint16_t ReadKey();
  void Flush();
};

extern TKeyRing KeyRing;

uint32_t GetTick();  // hundredths of a second
bool KeyPressed();
uint16_t ReadKey();
void FlushKeys();
int IntSign(int n);
[[noreturn]] void FatalError(const std::string& message);
void OpenScreen();
void CloseScreen();

}  // namespace ost
