// Curses: the table of curse codes with the statuses each lays, the laying
// and removal of statuses, and the blocks that statuses put on the stances
// of their holders.
#include <algorithm>

#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/showing.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr uint32_t kSpeechTicks = 150;

// None marks a curse that lays its statuses; Last and All lift statuses from the target instead,
// and CastCurse then never reads the Statuses list.
enum class TRemoval : uint8_t { None, Last, All };

// A status of a curse: its kind and its amount as multiple / divisor of the
// caster's rune level.
struct TCurseStatus {
  uint8_t Kind;
  // CastCurse multiplies before it divides, in whole numbers: 1 / 3 at rune level 7 gives 2, and 1
  // / 4 at level 3 gives 0.
  int32_t Times, Divisor;
};
struct TCurse {
  const char* Code;
  const char* Name;
  const char* Line;
  TRemoval Removal;
  // How many of Statuses are filled. The entries past it are zeroed, Divisor included, so a Count
  // larger than the list given would divide by zero in CastCurse.
  int32_t Count;
  TCurseStatus Statuses[6];
};

constexpr TCurse kCurses[] = {
    {"45", "저주소멸", "사악한 저주여! 사라져라!!", TRemoval::Last, 0, {}},
    {"485644", "성령의 정화!!", "진리는 모든 속박에서 자유케하리라!!", TRemoval::All, 0, {}},
    {"51", "고통의 저주!", "자- 느껴봐라- 즐겨봐라 이 고통을!!", TRemoval::None, 1, {{1, 1, 2}}},
    {"52", "피로의 저주!", "왜 그리 힘쓰며 어렵게 살려고 하는가. 쉬는게 좋아..", TRemoval::None, 1, {{2, 1, 1}}},
    {"53", "습관의 저주!", "너의 손에 익숙한 모든것을 빼앗으리라!", TRemoval::None, 1, {{3, 5, 1}}},
    {"54", "족쇄의 저주!", "네가 지고가는 죄의 족쇄를 보여주마.. 그 무게를!", TRemoval::None, 1, {{4, 1, 4}}},
    {"56", "둔마의 저주!", "칼날같은 눈빛도 언젠간 사그러든다.. 보여주지!", TRemoval::None, 1, {{5, 3, 1}}},
    {"55", "속박의 저주!", "이젠 더이상 도망치지 못할거다!", TRemoval::None, 1, {{6, 3, 1}}},
    {"516", "긴장의 저주!", "후후.. 긴장되나? 곧 몸이 굳어올것이다!", TRemoval::None, 1, {{7, 1, 1}}},
    {"546", "망설임의 저주!", "승부를 좌우하는건 한순간.. 망설임은 곧.. 후후후..", TRemoval::None, 1, {{8, 1, 1}}},
    {"536", "간섭의 저주!", "움츠러 들어 막기만 하는것도 이젠 끝장이다!", TRemoval::None, 1, {{9, 1, 1}}},
    {"537", "마비의 저주!", "몸의 근육들이 꼬이는 기분은 어떨까? 궁금하지 않나?", TRemoval::None, 1, {{10, 7, 1}}},
    {"4167", "흡혈의 악령!", "고통스러워해라! 괴로워해라! 그래 날 즐겁해 해줘!", TRemoval::None, 2,
     {{1, 1, 1}, {12, 6, 1}}},
    {"4436", "무기력의 저주!", "힘이 빠지나? 그래.. 곧 편하게 해주지..", TRemoval::None, 3,
     {{2, 1, 1}, {4, 1, 3}, {5, 5, 1}}},
    {"615", "마취의 저주!", "네 몸을 지키는 너의 고통도 이젠 곧 사라질거다..!", TRemoval::None, 2,
     {{5, 5, 1}, {6, 5, 1}}},
    {"6435", "나약함의 저주!", "굳은 고목도 언젠간 꺾인다. 너의 그 영혼도..", TRemoval::None, 3,
     {{2, 2, 1}, {3, 5, 1}, {8, 1, 1}}},
    {"3546", "낙망의 저주!", "너의 무능함! 뼈저리게 느끼게 해주지.", TRemoval::None, 3,
     {{2, 2, 1}, {3, 5, 1}, {4, 1, 2}}},
    {"75127", "폭살의 저주!", "무슨 일이 일어날까? 곧 알게될거다.. 후후후..", TRemoval::None, 5,
     {{11, 20, 1}, {1, 3, 1}, {5, 3, 1}, {6, 3, 1}, {7, 1, 3}}},
    {"65631", "미혹의 저주!", "아름다운걸 좋아하나? 실컷 취하는것도 좋아..", TRemoval::None, 5,
     {{2, 2, 1}, {3, 4, 1}, {5, 4, 1}, {7, 1, 2}, {8, 1, 2}}},
    {"67463", "의식의 차단!", "눈앞이 가물거리나? 후후후..", TRemoval::None, 4,
     {{10, 8, 1}, {7, 1, 3}, {8, 1, 2}, {9, 1, 4}}},
    {"678527", "정신붕괴!", "쯧쯧 안되었군..!", TRemoval::None, 6,
     {{3, 5, 1}, {10, 4, 1}, {13, 1, 1}, {7, 1, 1}, {8, 1, 1}, {9, 1, 2}}},
    {"576745", "기생흡령충!", "너의 머릿속엔 작은.. 벌레가 있지.. 후후..!", TRemoval::None, 5,
     {{1, 4, 1}, {12, 10, 1}, {11, 20, 1}, {2, 1, 1}, {10, 1, 1}}},
};

