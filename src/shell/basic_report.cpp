// Errors the game goes on after: each message is shown once a run, so that a
// damaged picture reloaded after every fade, or an exit into a damaged map
// tried again and again, does not stop the game with the same box each time.
#include <stdexcept>
#include <string>

#include "shell/basic.h"

namespace ost {

void TBasic::ReportOnce(const std::exception& e) {
  if (ReportedFiles.insert(e.what()).second) AppException(e);
}

void TBasic::ReportDamagedFile(const std::string& file_name, const std::string& what) {
  ReportOnce(std::runtime_error(file_name + ": " + what));
}

}  // namespace ost
