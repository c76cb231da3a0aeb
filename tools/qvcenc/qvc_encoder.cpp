// LZSS encoder matching the game's decoder: a 4096-byte ring that starts all
// zero with the first write at 4078, matches of 3..18 bytes at 12-bit ring
// positions, eight items per flag byte (bit set: literal).
#include "qvcenc/qvc_encoder.h"

#include <algorithm>

#include "shell/qvc_format.h"

namespace qvcenc {
namespace {

namespace q = ost::qvc;

constexpr int kHashSize = 1 << 14;
constexpr int kMaxChain = 512;
// A position of plain stays addressable while the ring still holds it and the
// match being written cannot overwrite it.
constexpr int kWindow = q::kRingSize - q::kMaxMatch;

int Hash3(const uint8_t* p) { return ((p[0] << 6) ^ (p[1] << 3) ^ p[2]) & (kHashSize - 1); }

class TGroupWriter {
 public:
  explicit TGroupWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Literal(uint8_t c) {
    Begin();
    out_[flag_pos_] |= uint8_t(1u << items_);
    out_.push_back(c);
    ++items_;
  }
  void Match(int pos, int len) {
    Begin();
    out_.push_back(uint8_t(pos & 0xFF));
    out_.push_back(uint8_t(((pos >> 4) & 0xF0) | (len - q::kMinMatch)));
    ++items_;
  }

 private:
  void Begin() {
    if (items_ == 8 || flag_pos_ == SIZE_MAX) {
      flag_pos_ = out_.size();
      out_.push_back(0);
      items_ = 0;
    }
  }
  std::vector<uint8_t>& out_;
  size_t flag_pos_ = SIZE_MAX;
  int items_ = 0;
};

}  // namespace

std::vector<uint8_t> LzssEncode(const std::vector<uint8_t>& plain) {
  std::vector<uint8_t> out;
  TGroupWriter writer(out);
  const int n = int(plain.size());
  std::vector<int> head(kHashSize, -1), prev(size_t(n), -1);
  auto insert = [&](int i) {
    if (i + 2 >= n) return;
    const int h = Hash3(&plain[size_t(i)]);
    prev[size_t(i)] = head[size_t(h)];
    head[size_t(h)] = i;
  };
  int i = 0;
  while (i < n) {
    const int limit = std::min(q::kMaxMatch, n - i);
    int best_len = 0, best_pos = 0;
    // Runs of zeros can come from the ring's untouched tail (offsets
    // 4078..4095 from the first write stay zero until 4078 bytes are out).
    if (i + q::kMaxMatch <= kWindow) {
      int z = 0;
      while (z < limit && plain[size_t(i + z)] == 0) ++z;
      if (z >= q::kMinMatch) {
        best_len = z;
        best_pos = (q::kRingStart + kWindow) & q::kRingMask;
      }
    }
    if (limit >= q::kMinMatch) {
      int chain = 0;
      for (int j = head[size_t(Hash3(&plain[size_t(i)]))]; j >= 0 && i - j <= kWindow && chain < kMaxChain;
           j = prev[size_t(j)], ++chain) {
        int len = 0;
        // Overlap is fine: the decoder reads each byte after writing the one before.
        while (len < limit && plain[size_t(j + len)] == plain[size_t(i + len)]) ++len;
        if (len > best_len) {
          best_len = len;
          best_pos = (q::kRingStart + j) & q::kRingMask;
          if (len == limit) break;
        }
      }
    }
    if (best_len >= q::kMinMatch) {
      writer.Match(best_pos, best_len);
      for (int k = 0; k < best_len; ++k) insert(i + k);
      i += best_len;
    } else {
      writer.Literal(plain[size_t(i)]);
      insert(i);
      ++i;
    }
  }
  return out;
}

std::vector<uint8_t> ScrambleStream(std::vector<uint8_t> stream) {
  for (uint8_t& b : stream) b = q::Scramble(b);
  return stream;
}

std::vector<uint8_t> WrapStream(const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> file(q::kHeader, q::kHeader + q::kHeaderSize);
  const std::vector<uint8_t> scrambled = ScrambleStream(stream);
  file.insert(file.end(), scrambled.begin(), scrambled.end());
  return file;
}

std::vector<uint8_t> EncodeQvc(const std::vector<uint8_t>& plain) { return WrapStream(LzssEncode(plain)); }

std::vector<uint8_t> EncodeQvc(const std::string& plain) {
  return EncodeQvc(std::vector<uint8_t>(plain.begin(), plain.end()));
}

}  // namespace qvcenc
