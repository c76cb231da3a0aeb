// Music and sound effects of the sample world: small Standard MIDI files
// (type 1: a tempo track, a melody and a bass line) and short synthesised
// wave effects (22050 Hz, 16-bit mono PCM).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <vector>

#include "worldgen.h"

namespace worldgen {
namespace {

// ---- MIDI writer --------------------------------------------------------

constexpr int kTicksPerQuarter = 96;
constexpr int kEighth = kTicksPerQuarter / 2;

void PutBE(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) v.push_back(uint8_t(x >> (8 * i)));
}

void PutVarLen(std::vector<uint8_t>& v, uint32_t x) {
  uint8_t tmp[5];
  int n = 0;
  tmp[n++] = uint8_t(x & 0x7F);
  while ((x >>= 7) != 0) tmp[n++] = uint8_t(0x80 | (x & 0x7F));
  while (n > 0) v.push_back(tmp[--n]);
}

// One track's events, written with delta times.
class TTrack {
 public:
  void Event(uint32_t delta, std::initializer_list<uint8_t> bytes) {
    PutVarLen(data_, delta);
    data_.insert(data_.end(), bytes);
  }
  void Meta(uint32_t delta, uint8_t type, const std::vector<uint8_t>& payload) {
    PutVarLen(data_, delta);
    data_.push_back(0xFF);
    data_.push_back(type);
    PutVarLen(data_, uint32_t(payload.size()));
    data_.insert(data_.end(), payload.begin(), payload.end());
  }
  void Name(const std::string& name) { Meta(0, 0x03, std::vector<uint8_t>(name.begin(), name.end())); }
  void End(uint32_t delta) { Meta(delta, 0x2F, {}); }
  void AppendTo(std::vector<uint8_t>& file) const {
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBE(file, uint32_t(data_.size()), 4);
    file.insert(file.end(), data_.begin(), data_.end());
  }

