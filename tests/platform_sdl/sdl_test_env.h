// Environment of the SDL backend tests: dummy video, disk audio into a
// temporary file of this process, and small helpers to write test media.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sdltest {

// Sets the SDL environment variables (once; before SDL starts) and returns
// the file the disk audio driver writes to.
const std::string& DiskAudioFile();

// A fresh temporary folder for this process.
const std::string& TempDir();

// A type 0 MIDI file: the given notes one after another, each ticks long,
// 96 ticks per quarter at 120 beats per minute.
std::vector<uint8_t> MakeMidi(const std::vector<int>& notes, int ticks);
// A 16-bit mono wave file of a sine tone.
std::vector<uint8_t> MakeWave(int rate, int samples, int hz);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace sdltest
