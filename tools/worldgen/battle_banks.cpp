// The battle's image banks: the two shared banks and one per unit kind.
// With WORLDGEN_PREVIEW set to a folder, each bank is also drawn there as a
// contact sheet (BMP, every slot labelled with its table entry).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle_art.h"
#include "battle_preview.h"
#include "battle_units.h"
#include "image_bank_writer.h"
#include "worldgen.h"

namespace worldgen {

namespace {

// Builds the battle's banks one after another, writes each as a data file and, in preview mode,
// lays it out as a labelled sheet. GenerateBattleBanks drives it: it hands each finished bank to
// WriteBank, which saves it and then calls WriteSheet if wanted. The banks are also kept in memory
// to the end, because the closing preview frame is composed from all of them together.
void WriteSheet(const std::string& path, const std::vector<Image>& imgs, int first) {
  constexpr int kPerRow = 12;
  std::vector<int> rowH, colW(kPerRow, 0);
  for (size_t i = 0; i < imgs.size(); ++i) {
    if (i % kPerRow == 0) rowH.push_back(0);
    // The 12 extra rows are 10 above the picture for its number and 2 below; the 4 extra columns
    // below are 2 on either side.
    rowH.back() = std::max(rowH.back(), imgs[i].height + 12);
    colW[i % kPerRow] = std::max(colW[i % kPerRow], imgs[i].width + 4);
  }
  int w = 0, h = 0;
  for (int c : colW) w += c;
  for (int r : rowH) h += r;
  // An empty bank still gives a 1 x 1 sheet.
  Image sheet(std::max(w, 1), std::max(h, 1), battle::Rgb(96, 112, 96));
  int y = 0;
  for (size_t r = 0; r < rowH.size(); ++r) {
    int x = 0;
    for (int c = 0; c < kPerRow; ++c) {
      const size_t i = r * kPerRow + size_t(c);
      if (i >= imgs.size()) break;
      battle::Label(sheet, x + 1, y + 1, std::to_string(first + int(i)), 1, battle::Rgb(255, 255, 255),
                    battle::Rgb(255, 255, 255), battle::Rgb(0, 0, 0));
      battle::Blit(sheet, imgs[i], x + 2, y + 10);
      x += colW[size_t(c)];
    }
    y += rowH[r];
  }
  WriteBmp(path, sheet);
}

void WriteBank(const std::string& dir, const std::string& name, const std::vector<Image>& imgs, int first) {
  std::vector<const Image*> slots;
  // These pointers refer into imgs, so it must outlive the write; a picture's position decides its
  // slot.
  for (const Image& img : imgs) slots.push_back(&img);
  WriteImageBank(dir + "/" + name, slots);
  if (const char* preview = std::getenv("WORLDGEN_PREVIEW"))
    WriteSheet(std::string(preview) + "/" + name + ".bmp", imgs, first);
}

}  // namespace

void GenerateBattleBanks(const std::string& dir) {
  // banks and firsts run in parallel: firsts[i] is the table entry of banks[i]'s first picture, so
  // push to both together.
  std::vector<std::vector<Image>> banks;
  std::vector<int> firsts;
  banks.push_back(battle::InterfaceImages()), firsts.push_back(1);
  WriteBank(dir, "zelboys1.dat", banks.back(), 1);
  banks.push_back(battle::EffectImages()), firsts.push_back(battle::kEffectFirst);
  WriteBank(dir, "zelboys2.dat", banks.back(), battle::kEffectFirst);
  for (const battle::KindArt& art : battle::KindArts()) {
    banks.push_back(battle::KindImages(art)), firsts.push_back(art.first);
    WriteBank(dir, art.file, banks.back(), art.first);
  }
  if (const char* preview = std::getenv("WORLDGEN_PREVIEW"))
    WriteBmp(std::string(preview) + "/battle_frame.bmp", battle::PreviewFrame(banks, firsts));
}

}  // namespace worldgen