 private:
  std::vector<uint8_t> data_;
};

// A note of a line: a scale degree (0 = the key's root; kRest for silence)
// and a length in eighths.
constexpr int kRest = 99;
struct TNote {
  int degree;
  int eighths;
};

struct TPiece {
  const char* file;
  int bpm;
  int root;        // MIDI note of the key's root
  bool minor;
  int lead_program, bass_program;  // General MIDI programs
  std::vector<TNote> melody;
  std::vector<int> bass_roots;  // one scale degree per bar, played as a pattern
  int bass_pattern;             // 0 whole notes, 1 root-fifth quarters, 2 driving eighths
};

int DegreeToNote(int root, bool minor, int degree) {
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = minor ? kMinor : kMajor;
  int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int step = degree - octave * 7;
  return root + 12 * octave + scale[step];
}

void AddLine(TTrack& t, int channel, const std::vector<std::pair<int, int>>& notes, int velocity) {
  uint32_t rest = 0;
  for (const auto& [note, ticks] : notes) {
    if (note < 0) {
      rest += uint32_t(ticks);
      continue;
    }
    t.Event(rest, {uint8_t(0x90 | channel), uint8_t(note), uint8_t(velocity)});
    t.Event(uint32_t(ticks) - 4, {uint8_t(0x80 | channel), uint8_t(note), 0});
    rest = 4;
  }
  t.End(rest);
}

std::vector<uint8_t> MakeMidi(const TPiece& p) {
  std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
  PutBE(file, 6, 4);
  PutBE(file, 1, 2);  // type 1
  PutBE(file, 3, 2);  // tempo, melody, bass
  PutBE(file, kTicksPerQuarter, 2);

  TTrack tempo;
  tempo.Name(p.file);
  const uint32_t usec = uint32_t(60000000 / p.bpm);
  tempo.Meta(0, 0x51, {uint8_t(usec >> 16), uint8_t(usec >> 8), uint8_t(usec)});
  tempo.Meta(0, 0x58, {4, 2, 24, 8});  // 4/4
  tempo.End(0);
  tempo.AppendTo(file);

  TTrack lead;
  lead.Name("Melody");
  lead.Event(0, {0xC0, uint8_t(p.lead_program)});
  lead.Event(0, {0xB0, 7, 100});
  std::vector<std::pair<int, int>> melody;
  for (const TNote& n : p.melody)
    melody.push_back({n.degree == kRest ? -1 : DegreeToNote(p.root, p.minor, n.degree), n.eighths * kEighth});
  // Both lines fill whole bars, so the loop keeps its metre; the bass roots
  // repeat when the melody is longer.
  int total = 0;
  for (const auto& n : melody) total += n.second;
  const int bar_ticks = 8 * kEighth;
  const int bars = std::max(int(p.bass_roots.size()), (total + bar_ticks - 1) / bar_ticks);
  if (total < bars * bar_ticks) melody.push_back({-1, bars * bar_ticks - total});
  AddLine(lead, 0, melody, 96);
  lead.AppendTo(file);

  TTrack bass;
  bass.Name("Bass");
  bass.Event(0, {0xC1, uint8_t(p.bass_program)});
  bass.Event(0, {0xB1, 7, 90});
  std::vector<std::pair<int, int>> line;
  for (int bar = 0; bar < bars; ++bar) {
    const int degree = p.bass_roots[size_t(bar) % p.bass_roots.size()];
    const int root = DegreeToNote(p.root - 24, p.minor, degree);
    const int fifth = DegreeToNote(p.root - 24, p.minor, degree + 4);
    switch (p.bass_pattern) {
      case 0: line.push_back({root, 8 * kEighth}); break;
      case 1:
        for (int q = 0; q < 4; ++q) line.push_back({q % 2 ? fifth : root, 2 * kEighth});
        break;
      default:
        for (int e = 0; e < 8; ++e) line.push_back({e == 6 ? fifth : root, kEighth});
        break;
    }
  }
  AddLine(bass, 1, line, 88);
  bass.AppendTo(file);
  return file;
}

std::vector<TPiece> Pieces() {
  return {
      // Title: a calm, stately theme in D major on strings.
      {"Titl01.Mid", 84, 62, false, 48, 32,
       {{0, 2}, {2, 2}, {4, 3}, {3, 1}, {2, 4}, {1, 2}, {2, 2}, {3, 4},
        {4, 2}, {5, 2}, {4, 2}, {2, 2}, {1, 6}, {kRest, 2},
        {0, 2}, {2, 2}, {4, 3}, {5, 1}, {7, 4}, {6, 2}, {4, 2}, {5, 4},
        {4, 2}, {2, 2}, {1, 2}, {-1, 2}, {0, 8}},
       {0, 3, 4, 4, 0, 5, 3, 0}, 0},
      // Ending: slow and warm in F major on a flute over a fretless bass.
      {"End_01.Mid", 72, 65, false, 73, 35,
       {{4, 4}, {3, 2}, {2, 2}, {1, 4}, {0, 4}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {4, 8},
        {7, 4}, {6, 2}, {5, 2}, {4, 4}, {2, 4}, {3, 2}, {2, 2}, {1, 4}, {0, 8}},
       {0, 4, 5, 3, 0, 3, 4, 0}, 0},
      // First battle: driving A minor, square lead and eighth-note bass.
      {"Batl01.Mid", 148, 69, true, 80, 38,
       {{0, 1}, {0, 1}, {4, 2}, {3, 1}, {2, 1}, {3, 2}, {0, 1}, {0, 1}, {4, 2}, {5, 2}, {4, 2},
        {7, 2}, {6, 1}, {5, 1}, {4, 2}, {2, 2}, {3, 2}, {1, 2}, {2, 2}, {-1, 2},
        {0, 1}, {0, 1}, {4, 2}, {3, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 1}, {6, 2}, {7, 4},
        {6, 2}, {4, 2}, {5, 2}, {3, 2}, {4, 2}, {1, 2}, {0, 4}},
       {0, 0, 5, 6, 0, 3, 4, 0}, 2},
      // Second battle: faster and darker, E minor, brass over a picked bass.
      {"Batl02.Mid", 164, 64, true, 61, 34,
       {{0, 2}, {-1, 1}, {0, 1}, {3, 2}, {4, 2}, {6, 1}, {5, 1}, {4, 2}, {3, 2}, {1, 2},
        {0, 2}, {-1, 1}, {0, 1}, {4, 2}, {7, 2}, {6, 2}, {4, 2}, {5, 4},
        {7, 2}, {6, 1}, {7, 1}, {8, 2}, {7, 2}, {5, 2}, {4, 2}, {3, 2}, {1, 2},
        {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {1, 2}, {0, 8}},
       {0, 5, 3, 4, 0, 5, 6, 0}, 2},
      // Town: light G major on a marimba, walking bass.
      {"Town01.Mid", 112, 67, false, 12, 33,
       {{0, 1}, {2, 1}, {4, 1}, {2, 1}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 1}, {2, 1}, {0, 4},
        {4, 1}, {5, 1}, {6, 1}, {7, 1}, {6, 2}, {4, 2}, {5, 2}, {3, 2}, {4, 4},
        {0, 1}, {2, 1}, {4, 1}, {2, 1}, {5, 2}, {7, 2}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 4},
        {1, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 8}},
       {0, 3, 4, 0, 0, 3, 4, 0}, 1},
      // Field: open C major on an oboe over a sustained bass.
      {"Field01.Mid", 96, 60, false, 68, 32,
       {{4, 3}, {5, 1}, {4, 2}, {2, 2}, {0, 4}, {1, 2}, {2, 2}, {3, 6}, {2, 2},
        {4, 2}, {7, 2}, {6, 2}, {5, 2}, {4, 4}, {2, 4}, {1, 3}, {2, 1}, {1, 2}, {-1, 2}, {0, 8}},
       {0, 4, 5, 3, 0, 1, 4, 0}, 1},
      // Caves: sparse D minor on a vibraphone.
      {"Cave01.Mid", 76, 62, true, 11, 32,
       {{0, 4}, {kRest, 2}, {2, 2}, {1, 4}, {-2, 4}, {0, 2}, {4, 2}, {3, 4}, {2, 8},
        {5, 4}, {4, 2}, {2, 2}, {3, 4}, {1, 4}, {0, 12}, {kRest, 4}},
       {0, 0, 6, 5, 3, 3, 4, 0}, 0},
      // Castle: measured B-flat major on a church organ.
      {"Castle01.Mid", 90, 58, false, 19, 32,
       {{0, 2}, {4, 2}, {3, 2}, {4, 2}, {5, 4}, {4, 4}, {3, 2}, {2, 2}, {1, 2}, {2, 2}, {0, 8},
        {4, 2}, {7, 2}, {6, 2}, {5, 2}, {4, 4}, {5, 4}, {3, 2}, {1, 2}, {2, 2}, {1, 2}, {0, 8}},
       {0, 4, 3, 4, 0, 5, 4, 0}, 1},
  };
}

