// Walks every track of a standard MIDI file for its last tick and its tempo
// changes; every length and count is checked against the bytes left.
#include "platform/midi_length.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat::sdl {
namespace {

struct Reader {
  const uint8_t* p;
  size_t left;

  bool Take(size_t n, const uint8_t** out) {
    if (n > left) return false;
    *out = p;
    p += n;
    left -= n;
    return true;
  }
  bool Byte(uint8_t* b) {
    const uint8_t* q;
    if (!Take(1, &q)) return false;
    *b = *q;
    return true;
  }
  // A variable-length quantity: at most four bytes, 28 bits.
  bool VarLen(uint32_t* v) {
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(&b)) return false;
      *v = (*v << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
};

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint16_t Be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0]; }

struct TempoChange {
  uint64_t tick;
  uint32_t us_per_quarter;
};

// Far beyond any real piece (at 96 ticks per quarter, years of music); keeps
// the arithmetic below well inside 64 bits.
constexpr uint64_t kMaxTick = uint64_t(1) << 36;

// One track: raises end_tick to its last whole event and appends its tempo
// changes. A malformed or cut event ends the track there.
void WalkTrack(Reader r, uint64_t* end_tick, std::vector<TempoChange>* tempos) {
  uint64_t tick = 0;
  uint8_t status = 0;
  uint64_t last_whole = 0;
  while (r.left > 0) {
    uint32_t delta;
    if (!r.VarLen(&delta)) break;
    tick += delta;
    if (tick > kMaxTick) break;
    uint8_t b;
    if (!r.Byte(&b)) break;
    const uint8_t* data;
    if (b == 0xFF) {  // meta event
      uint8_t type;
      uint32_t len;
      if (!r.Byte(&type) || !r.VarLen(&len) || !r.Take(len, &data)) break;
      if (type == 0x51 && len == 3) {
        const uint32_t us = uint32_t(data[0]) << 16 | data[1] << 8 | data[2];
        if (us > 0) tempos->push_back({tick, us});
      }
      last_whole = tick;
      if (type == 0x2F) break;  // End of Track
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {  // system exclusive
      uint32_t len;
      if (!r.VarLen(&len) || !r.Take(len, &data)) break;
      last_whole = tick;
      continue;
    }
    size_t data_bytes;
    if (b & 0x80) {
      if (b >= 0xF0) break;  // no other system messages belong in a file
      status = b;
      const uint8_t kind = status & 0xF0;
      data_bytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    } else {
      if (status == 0) break;  // running status without a status
      const uint8_t kind = status & 0xF0;
      data_bytes = (kind == 0xC0 || kind == 0xD0) ? 0 : 1;  // b was the first
    }
    if (!r.Take(data_bytes, &data)) break;
    last_whole = tick;
  }
  *end_tick = std::max(*end_tick, last_whole);
}

}  // namespace

std::optional<uint64_t> MidiLengthMs(const uint8_t* data, size_t size) {
  if (data == nullptr) return std::nullopt;
  Reader file{data, size};
  // A RIFF wrapper: the standard file is the payload of its "data" chunk.
  if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "RMID", 4) == 0) {
    Reader riff{data + 12, std::min<size_t>(size - 12, Le32(data + 4) >= 4 ? Le32(data + 4) - 4 : 0)};
    bool found = false;
    while (riff.left >= 8) {
      const uint8_t* head;
      riff.Take(8, &head);
      const size_t len = std::min<size_t>(Le32(head + 4), riff.left);
      const uint8_t* body;
      riff.Take(len, &body);
      if (std::memcmp(head, "data", 4) == 0) {
        file = Reader{body, len};
        found = true;
        break;
      }
      if ((len & 1) != 0 && riff.left > 0) riff.Take(1, &body);  // chunks are word aligned
    }
    if (!found) return std::nullopt;
  }
  const uint8_t* head;
  if (!file.Take(8, &head) || std::memcmp(head, "MThd", 4) != 0) return std::nullopt;
  const uint32_t header_len = Be32(head + 4);
  const uint8_t* h;
  if (header_len < 6 || !file.Take(header_len, &h)) return std::nullopt;
  const uint16_t tracks = Be16(h + 2);
  const uint16_t division = Be16(h + 4);
  if (tracks == 0 || division == 0) return std::nullopt;

  uint64_t end_tick = 0;
  std::vector<TempoChange> tempos;
  int seen = 0;
  while (seen < tracks && file.left >= 8) {
    const uint8_t* chunk;
    file.Take(8, &chunk);
    const size_t len = std::min<size_t>(Be32(chunk + 4), file.left);
    const uint8_t* body;
    file.Take(len, &body);
    if (std::memcmp(chunk, "MTrk", 4) != 0) continue;  // unknown chunks are skipped
    WalkTrack(Reader{body, len}, &end_tick, &tempos);
    ++seen;
  }
  if (seen == 0) return std::nullopt;

  if (division & 0x8000) {  // SMPTE: frames per second and ticks per frame
    const int fps = -static_cast<int8_t>(division >> 8);
    const int per_frame = division & 0xFF;
    if (fps <= 0 || per_frame == 0) return std::nullopt;
    return end_tick * 1000 / (uint64_t(fps) * per_frame);
  }
  // Ticks per quarter note, with the tempo (default 120 bpm) changing as told.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  uint64_t us = 0, tick = 0;
  uint32_t tempo = 500000;
  for (const TempoChange& t : tempos) {
    if (t.tick >= end_tick) break;
    us += (t.tick - tick) * tempo / division;
    tick = t.tick;
    tempo = t.us_per_quarter;
  }
  us += (end_tick - tick) * tempo / division;
  return us / 1000;
}

}  // namespace plat::sdl
