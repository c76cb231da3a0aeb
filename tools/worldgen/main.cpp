// worldgen DIR: writes the sample world (pictures, music, sounds, pages) into DIR.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "worldgen.h"

// Creates the output directory first, then runs the generators in it one by one. A std::exception
// ends the run with status 1, and files already written stay; a wrong argument count returns 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: worldgen DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  try {
    std::filesystem::create_directories(dir);
    worldgen::GenerateShellPictures(dir);
    worldgen::GenerateAudio(dir);
    worldgen::GenerateTitleContent(dir);
    worldgen::GenerateFieldWorld(dir);
    worldgen::GenerateBattleBanks(dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "worldgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
