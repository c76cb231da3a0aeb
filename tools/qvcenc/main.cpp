// qvcenc IN OUT: writes the compressed script file OUT (".QVC") of IN.
#include <cstdio>
#include <vector>

#include "qvcenc/qvc_encoder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvcenc IN OUT\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "qvcenc: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> plain;
  uint8_t buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof(buf), in)) > 0) plain.insert(plain.end(), buf, buf + got);
  // fread returns 0 both at the end and on error, so ferror has to tell them apart before the
  // stream is closed.
  const bool read_ok = !std::ferror(in);
  std::fclose(in);
  if (!read_ok) {
    std::fprintf(stderr, "qvcenc: cannot read %s\n", argv[1]);
    return 1;
  }
  // Encoding finishes in memory before OUT is opened, so unreadable input leaves an existing OUT
  // untouched.
  const std::vector<uint8_t> file = qvcenc::EncodeQvc(plain);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "qvcenc: cannot create %s\n", argv[2]);
    return 1;
  }
  const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose flushes buffered data and can fail late; calling it first closes the stream even after
  // a short write.
  if (std::fclose(out) != 0 || !ok) {
    std::fprintf(stderr, "qvcenc: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
