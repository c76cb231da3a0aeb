// Bitmaps onto surfaces: names, loading, reloading and clearing. A name is
// looked up as a bitmap resource first, then as the file name + ".BMP"; names
// made by MakeBitmapName are full paths into the executable's directory, any
// other name is relative to the game's data folder (never the working
// directory).
#include <cstring>
#include <stdexcept>
#include <string>

#include "shell/basic.h"

namespace ost {

namespace {

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The bitmap on a new surface, stretched to width x height when they are
// above 0; null when no surface can be made.
SurfacePtr SurfaceOf(const plat::Bitmap& bmp, int width, int height, bool system_memory) {
  const int w = width > 0 ? width : bmp.width;
  const int h = height > 0 ? height : bmp.height;
  if (w <= 0 || h <= 0) return nullptr;
  SurfacePtr s = plat::CreateSurface(w, h, system_memory);
  if (!s) return nullptr;
  plat::StretchBitmapToSurface(bmp, *s);
  return s;
}

}  // namespace

std::string TBasic::MakeBitmapName(const std::string& prefix, int number) const {
  return JoinPath(plat::RootDir(plat::Root::Data), prefix + std::to_string(number));
}

SurfacePtr TBasic::LoadBitmapSurface(const std::string& name, int width, int height,
                                     bool system_memory) {
  return ost::LoadBitmapSurface(name, width, height, system_memory);
}

void TBasic::ReloadBitmap(const SurfacePtr& surface, const std::string& name) {
  ReloadBitmapSurface(surface, name);
}

SurfacePtr LoadBitmapSurface(const std::string& name, int width, int height, bool system_memory) {
  std::optional<plat::Bitmap> bmp = plat::LoadNamedBitmap(name);
  return bmp ? SurfaceOf(*bmp, width, height, system_memory) : nullptr;
}

SurfacePtr LoadRequiredBitmapSurface(const std::string& name, bool system_memory) {
  plat::BmpError error;
  std::optional<plat::Bitmap> bmp = plat::LoadNamedBitmap(name, &error);
  const std::string file = BaseName(name) + ".BMP";
  if (!bmp && !error.not_found) throw std::runtime_error(file + ": " + error.message);
  SurfacePtr s = bmp ? SurfaceOf(*bmp, 0, 0, system_memory) : nullptr;
  if (!s) throw std::runtime_error("File not found : " + file);
  return s;
}

void ReloadBitmapSurface(const SurfacePtr& surface, const std::string& name) {
  if (!surface) return;
  plat::BmpError error;
  std::optional<plat::Bitmap> bmp = plat::LoadNamedBitmap(name, &error);
  // A missing or damaged picture leaves the surface as it was, after its
  // message (once a run).
  if (!bmp && error.not_found) Basic.ReportOnce(std::runtime_error("File not found : " + BaseName(name) + ".BMP"));
  if (!bmp && !error.not_found) Basic.ReportDamagedFile(BaseName(name) + ".BMP", error.message);
  if (!bmp) return;
  surface->Restore();  // result not looked at: the copy below works or not
  plat::StretchBitmapToSurface(*bmp, *surface);
}

void ClearSurface(const SurfacePtr& surface) {
  if (!surface) return;
  if (plat::ColorFill(*surface, nullptr, 0) == plat::kDisplayOk) return;
  uint16_t* pixels = nullptr;
  int pitch = 0;
  if (surface->Lock(&pixels, &pitch) != plat::kDisplayOk) return;
  std::memset(pixels, 0, size_t(pitch) * size_t(surface->Height()));
  surface->Unlock();
}

}  // namespace ost