// The statistic a cut lowers; null for other kinds.
int32_t* CutStat(TBattleUnit& u, uint8_t kind, uint8_t*& byte_stat) {
  // The movement statistic is a byte and the others are int32_t, so the answer comes by two ways:
  // the returned pointer or byte_stat. At most one is set, and callers must test both.
  byte_stat = nullptr;
  switch (kind) {
    case kStatusWeaponSkillCut: return &u.WeaponSkill;
    case kStatusMovementCut: byte_stat = &u.Movement; return nullptr;
    case kStatusReflexCut: return &u.Reflexes;
    case kStatusDefenceCut: return &u.Defence;
    default: return nullptr;
  }
}

// Gives back what the status at position i took.
void UndoStatus(TBattleUnit& u, int32_t i) {
  // AddCurse records the amount after limiting it to what the statistic held, so adding it back
  // returns exactly what was taken. Kinds that cut nothing fall through both branches.
  uint8_t* byte_stat = nullptr;
  const int32_t amount = u.StatusAmount[size_t(i)];
  if (int32_t* stat = CutStat(u, u.StatusKind[size_t(i)], byte_stat))
    *stat += amount;
  else if (byte_stat)
    *byte_stat = uint8_t(std::clamp<int32_t>(*byte_stat + amount, 0, 255));
}

const TCurse* FindCurse(const std::string& code) {
  // Codes are compared whole, so "51" does not find "516". The result points into the constant
  // table and stays good across a caller's waits.
  for (const TCurse& c : kCurses)
    if (code == c.Code) return &c;
  return nullptr;
}

// The caster's words for 1.5 seconds, the name above it.
TBattleTask<> Announce(TBattleUnit& caster, const TCurse& c) {
  const std::string line = Cp949FromUtf8(c.Line), name = Cp949FromUtf8(c.Name);
  co_await Speak(caster, line, name, kSpeechTicks);
}

// The answer is true in every case, so that CheckBlockedByStatus can hand it on as its own once
// the line has been spoken.
TBattleTask<bool> SpeakBlocked(TBattleUnit& u, const char* utf8) {
  const std::string line = Cp949FromUtf8(utf8);
  co_await Say(u, line, kSpeechTicks);
  co_return true;
}

}  // namespace

