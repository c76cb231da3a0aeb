// The playing time of MIDI files, from hand-made tracks.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/midi_length.h"
#include "sdl_test_env.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a Standard MIDI File: a 14-byte header, then each track behind its 8-byte chunk header,
// numbers big-endian. The track count is written in one byte and a track's length in two, so a
// track must stay below 65536 bytes.
Bytes Smf(uint16_t format, uint16_t division, const std::vector<Bytes>& tracks) {
  Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(format), 0, uint8_t(tracks.size()),
               uint8_t(division >> 8), uint8_t(division & 0xFF)};
  for (const Bytes& t : tracks) {
    out.insert(out.end(), {'M', 'T', 'r', 'k', 0, 0, uint8_t(t.size() >> 8), uint8_t(t.size())});
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

// No value means the file could not be timed at all; 0 is a valid length, as for a track that
// breaks off before any time has passed.
std::optional<uint64_t> Length(const Bytes& b) { return plat::sdl::MidiLengthMs(b.data(), b.size()); }

const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

// Delta times count from the event before, so a fragment such as note_96 can be repeated and each
// copy adds its own 96 ticks.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(MidiLength, TimesFollowTheTempoMapAndTheLongestTrack) {
  struct Case {
    const char* what;
    Bytes file;
    uint64_t ms;
  };
  // 96 ticks per quarter; 500000 us per quarter unless told otherwise.
  const Bytes note_96 = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0};
  // Tempo events hold microseconds per quarter: 03 D0 90 is 250000, so the second quarter adds 250
  // ms to 500; 0F 42 40 is 1000000, so two quarters last 2000 ms. Deltas carry seven bits a byte:
  // 81 40 is 128 + 64 = 192 ticks, 1000 ms after the note's 500. In the SMPTE case E7 is -25 and
  // 28 is 40, and 83 74 is 500 ticks.
  const Case cases[] = {
      {"our own writer, four notes of 48 ticks", sdltest::MakeMidi({60, 64, 67, 72}, 48), 1000},
      {"default tempo", Smf(0, 96, {Cat({note_96, kEnd})}), 500},
      {"tempo halves after one quarter",
       Smf(0, 96, {Cat({note_96, {0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90}, note_96, kEnd})}), 750},
      {"running status", Smf(0, 96, {Cat({{0x00, 0x90, 60, 100, 0x60, 60, 0}, kEnd})}), 500},
      {"end of track later than the last note",
       Smf(0, 96, {Cat({note_96, {0x81, 0x40, 0xFF, 0x2F, 0x00}})}), 1500},
      {"format 1: tempo in track 0, notes in track 1",
       Smf(1, 96, {Cat({{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}, kEnd}),
                   Cat({note_96, note_96, kEnd})}),
       2000},
      {"SMPTE 25 fps x 40: 1000 ticks a second",
       Smf(0, 0xE728, {Cat({{0x00, 0x90, 60, 100, 0x83, 0x74, 0x80, 60, 0}, kEnd})}), 500},
      {"program change and system exclusive",
       Smf(0, 96, {Cat({{0x00, 0xC0, 5, 0x00, 0xF0, 0x02, 0x7E, 0xF7}, note_96, kEnd})}), 500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Length(c.file), std::optional<uint64_t>(c.ms)) << c.what;
  }
}

TEST(MidiLength, RiffWrapperAndBrokenFiles) {
  const Bytes smf = sdltest::MakeMidi({60, 62}, 96);
  Bytes riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a',
                uint8_t(smf.size()), uint8_t(smf.size() >> 8), 0, 0};
  riff.insert(riff.end(), smf.begin(), smf.end());
  // A RIFF size leaves out its own tag and size field, 8 bytes, and is little-endian, unlike the
  // MIDI data inside.
  const uint32_t riff_len = riff.size() - 8;
  for (int i = 0; i < 4; ++i) riff[4 + i] = uint8_t(riff_len >> (8 * i));
  EXPECT_EQ(Length(riff), std::optional<uint64_t>(1000));

  EXPECT_EQ(Length(Bytes{'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'}), std::nullopt);
  EXPECT_EQ(Length(Smf(0, 96, {})), std::nullopt);            // no track
  EXPECT_EQ(Length(Smf(0, 0, {kEnd})), std::nullopt);         // no time base
  EXPECT_EQ(Length(Bytes(smf.begin(), smf.begin() + 13)), std::nullopt);  // header cut
  EXPECT_EQ(plat::sdl::MidiLengthMs(nullptr, 0), std::nullopt);
  // Cut anywhere in the track: the whole events before the cut still count.
  std::optional<uint64_t> last = 0;
  // 22 is the 14-byte header plus the 8-byte track header, so the first cut leaves a track with no
  // events. A longer prefix may never give a shorter time, nor pass the whole file's 1000 ms.
  for (size_t n = 22; n <= smf.size(); ++n) {
    const auto ms = Length(Bytes(smf.begin(), smf.begin() + n));
    ASSERT_TRUE(ms.has_value()) << n;
    EXPECT_GE(*ms, *last) << n;
    EXPECT_LE(*ms, 1000u) << n;
    last = ms;
  }
  // A data byte with no status before it ends the track.
  EXPECT_EQ(Length(Smf(0, 96, {Cat({{0x00, 60, 100}, kEnd})})), std::optional<uint64_t>(0));
}

}  // namespace
