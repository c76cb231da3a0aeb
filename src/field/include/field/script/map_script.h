// The two blocks of a map script that only the field reads: the description
// block, which names the map file, and the person blocks, which define the
// persons of the map with their looks and day schedules.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "field/people/schedule.h"

namespace ost {

// The description block's keys "Map File" and "BMP Tile", each at most 8
// characters. BmpTile is read and not used.
struct TMapDescription {
  static constexpr size_t kMaxName = 8;
  std::string MapFile;
  std::string BmpTile;
};

// Sprite set of the "face" key, values 1..8: 268 + 20 (value - 1).
constexpr int32_t FaceTable(int value) { return 268 + 20 * (value - 1); }

// Name with ".QV" appended when it holds no '.'.
std::string AddScriptExt(const std::string& Name);
// B := the number S reads as (blanks, a sign, "$" or "0x" hex accepted; the
// value read so far on an invalid character), modulo 256. True when all of S
// was a valid number.
bool StrToByte(const std::string& S, uint8_t& B);

// A source of lines without their line ends (LF or CR LF).
using TLineSource = std::function<bool(std::string& line)>;
// The lines of a text held in memory (a copy is kept).
class TTextLines {
 public:
  explicit TTextLines(std::string_view text) : text_(text) {}
  bool operator()(std::string& line);

 private:
  std::string text_;
  size_t pos_ = 0;
};

// Reads the description block from the lines of a script file.
void ParseDescription(const TLineSource& next_line, TMapDescription& Desc);
// Reads the description block of the named script file (".QV" appended when
// the name has no '.') from the data folder, a compressed one decoded in
// memory (ReadScriptText). A file that is not there leaves Desc empty.
void ReadDescription(const std::string& FileName, TMapDescription& Desc);

// What the person reader does with the persons it reads. The field's own
// sink creates TPersons on the map; tests and the fuzzer record.
class TPersonSink {
 public:
  virtual ~TPersonSink() = default;
  // The next person's id, or 0 when 100 persons exist.
  virtual int32_t AddPerson() = 0;
  virtual void SetName(int32_t Id, const std::string& Name) = 0;
  virtual void SetSpriteBase(int32_t Id, int32_t Base) = 0;
  // The block ran into the end of the file: the person is released again.
  virtual void Discard(int32_t Id) = 0;
  // The block is whole: the person goes where its schedule says.
  virtual void Place(int32_t Id) = 0;
  // The interpreter's (silent) error report.
  virtual void Error(const std::string& Message, const std::string& Detail) = 0;
};

// Reads the person part of a script's lines: every schedule is cleared, then
// each block after "Script File Begin" makes a person through the sink and
// fills its record in schedules (indexed by id, 1..100). Never throws on
// bad content: broken pieces read as empty, extra entries and waypoints are
// dropped.
void ParsePersons(const TLineSource& next_line, TPersonSink& sink,
                  std::array<TPersonSchedule, kScheduleCount + 1>& schedules);

}  // namespace ost
