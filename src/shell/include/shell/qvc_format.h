// The ".QVC" compressed script format shared by the game's decoder and the
// content tools' encoder: a plain 18-byte header, then an LZSS stream whose
// every byte is scrambled on its own.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ost::qvc {

// "Pavon Script File" followed by the byte 26.
constexpr size_t kHeaderSize = 18;
constexpr uint8_t kHeader[kHeaderSize] = {'P', 'a', 'v', 'o', 'n', ' ', 'S', 'c', 'r',
                                          'i', 'p', 't', ' ', 'F', 'i', 'l', 'e', 26};

// LZSS ring: 4096 zero bytes at the start, first write at 4096 - 18, matches
// of 3 to 18 bytes addressed by a 12-bit ring position.
constexpr int kRingSize = 4096;
constexpr int kRingMask = kRingSize - 1;
constexpr int kMaxMatch = 18;
constexpr int kMinMatch = 3;
constexpr int kRingStart = kRingSize - kMaxMatch;

// The two scrambling values: subtracted (mod 256), then rotated right by.
constexpr uint8_t kScrambleOffset = 0x5B;
constexpr int kScrambleRotate = 3;

// Stored byte -> stream byte: subtract, rotate right, complement.
constexpr uint8_t Unscramble(uint8_t b) {
  const uint8_t s = uint8_t(b - kScrambleOffset);
  const uint8_t r = uint8_t((s >> kScrambleRotate) | (s << (8 - kScrambleRotate)));
  return uint8_t(~r);
}

// Stream byte -> stored byte: the exact inverse of Unscramble.
constexpr uint8_t Scramble(uint8_t b) {
  const uint8_t c = uint8_t(~b);
  const uint8_t l = uint8_t((c << kScrambleRotate) | (c >> (8 - kScrambleRotate)));
  return uint8_t(l + kScrambleOffset);
}

}  // namespace ost::qvc