// ---- WAV writer ---------------------------------------------------------

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

void PutLE(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

std::vector<uint8_t> MakeWav(const std::vector<double>& samples) {
  const uint32_t data = uint32_t(samples.size() * 2);
  std::vector<uint8_t> v{'R', 'I', 'F', 'F'};
  PutLE(v, 36 + data, 4);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(v, 16, 4);
  PutLE(v, 1, 2);  // PCM
  PutLE(v, 1, 2);  // mono
  PutLE(v, kRate, 4);
  PutLE(v, kRate * 2, 4);
  PutLE(v, 2, 2);
  PutLE(v, 16, 2);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  PutLE(v, data, 4);
  for (double s : samples) {
    const double c = s > 1.0 ? 1.0 : (s < -1.0 ? -1.0 : s);
    PutLE(v, uint32_t(uint16_t(int16_t(std::lround(c * 32000.0)))), 2);
  }
  return v;
}

// A small deterministic noise source, so the world is the same every build.
class TNoise {
 public:
  explicit TNoise(uint32_t seed) : state_(seed) {}
  double Next() {  // -1..1
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1u << 23) - 1.0;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass over white noise; 0 < a <= 1 (1 = no filtering).
class TFilteredNoise {
 public:
  TFilteredNoise(uint32_t seed, double a) : noise_(seed), a_(a) {}
  double Next() { return y_ += a_ * (noise_.Next() - y_); }
  void SetA(double a) { a_ = a; }

 private:
  TNoise noise_;
  double a_, y_ = 0;
};

std::vector<double> Samples(double seconds) { return std::vector<double>(size_t(seconds * kRate), 0.0); }
double T(size_t i) { return double(i) / kRate; }

std::vector<double> Hit() {  // a dull punch: thump plus a noise burst
  auto s = Samples(0.18);
  TFilteredNoise n(11, 0.5);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    s[i] = 0.6 * std::sin(2 * kPi * (120 - 200 * t) * t) * std::exp(-t * 25) + 0.45 * n.Next() * std::exp(-t * 40);
  }
  return s;
}

std::vector<double> Pang() {  // a sharper, brighter strike
  auto s = Samples(0.14);
  TNoise n(23);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    s[i] = 0.55 * n.Next() * std::exp(-t * 55) + 0.4 * std::sin(2 * kPi * 330 * t) * std::exp(-t * 30);
  }
  return s;
}

std::vector<double> Move() {  // cloth and shuffle
  auto s = Samples(0.22);
  TFilteredNoise n(37, 0.15);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    s[i] = 1.4 * n.Next() * std::sin(kPi * t / 0.22);
  }
  return s;
}

