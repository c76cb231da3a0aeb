// Compressed script decoder: round trips through our encoder, hand-made
// streams for the ring rules, truncation, the header and failing sources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "qvcenc/qvc_encoder.h"
#include "shell/qv_decode.h"
#include "shell/qvc_format.h"

namespace ost {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Writes compressed bytes to a source file in a temporary folder, decodes them with DecodeBytes
// and compares the result with the known plain text. Most inputs come from the project's own
// encoder; the hand-made streams only get a header from WrapStream, so they check the decoder's
// rules independently of the encoder's choices. Failures come in two kinds that the tests keep
// apart: False for a source that is absent or has a wrong header, and an exception for one too
// short to hold a header.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

class QvDecodeTest : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run in parallel out of each other's folders.
  // Removing the folder first clears leftovers from an earlier run that had the same id.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_decode_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Src() const { return (dir_ / "Map01.QVC").string(); }

  // Opening truncates the file, so a loop can write case after case to the same path. Binary mode
  // keeps line ends and zero bytes as they are.
  void WriteSrc(const Bytes& bytes) const {
    std::ofstream f(Src(), std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static Bytes ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  // Decodes file in memory: the output on True, nullopt on False. Nothing
  // is written beside the source, whatever the result.
  std::optional<Bytes> Decode(const Bytes& file) {
    WriteSrc(file);
    Bytes out;
    const bool ok = DecodeBytes(Src(), &out);
    EXPECT_TRUE(OnlySourceLeft());
    // A failure must stay distinct from a successful decode of nothing, which returns an empty
    // Bytes.
    if (!ok) return std::nullopt;
    return out;
  }
  // Only the source is in the folder (no decoded copy, no partial file).
  bool OnlySourceLeft() const {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename() != "Map01.QVC") return false;
    return true;
  }

  fs::path dir_;
};

// The fixed seed gives the same text on each call. The last line is usually cut short by the
// resize to the exact size.
std::string ScriptText(size_t size) {
  // Script-like lines with plenty of repetition and some variety.
  static const char* kWords[] = {"if", "goto", "gosub", "return", "flag", "talk", "move", "wait",
                                 "Normal Event Begin", "Normal Event End", "@label", "var"};
  std::mt19937 rng(7);
  std::string text;
  while (text.size() < size) {
    text += std::string(rng() % 4, '\t');
    text += kWords[rng() % 12];
    text += '(' + std::to_string(rng() % 400) + ", " + std::to_string(rng() % 50) + ")\r\n";
  }
  text.resize(size);
  return text;
}

TEST_F(QvDecodeTest, RoundTripsThroughTheEncoder) {
  std::mt19937 rng(3);
  // Match positions have twelve bits and so reach 4096 places; 5000 bytes are enough to go round
  // the ring.
  Bytes noise(5000);
  for (auto& b : noise) b = uint8_t(rng());
  const struct {
    const char* name;
    Bytes plain;
  } cases[] = {
      {"empty", {}},
      {"literals only", ToBytes("abcdefgh")},
      {"one byte repeated 19 times", Bytes(19, 'A')},
      {"zeros from the untouched ring", Bytes(40, 0)},
      {"zeros after text", ToBytes(std::string("head") + std::string(30, '\0') + "tail")},
      {"random bytes across the ring wrap", noise},
      {"100 KB script", ToBytes(ScriptText(100 * 1024))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(qvcenc::EncodeQvc(c.plain)), c.plain);
  }
  // The encoder really uses matches on repetitive text.
  const Bytes script = ToBytes(ScriptText(100 * 1024));
  // Literals alone would also survive the round trip, at nine bytes for every eight. Halving the
  // size proves that the long script exercises matches.
  EXPECT_LT(qvcenc::LzssEncode(script).size(), script.size() / 2);
}

TEST_F(QvDecodeTest, RingRulesOnHandMadeStreams) {
  // Match positions: lo, (hi & 0xF0) << 4; length (hi & 0x0F) + 3.
  const int r0 = qvc::kRingStart;
  // Flag bits are used from the lowest up, 1 for a literal and 0 for a two-byte match. In the
  // second case 0x01 announces 'A', stored at r0, then a match from r0 of length 15 + 3 = 18,
  // which makes 19 bytes. That match reads bytes it has only just written, so the copy must go
  // byte by byte. Flag bits left over when the input ends are ignored.
  const struct {
    const char* name;
    Bytes stream;
    Bytes plain;
  } cases[] = {
      {"flag 0xFF and eight literals", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"match at r - 1 of length 18 repeats the last byte",
       {0x01, 'A', uint8_t(r0 & 0xFF), uint8_t(((r0 >> 4) & 0xF0) | 0x0F)},
       Bytes(19, 'A')},
      {"match into the never written ring gives zeros", {0x00, 0x10, 0x02}, Bytes(5, 0)},
      {"overlapping match of a pair",
       {0x03, 'x', 'y', uint8_t(r0 & 0xFF), uint8_t(((r0 >> 4) & 0xF0) | 0x03)},
       ToBytes("xyxyxyxy")},
      {"second flag byte after eight items",
       {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x01, 'i'},
       ToBytes("abcdefghi")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(qvcenc::WrapStream(c.stream)), c.plain);
  }
}

TEST_F(QvDecodeTest, EveryTruncationGivesAPrefix) {
  // The runs of zeros and of 'A' at the end compress to matches, so some cuts fall inside a
  // match's two bytes.
  const Bytes plain = ToBytes(ScriptText(600) + std::string(20, '\0') + "AAAAAAAAAAAAAAAAAAAAAAAA");
  const Bytes file = qvcenc::EncodeQvc(plain);
  size_t last = 0;
  // Starts at the bare header because anything shorter raises instead of returning.
  for (size_t len = qvc::kHeaderSize; len <= file.size(); ++len) {
    SCOPED_TRACE(len);
    const auto out = Decode(Bytes(file.begin(), file.begin() + long(len)));
    ASSERT_TRUE(out.has_value());
    // Must come before the comparison, which would otherwise read past the end of plain.
    ASSERT_LE(out->size(), plain.size());
    ASSERT_TRUE(std::equal(out->begin(), out->end(), plain.begin()));
    // One more input byte may add no output, as with half a match, but must not take any away.
    ASSERT_GE(out->size(), last);
    last = out->size();
  }
  EXPECT_EQ(last, plain.size());
}

// No stream at all is a valid empty script, not a failure.
TEST_F(QvDecodeTest, HeaderAloneGivesAnEmptyText) {
  EXPECT_EQ(Decode(qvcenc::WrapStream({})), Bytes{});
}

TEST_F(QvDecodeTest, AnyChangedHeaderByteGivesFalseAndNoFile) {
  const Bytes good = qvcenc::EncodeQvc(ToBytes("line\r\n"));
  for (size_t i = 0; i < qvc::kHeaderSize; ++i) {
    SCOPED_TRACE(i);
    Bytes bad = good;
    // Flipping a bit is certain to change the byte, where a fixed value might equal the one
    // already there.
    bad[i] ^= 0x01;
    EXPECT_FALSE(Decode(bad).has_value());
    EXPECT_TRUE(OnlySourceLeft());
  }
}

TEST_F(QvDecodeTest, MissingOrForeignSourceGivesFalseAndSaysWhy) {
  Bytes out{1, 2, 3};
  std::string why;
  EXPECT_FALSE(DecodeBytes((dir_ / "Absent.QVC").string(), &out, &why));
  EXPECT_EQ(why, "cannot be opened");
  Bytes bad = qvcenc::EncodeQvc(ToBytes("new"));
  // Byte 17 still belongs to the header, as a source of 17 bytes is too short for one. The file
  // keeps its full length, so it is rejected with False and a reason rather than an exception.
  bad[17] = 0;
  WriteSrc(bad);
  EXPECT_FALSE(DecodeBytes(Src(), &out, &why));
  EXPECT_EQ(why, "not a compressed script");
  EXPECT_TRUE(OnlySourceLeft());
}

// The bytes present are the start of a correct header, so only the length can be at fault. The
// lengths cover an empty file, a single byte and a longer part of the header.
TEST_F(QvDecodeTest, SourceShorterThanTheHeaderRaisesAndLeavesNothing) {
  const Bytes header(qvc::kHeader, qvc::kHeader + qvc::kHeaderSize);
  for (size_t len : {size_t(0), size_t(1), size_t(17)}) {
    SCOPED_TRACE(len);
    WriteSrc(Bytes(header.begin(), header.begin() + long(len)));
    Bytes out;
    EXPECT_THROW(DecodeBytes(Src(), &out), plat::InOutError);
    EXPECT_TRUE(OnlySourceLeft());
  }
}

}  // namespace
}  // namespace ost