void AddCurse(const TBattleUnit& caster, int32_t target, uint8_t kind, int32_t amount, uint16_t icon) {
  TBattleUnit* t = UnitAt(target);
  if (!t) return;
  // Statuses lie in slots 1 to kMaxStatuses, with slot 0 unused. Clamping before the increment
  // keeps a stray count from indexing outside the arrays.
  t->StatusCount = std::clamp(t->StatusCount, int32_t(0), int32_t(kMaxStatuses)) + 1;
  if (t->StatusCount > kMaxStatuses) {
    // No room for a seventeenth: it kills its target instead.
    t->HP = -1;
    // The count goes back to full and no slot is overwritten, so the statuses already held can
    // still be undone.
    t->StatusCount = kMaxStatuses;
    return;
  }
  const size_t i = size_t(t->StatusCount);
  // SettleDamage looks this unit up to heal it when the status is a drain link.
  t->StatusSource[i] = uint8_t(caster.Id);
  uint8_t* byte_stat = nullptr;
  if (int32_t* stat = CutStat(*t, kind, byte_stat)) {
    // A cut stops at zero: 20 asked of a statistic of 12 takes 12 and records 12. The inner max
    // keeps the upper bound from falling below the lower when the statistic is already negative.
    amount = std::clamp(amount, int32_t(0), std::max(*stat, int32_t(0)));
    *stat -= amount;
  } else if (byte_stat) {
    amount = std::clamp<int32_t>(amount, 0, *byte_stat);
    *byte_stat = uint8_t(*byte_stat - amount);
  }
  t->StatusKind[i] = kind;
  // For a cut this is the limited amount, which UndoStatus relies on; other kinds keep the amount
  // as given. An amount of 0 still takes up a slot.
  t->StatusAmount[i] = amount;
  t->StatusIcon[i] = icon;
}

void RemoveLastStatus(TBattleUnit& u) {
  u.StatusCount = std::clamp(u.StatusCount, int32_t(0), int32_t(kMaxStatuses));
  if (u.StatusCount <= 0) return;
  // The undoing comes before the decrement because the count is itself the index of the newest
  // slot. The slot's old contents stay until AddCurse writes over them.
  UndoStatus(u, u.StatusCount);
  --u.StatusCount;
}

void RemoveAllStatuses(TBattleUnit& u) {
  while (std::clamp(u.StatusCount, int32_t(0), int32_t(kMaxStatuses)) > 0) RemoveLastStatus(u);
  // Matters for a negative count, which the loop skips.
  u.StatusCount = 0;
}

int32_t CountStatus(const TBattleUnit& u, uint8_t kind) {
  int32_t n = 0;
  for (int32_t i = 1; i <= std::clamp(u.StatusCount, int32_t(0), int32_t(kMaxStatuses)); ++i)
    if (u.StatusKind[size_t(i)] == kind) ++n;
  return n;
}

TBattleTask<bool> CheckBlockedByStatus(TBattleUnit& r) {
  // One such status is enough, and the check does not use it up.
  if (CountStatus(r, kStatusCheckBlock) == 0) co_return false;
  co_return co_await SpeakBlocked(r, "우..움직일수 없다! 뭐야 이건?!!");
}

TBattleTask<bool> AnnounceCurse(TBattleUnit& caster, const std::string& code) {
  const TCurse* curse = FindCurse(code);
  if (!curse) co_return false;  // the empty code and any other: nothing
  // This only speaks; the statuses are laid by CastCurse, which looks the code up again.
  co_await Announce(caster, *curse);
  co_return true;
}

TBattleTask<> TBattleUnit::CastCurse(int32_t, int32_t, int32_t target, const std::string& code) {
  const TCurse* curse = FindCurse(code);
  if (!curse) co_return;
  TBattleUnit* t = target > 0 ? UnitAt(target) : nullptr;
  if (t) {
    co_await FlushPending(false);
    co_await PanView(MakePoint(X, Y), MakePoint(t->X, t->Y));
    // The target is the current actor while its statuses change; the end of the method hands the
    // turn back to the caster.
    CurrentActor = target;
    switch (curse->Removal) {
      case TRemoval::Last: RemoveLastStatus(*t); break;
      case TRemoval::All: RemoveAllStatuses(*t); break;
      case TRemoval::None:
        for (int32_t i = 0; i < curse->Count; ++i) {
          const TCurseStatus& s = curse->Statuses[i];
          AddCurse(*this, target, s.Kind, int32_t(RuneLevel) * s.Times / s.Divisor);
        }
        break;
    }
  }
  // False when the caster cursed itself, so there is no panning back. Without a target the panning
  // is skipped too, but CurrentActor is still set to the caster.
  if (CurrentActor != Id) {
    if (t) {
      co_await FlushPending(false);
      co_await PanView(MakePoint(t->X, t->Y), MakePoint(X, Y));
    }
    CurrentActor = Id;
  }
}

}  // namespace ost
