// ".QVC" decoder: check the plain header, then unscramble and LZSS-decode the
// rest through 1024-byte buffers into the destination file.
#include "shell/qv_decode.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "shell/qvc_format.h"

namespace ost {
namespace {

constexpr size_t kBufferSize = 1024;
constexpr int kEndOfInput = -1;

// One decode: the source and destination files, the two buffers and the ring.
class TQvDecoder {
 public:
  TQvDecoder(plat::File& src, plat::File& dst) : Src(src), Dst(dst) {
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
    if (OutLen > 0) Dst.Write(OutBuffer, OutLen);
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
  plat::File& Dst;
  uint8_t InBuffer[kBufferSize];
  size_t InPos = kBufferSize;
  size_t InSize = kBufferSize;
  uint8_t OutBuffer[kBufferSize];
  size_t OutLen = 0;
  uint8_t Ring[qvc::kRingSize + qvc::kMaxMatch - 1];
};

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

bool DecodeFile(const std::string& src, const std::string& dst, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  plat::File in;
  if (!in.Open(src, plat::File::Mode::Read)) return fail("cannot be opened");
  uint8_t header[qvc::kHeaderSize];
  in.ReadExact(header, sizeof(header));  // a shorter source raises; nothing made yet
  if (std::memcmp(header, qvc::kHeader, sizeof(header)) != 0) return fail("not a compressed script");

  // The output is built beside Dst and replaces it only when complete, so a
  // failure never leaves a truncated or partial file under Dst's name.
  const std::string temp = dst + ".part";
  plat::File out;
  if (!out.Open(temp, plat::File::Mode::Write)) return fail("cannot create the decoded copy");
  try {
    TQvDecoder decoder(in, out);
    decoder.LzssDecode();
    decoder.FlushOutputBuffer();
    out.Close();
  } catch (...) {
    out.Close();
    RemoveQuietly(temp);
    throw;
  }
  in.Close();
  std::error_code ec;
  std::filesystem::rename(temp, dst, ec);
  if (ec) {
    RemoveQuietly(temp);
    return fail("cannot create the decoded copy");
  }
  return true;
}

TDecodedCopy::~TDecodedCopy() {
  if (!name_.empty()) plat::DeleteFile(plat::Root::Current, name_);
}

}  // namespace ost