std::vector<double> Spell() {  // a rising shimmer with vibrato
  auto s = Samples(0.7);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double f = 400 + 900 * t + 15 * std::sin(2 * kPi * 7 * t);
    phase += 2 * kPi * f / kRate;
    const double env = std::min(1.0, t * 10) * std::exp(-t * 3);
    s[i] = 0.5 * env * (std::sin(phase) + 0.3 * std::sin(2 * phase));
  }
  return s;
}

std::vector<double> Kang() {  // metal on metal: inharmonic partials
  auto s = Samples(0.5);
  const double partials[4][2] = {{880, 1.0}, {1242, 0.6}, {2093, 0.4}, {3170, 0.25}};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    double v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(2 * kPi * p[0] * t) * std::exp(-t * (6 + p[0] / 400));
    s[i] = 0.35 * v;
  }
  return s;
}

std::vector<double> Chick() {  // a short click
  auto s = Samples(0.05);
  TNoise n(41);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    s[i] = (0.6 * std::sin(2 * kPi * 2500 * t) + 0.4 * n.Next()) * std::exp(-t * 120);
  }
  return s;
}

std::vector<double> Whoosh() {  // air swept past
  auto s = Samples(0.38);
  TFilteredNoise n(53, 0.05);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    n.SetA(0.03 + 0.25 * std::sin(kPi * t / 0.38));
    s[i] = 1.5 * n.Next() * std::pow(std::sin(kPi * t / 0.38), 2);
  }
  return s;
}

std::vector<double> Firework() {  // a bang and falling crackle
  auto s = Samples(0.8);
  TNoise n(67), pops(71);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    double v = 0.8 * n.Next() * std::exp(-t * 20);
    if (t > 0.1 && pops.Next() > 0.985) v += 0.7 * (pops.Next() > 0 ? 1 : -1) * std::exp(-(t - 0.1) * 3);
    s[i] = v;
  }
  return s;
}

std::vector<double> Sprinkle() {  // scattered high bell notes
  auto s = Samples(0.65);
  const double freqs[6] = {2637, 3136, 2349, 3520, 2794, 3951};
  for (int k = 0; k < 6; ++k) {
    const size_t start = size_t(k * 0.08 * kRate);
    for (size_t i = start; i < s.size(); ++i) {
      const double t = T(i - start);
      s[i] += 0.25 * std::sin(2 * kPi * freqs[k] * t) * std::exp(-t * 12);
    }
  }
  return s;
}

std::vector<double> Pyut() {  // a quick falling blip
  auto s = Samples(0.16);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    phase += 2 * kPi * (1600 - 8000 * t) / kRate;
    s[i] = 0.6 * std::sin(phase) * std::exp(-t * 12);
  }
  return s;
}

std::vector<double> Walk() {  // two soft steps
  auto s = Samples(0.3);
  TFilteredNoise n(83, 0.2);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double a = t < 0.15 ? t : t - 0.15;
    s[i] = (0.9 * n.Next() + 0.5 * std::sin(2 * kPi * 90 * a)) * std::exp(-a * 45);
  }
  return s;
}

std::vector<double> Vault() {  // a springing upward sweep
  auto s = Samples(0.32);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    phase += 2 * kPi * (200 + 2500 * t * t * 10) / kRate;
    s[i] = 0.45 * (std::sin(phase) > 0 ? 1 : -1) * std::sin(kPi * t / 0.32) * 0.6;
  }
  return s;
}

std::vector<double> Zee() {  // an electric buzz
  auto s = Samples(0.45);
  TNoise n(97);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = T(i);
    const double saw = 2 * std::fmod(t * (110 + 10 * std::sin(2 * kPi * 30 * t)), 1.0) - 1;
    s[i] = (0.4 * saw + 0.15 * n.Next()) * std::min(1.0, t * 40) * std::exp(-t * 4);
  }
  return s;
}

}  // namespace

void GenerateAudio(const std::string& dir) {
  for (const TPiece& p : Pieces()) WriteFile(dir + "/" + p.file, MakeMidi(p));
  const struct {
    const char* name;
    std::vector<double> (*make)();
  } effects[] = {
      {"hit1.WAV", Hit},       {"pang1.WAV", Pang},       {"move.WAV", Move},   {"spell1.WAV", Spell},
      {"kang.WAV", Kang},      {"chick.WAV", Chick},      {"whoosh.WAV", Whoosh}, {"firework.WAV", Firework},
      {"sprinkle.WAV", Sprinkle}, {"pyut.WAV", Pyut},     {"walk1.WAV", Walk},  {"vault.WAV", Vault},
      {"zee.WAV", Zee},
  };
  for (const auto& e : effects) WriteFile(dir + "/" + e.name, MakeWav(e.make()));
}

}  // namespace worldgen
