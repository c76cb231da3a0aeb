// ".QVC" decoder: check the plain header, then unscramble and LZSS-decode the
// rest through 1024-byte buffers into the decoded text, kept in memory.
#include "shell/qv_decode.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/files.h"
#include "shell/qvc_format.h"

namespace ost {
namespace {

constexpr size_t kBufferSize = 1024;
constexpr int kEndOfInput = -1;

// One decode: the source file, the decoded text, the two buffers and the ring.
class TQvDecoder {
 public:
  TQvDecoder(plat::File& src, std::vector<uint8_t>& dst) : Src(src), Dst(dst) {
    std::memset(Ring, 0, sizeof(Ring));
  }

  // Reads up to a buffer of the source and unscrambles each byte read.
  size_t FillInputBuffer() {
    InSize = Src.ReadSome(InBuffer, kBufferSize);
    for (size_t i = 0; i < InSize; ++i) InBuffer[i] = qvc::Unscramble(InBuffer[i]);
    InPos = 0;
    return InSize;
  }

  // The next stream byte, or kEndOfInput.
  int ReadInputByte() {
    if (InPos >= InSize && FillInputBuffer() == 0) return kEndOfInput;
    return InBuffer[InPos++];
  }

  void WriteOutputByte(uint8_t b) {
    OutBuffer[OutLen++] = b;
    if (OutLen == kBufferSize) FlushOutputBuffer();
  }

  void FlushOutputBuffer() {
    Dst.insert(Dst.end(), OutBuffer, OutBuffer + OutLen);
    OutLen = 0;
  }

  // Decodes until the input ends; an item the input cuts short is dropped.
  void LzssDecode() {
    int r = qvc::kRingStart;
    unsigned flags = 0;
    for (;;) {
      flags >>= 1;
      if ((flags & 0x100) == 0) {
        const int c = ReadInputByte();
        if (c == kEndOfInput) return;
        flags = unsigned(c) | 0xFF00;
      }
      if (flags & 1) {
        const int c = ReadInputByte();
        if (c == kEndOfInput) return;
        Put(uint8_t(c), r);
      } else {
        const int lo = ReadInputByte();
        if (lo == kEndOfInput) return;
        const int hi = ReadInputByte();
        if (hi == kEndOfInput) return;
        int p = lo | ((hi & 0xF0) << 4);
        const int n = (hi & 0x0F) + qvc::kMinMatch;
        for (int k = 0; k < n; ++k) {
          Put(Ring[p], r);  // read after the previous byte was written
          p = (p + 1) & qvc::kRingMask;
        }
      }
    }
  }

 private:
  void Put(uint8_t c, int& r) {
    WriteOutputByte(c);
    Ring[r] = c;
    r = (r + 1) & qvc::kRingMask;
  }

  plat::File& Src;
  std::vector<uint8_t>& Dst;
  uint8_t InBuffer[kBufferSize];
  size_t InPos = kBufferSize;
  size_t InSize = kBufferSize;
  uint8_t OutBuffer[kBufferSize];
  size_t OutLen = 0;
  uint8_t Ring[qvc::kRingSize + qvc::kMaxMatch - 1];
};

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool DecodeBytes(const std::string& src, std::vector<uint8_t>* out, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  plat::File in;
  if (!in.Open(src, plat::File::Mode::Read)) return fail("cannot be opened");
  uint8_t header[qvc::kHeaderSize];
  in.ReadExact(header, sizeof(header));  // a shorter source raises; nothing made yet
  if (std::memcmp(header, qvc::kHeader, sizeof(header)) != 0) return fail("not a compressed script");
  out->clear();
  TQvDecoder decoder(in, *out);
  decoder.LzssDecode();
  decoder.FlushOutputBuffer();
  return true;
}

std::string CompressedTwin(const std::string& name) {
  if (name.size() < 3) return std::string();
  const std::string tail = name.substr(name.size() - 3);
  if (tail[0] != '.' || (tail[1] | 0x20) != 'q' || (tail[2] | 0x20) != 'v') return std::string();
  return name + "C";
}

bool ReadScriptText(const std::string& name, std::string* text, std::string* read_name) {
  const std::string packed = CompressedTwin(name);
  std::vector<uint8_t> bytes;
  std::string path;
  if (!packed.empty() && plat::FileExists(plat::Root::Data, packed)) {
    path = plat::ResolvePath(plat::Root::Data, packed);
    std::string why;
    try {
      if (!DecodeBytes(path, &bytes, &why)) throw std::runtime_error(BaseName(path) + ": " + why);
    } catch (const plat::InOutError& e) {
      throw plat::InOutError(e.Code(), BaseName(path) + ": " + e.what());
    }
  } else {
    path = plat::ResolvePath(plat::Root::Data, name);
    if (!plat::ReadWholeFile(path, &bytes)) return false;
  }
  text->assign(bytes.begin(), bytes.end());
  if (read_name) *read_name = BaseName(path);
  return true;
}

}  // namespace ost
