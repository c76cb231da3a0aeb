// The image-bank reader on arbitrary bytes: no crash, every block it keeps
// holds exactly its own pixels, and the reader never reads past the input.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "shell/image_bank.h"

// Seeds: the sample world's own files, copied into the first corpus folder
// named on the command line (where the generated world exists).
static void SeedFromWorld(int argc, char** argv, std::initializer_list<const char*> names) {
  namespace fs = std::filesystem;
  fs::path corpus;
  for (int i = 1; i < argc && corpus.empty(); ++i)
    if (argv[i][0] != '-' && fs::is_directory(argv[i])) corpus = argv[i];
  if (corpus.empty()) return;
  for (const char* dir : {OST_SEED_WORLDS}) {
    for (const char* name : names) {
      std::error_code ec;
      if (fs::exists(fs::path(dir) / name, ec))
        fs::copy_file(fs::path(dir) / name, corpus / (std::string("world_") + name),
                      fs::copy_options::skip_existing, ec);
    }
  }
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  SeedFromWorld(*argc, *argv, {"Tosk.Dat"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool noConvert : {false, true}) {
    const ost::TImageBank bank = ost::ReadImageBank(data, size, 461, noConvert);
    if (bank.Count() != 461) std::abort();
    for (int n = 1; n <= bank.Count(); ++n) {
      const ost::TBankImage* img = bank.Slot(n);
      if (!img) continue;
      if (const ost::TSprite* s = img->Sprite()) {
        if (img->Block.ByteSize() != ost::TSprite::ByteSize(s->Width, s->Height)) std::abort();
        if (img->Block.ByteSize() > img->BlockSize) std::abort();
      }
    }
  }
  return 0;
}
