// libFuzzer target of the map script's readers: the input is read as a map
// script's description block and person blocks from memory. The sink checks
// that the reader only ever names persons it was given and that every
// schedule stays inside its layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "field/script/map_script.h"
#include "field/people/schedule.h"

namespace {

class CheckingSink : public ost::TPersonSink {
 public:
  int32_t AddPerson() override {
    if (count_ >= 100) return 0;
    ++count_;
    if (count_ > highest) highest = count_;
    return count_;
  }
  int32_t highest = 1;
  void SetName(int32_t id, const std::string&) override { Check(id); }
  void SetSpriteBase(int32_t id, int32_t base) override {
    Check(id);
    if (base < 268 || base > 408) abort();
  }
  void Discard(int32_t id) override {
    Check(id);
    if (id != count_) abort();
    --count_;
  }
  void Place(int32_t id) override { Check(id); }
  void Error(const std::string&, const std::string&) override {}

 private:
  void Check(int32_t id) const {
    if (id < 2 || id > count_) abort();
  }
  int32_t count_ = 1;
};

std::array<ost::TPersonSchedule, ost::kScheduleCount + 1> g_schedules;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Most inputs start inside the person part; one whose first byte is '#' is
  // taken as it is.
  std::string text;
  if (size == 0 || data[0] != '#') text = "Description Begin\nScript File Begin\n";
  text.append(reinterpret_cast<const char*>(data), size);

  ost::TMapDescription desc;
  ost::TTextLines description_lines(text);
  ost::ParseDescription(std::ref(description_lines), desc);
  if (desc.MapFile.size() > 8 || desc.BmpTile.size() > 8) abort();

  CheckingSink sink;
  ost::TTextLines person_lines(text);
  ost::ParsePersons(std::ref(person_lines), sink, g_schedules);
  // Only the records of persons made can hold anything.
  for (int id = 0; id <= sink.highest; ++id) {
    const ost::TPersonSchedule& s = g_schedules[size_t(id)];
    if (s.EntryCount > 10) abort();
    for (const ost::TScheduleEntry& e : s.Entries)
      if (e.LastWaypoint > 10) abort();
    uint8_t bytes[ost::TPersonSchedule::kSize];
    s.Serialize(bytes);
    if (!(ost::TPersonSchedule::Deserialize(bytes) == s)) abort();
  }
  return 0;
}
