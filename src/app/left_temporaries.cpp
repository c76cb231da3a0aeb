// What killed writes of earlier games left: each writer's temporary names
// its file and its process, and a start removes those no running game holds.
#include <dirent.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "common/battle_setup.h"
#include "field/save/save_game.h"
#include "platform/files.h"
#include "shell/options.h"

namespace ost {

namespace {

bool EndsWithNoCase(const std::string& name, const std::string& tail) {
  if (name.size() <= tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = name[name.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    char t = tail[i];
    if (t >= 'A' && t <= 'Z') t = char(t - 'A' + 'a');
    if (c != t) return false;
  }
  return true;
}

// The maps in the data folder, as the editor's F8 writes them.
std::vector<std::string> MapFiles(const std::string& dir) {
  std::vector<std::string> maps;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (EndsWithNoCase(name, ".ZMp")) maps.push_back(name);
    }
    ::closedir(d);
  }
  return maps;
}

}  // namespace

void RemoveLeftTemporaries() {
  (void)plat::RemoveLeftTemporaries(plat::RootDir(plat::Root::User), {kSaveFileName, kMapInfFile});
  // The editor writes into the game's own folder; a game without it only
  // reads there.
  if (Options.EditorMode) {
    const std::string& data = plat::RootDir(plat::Root::Data);
    (void)plat::RemoveLeftTemporaries(data, MapFiles(data));
  }
}

}  // namespace ost
