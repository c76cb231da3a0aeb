// ".QVC" decoder: check the plain header, then unscramble and LZSS-decode the
// rest through 1024-byte buffers into the decoded text, which the game's file
// writer puts on the disk whole.
#include "shell/qv_decode.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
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

// Plain is older than Packed (both exist).
bool OlderThan(const std::string& plain, const std::string& packed) {
  std::error_code e1, e2;
  const auto a = std::filesystem::last_write_time(plain, e1);
  const auto b = std::filesystem::last_write_time(packed, e2);
  return !e1 && !e2 && a < b;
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

bool DecodeFile(const std::string& src, const std::string& dst, std::string* why) {
  std::vector<uint8_t> text;
  if (!DecodeBytes(src, &text, why)) return false;
  if (plat::ReplaceFileDurably(dst, text)) return true;
  if (why) *why = "cannot create the decoded copy";
  return false;
}

bool MakeDecodedCopy(const std::string& packed, const std::string& plain) {
  std::vector<uint8_t> text;
  std::string why;
  try {
    if (!DecodeBytes(packed, &text, &why)) throw std::runtime_error(BaseName(packed) + ": " + why);
  } catch (const plat::InOutError& e) {
    throw plat::InOutError(e.Code(), BaseName(packed) + ": " + e.what());
  }
  std::vector<uint8_t> present;
  if (plat::ReadWholeFile(plain, &present)) {
    if (present == text) return true;
    const bool cut_short =
        present.size() < text.size() && std::equal(present.begin(), present.end(), text.begin());
    if (!cut_short && !OlderThan(plain, packed)) return false;
  }
  plat::WriteFileWhole(plain, text);
  return true;
}

TDecodedCopy::~TDecodedCopy() {
  if (!name_.empty()) plat::DeleteFile(plat::Root::Data, name_);
}

}  // namespace ost
