// The map scripts of the sample world, written here in UTF-8 and stored as
// code page 949 with CR LF line ends. Each holds the description block (the
// map file's name), the normal and timed event sections, the ready section
// (last, since it runs up to the "Script File Begin" line) and the persons
// with their day schedules and conversations.
//
// Story flags: 0 the game has begun, 1 the elder asked for help, 2 Lyneard
// follows the hero, 3 the beasts of the circle are beaten, 5 the victory is
// still to be cheered, 6 Lyneard's call is still to come, 7 the circle's
// battle was asked for (its result is read when the town loads again), 8 the
// duel with Ledas was fought, 9 the hero went into the old shrine's clearing
// (its edge battle's result is read when the town loads again), 11 the way
// back from the clearing is still to be told. The circle's battle, the
// story's first, is an introduction: the counted battle sized by the
// encounter level (special script 4), two bandits at the level a new game
// has, each edge encounter fought before it adding one (from four units on
// a wizard may be among them). No battle of the story sets its music (only
// the prepared ground's preset battle would), so each plays the default
// piece. Byte variables: 0 talks with Lyneard, 1 visits to Juriel's stall. The persons who fight in the story
// carry the names of battle units (Lyneard, who duels Ledas); the others
// carry names no battle unit has (the elder Milena, the stall's Juriel).
// Each step of the story names the next place to go; a step-on cell clears
// the speech it adds first, so that stepping on again does not stack it.
// The signpost is read out by the guard beside it, or shows as a floating
// message when he is away (with him there it would overlap his words). A battle asked for in a talk waits for
// a key first ("press any key"), so the talk has no lines left to show when
// the field comes back after it.
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

#include "field_scripts.h"
#include "qvcenc/qvc_encoder.h"
#include "worldgen.h"

namespace worldgen {

namespace {

const char* const kTosk1 = R"(Description Begin
Map File : Tosk1
BMP Tile : Block1
Description End
/ The town of Tosk.
Normal Event Begin
if event map is(31,32)
   clear monologue(1)
   if event is set(3)
      add monologue(1,"마법진은 이제 조용하다. 사당의 제단으로 가자.",255,255,255)
      add monologue(1,"표지판에서 왼쪽 위 길 끝, 회색 돌집이다.",255,255,255)
      set monologue(1,0,5,0)
   else
      if event is set(1)
         play WAV("hit1")
         add monologue(1,"짐승들이 나타났다!",255,120,120)
         display map(1,1,1)
         set flag(7)
         fade out()
         execute special script(4)
      else
         add monologue(1,"이상한 마법진이다. 발밑이 서늘하다.",255,255,255)
         add monologue(1,"장로님 댁은 큰길 따라 왼쪽 아래, 빨간 지붕 집이다.",255,255,255)
         set monologue(1,0,5,0)
if event map is(28,21)
   play WAV("hit1")
   clear monologue(1)
   clear monologue(5)
   if person in map(27,23)
      add monologue(5,"표지판에 적혀 있지. 오른쪽 위는 숲길, 왼쪽 위는 사당일세.",200,220,255)
      set monologue(5,0,5,0)
   else
      print hangul("표지판: 오른쪽 위는 숲길, 왼쪽 위 길 끝은 사당")
if event map is(27,6)
   clear monologue(1)
   add monologue(1,"사당 안이다. 바로 앞에 불 켜진 제단이 있다.",255,230,160)
   set monologue(1,0,5,0)
if event map is(27,5)
   clear monologue(1)
   if event is set(3)
      play WAV("hit1")
      write map(0,27,4,265)
      add monologue(1,"제단에 손을 얹자 등불이 타오른다!",255,230,120)
      add monologue(1,"골짜기의 긴 밤이 끝났다.",255,230,120)
      set monologue(1,0,5,0)
      display map(1,1,1)
      press any key()
      intensify out()
      execute special script(0)
   else
      add monologue(1,"제단이 차갑다. 아직은 때가 아니다.",255,255,255)
      add monologue(1,"먼저 광장의 마법진을 지키자.",255,255,255)
      set monologue(1,0,5,0)
Normal Event End
Time Event Begin
if event is set(6)
   reset flag(6)
   if not event is set(2)
      add monologue(1,"리네르드가 광장으로 오라고 부른다.",255,255,160)
      set monologue(1,0,30,0)
if event is set(5)
   reset flag(5)
   play WAV("hit1")
   add monologue(1,"해냈다! 마법진의 짐승들을 물리쳤어.",255,255,160)
   add monologue(1,"이제 사당의 제단으로 가자.",255,255,160)
   add monologue(1,"표지판에서 왼쪽 위 길 끝, 회색 돌집이다.",255,255,160)
   set monologue(1,0,20,0)
   display map(1,1,1)
   press any key()
if event is set(11)
   reset flag(11)
   add monologue(1,"짐승들을 뚫고 마을로 돌아왔다.",255,255,160)
   set monologue(1,0,20,0)
Time Event End
Script File Ready
if event is set(7)
   reset flag(7)
   if win a victory()
      set flag(3)
      set flag(5)
      set event time(1,0,0,5)
if event is set(9)
   reset flag(9)
   if win a victory()
      set flag(11)
      set event time(1,0,0,5)
if event is set(3)
   write map(0,31,32,36)
   write event map(1,31,32,0)
if not event is set(0)
   set flag(0)
   modify time(8,0,0)
   display map(0,0,0)
   fade in()
   add monologue(1,"오늘은 장로님 댁에 들러야지.",255,255,255)
   add monologue(1,"바로 앞 빨간 지붕 집, 왼쪽 위 문이다.",255,255,255)
   set monologue(1,0,20,0)
Script File Begin
name <밀레나>
pitch <0>
time <6..21>
(13,15)-faced(right)
time <21..6>
(16,15)-(18,15)-faced(down)
Scription Ready
if in a room()
   if not event is set(12)
      set flag(12)
      talk("어서 오게, 레미앙. 장로 밀레나일세.")
   else
      if event is set(3)
         talk("장하네! 이제 사당의 제단으로 가게.")
         talk("집을 나가 오른쪽 위로 가면 표지판이 있네.")
         talk("거기서 왼쪽 위 길 끝, 회색 돌집이 사당일세.")
      else
         if event is set(1)
            talk("광장 마법진의 짐승들을 부탁하네.")
            talk("집을 나가 오른쪽 위로 가면 표지판이 있네.")
            talk("그 너머 길 오른쪽 아래, 돌 깔린 광장일세.")
         else
            talk("또 왔군, 레미앙. 편히 있다 가게.")
if event is set(3)
   add talk(1,"그럼 이만 가 보겠습니다.")
   add talk(4,"사당에는 무엇이 있습니까?")
else
   add talk(1,"안녕히 계세요.")
   add talk(2,"요즘 마을에 무슨 일이 있나요?")
   add talk(3,"꺼진 등불 이야기를 들려 주세요.")
Scription Begin
if you talked(1)
   talk("조심해서 다니게.")
if you talked(2)
   talk("밤마다 광장의 마법진에서 짐승들이 나온다네.")
   set color(255,220,120)
   talk("자네가 그놈들을 물리쳐 주게.")
   if not event is set(1)
      set flag(1)
      set flag(6)
      set event time(2,0,30,0)
      talk("리네르드와 함께 가면 든든할 걸세.")
      talk("그는 광장의 마법진 옆에 있다네.")
      talk("집을 나가 오른쪽 위로 가면 표지판이 있네.")
      talk("그 너머 길 오른쪽 아래, 돌 깔린 광장일세.")
   remove talk(2)
if you talked(3)
   talk("호수 탑의 등불이 꺼진 뒤로 밤이 길어졌지.")
   talk("등불은 탑이 아니라 사람의 손에서 켜진다네.")
if you talked(4)
   default color(255,255,200)
   talk("안에 들어서면 불 켜진 제단이 보일 걸세.")
   talk("자네 손으로 등불을 다시 켜는 걸세.")
   exit talk()
Scription End
name <리네르드>
pitch <10>
time <7..19>
(29,31)-faced(left)
time <19..7>
(5,32)-(9,33)-faced(right)
Scription Ready
add var(0,1)
if equal to([get var(0)],1)
   talk("오, 레미앙! 반가워.")
if event is set(3)
   talk("이제 사당의 제단으로 가자. 표지판에서 왼쪽 위 길 끝이야.")
if event is set(2)
   if not event is set(3)
      talk("어디든 같이 가자, 레미앙.")
else
   if not event is set(1)
      talk("장로님이 찾으셔. 큰길 따라 왼쪽 아래, 빨간 지붕 집이야.")
   add talk(1,"나중에 보자.")
   add talk(3,"요즘 어때?")
   if event is set(1)
      if not event is set(3)
         add talk(2,"마법진의 짐승들을 함께 물리치자.")
Scription Begin
if you talked(1)
   talk("그래, 또 보자.")
if you talked(2)
   talk("좋아! 둘이면 문제없지.")
   talk("마법진은 바로 오른쪽 옆이야. 밟으면 싸움이 시작돼.")
   talk("앞장서, 뒤를 따라갈게.")
   set flag(2)
   set internal(0,8,1)
   exit talk()
if you talked(3)
   if greater than([get var(0)],3)
      talk("자꾸 물어보니 쑥스럽네.")
   else
      talk("밤이 길어져서 사냥을 못 나가고 있어.")
Scription End
name <쥬리엘>
pitch <0>
time <8..18>
(29,29)-faced(up)
time <18..8>
(36,25)-faced(left)
Scription Ready
add var(1,1)
if special condition(1)
   talk("오늘은 장날이라 손님이 많아요!")
if greater than([get var(1)],2)
   talk("또 왔구나! 단골 손님이네.")
else
   talk("어서 오세요. 사과가 싱싱해요.")
if not event is set(1)
   talk("장로님 댁은 큰길 따라 왼쪽 아래, 빨간 지붕 집이에요.")
Scription Begin
if time is(18..23,0..7)
   talk("가게는 문을 닫았어요. 내일 오세요.")
else
   talk("등불이 꺼진 뒤로 손님이 줄었어요.")
Scription End
name <경비병>
face <3>
pitch <30>
time <5..21>
(27,23)-faced(right)
time <21..5>
(28,23)-(44,23)-(44,24)-faced(left)
Scription Ready
if time is(21..23,0..4)
   talk("밤에는 돌아다니지 말게. 위험하네.")
else
   if not event is set(1)
      talk("장로님을 찾나? 이 길 따라 왼쪽 아래, 빨간 지붕 집일세.")
   talk("오른쪽 위 큰길 끝의 숲길은 숲속 공터로 이어진다네.")
   talk("공터 밖은 짐승들의 땅일세. 물리쳐야 돌아올 수 있지.")
Scription Begin
Scription End
name <농부>
face <1>
pitch <15>
time <6..18>
(40,30)-(42,33)-faced(down)
time <18..6>
(20,25)-faced(up)
Scription Ready
if not event is set(1)
   talk("장로님 댁? 큰길 따라 왼쪽 아래, 빨간 지붕 집이라네.")
add talk(1,"수고하세요.")
add talk(2,"밭일은 어떠세요?")
Scription Begin
if you talked(2)
   talk("해가 짧아져서 큰일이야.")
   pass time(0,30,0)
   talk("이야기하다 보니 시간이 벌써 이렇게 됐네.")
if you talked(1)
   talk("자네도 수고하게.")
Scription End
name <사제>
face <7>
pitch <0>
time <6..22>
(26,6)-faced(up)
time <22..6>
(29,5)-faced(left)
Scription Ready
if event is set(3)
   talk("제단 앞에 서게. 빛이 자네를 기다리네.")
else
   talk("제단의 불은 용기 있는 자를 기다린다네.")
   talk("먼저 장로님을 뵙게. 길 따라 오른쪽 아래로 가서,")
   talk("큰길에서 왼쪽 아래로 가면 빨간 지붕 집일세.")
Scription Begin
Scription End
name <레다스>
pitch <0>
time <0..24>
(43,23)-faced(left)
Scription Ready
if event is set(8)
   talk("좋은 승부였네. 다음에 또 겨뤄 보세.")
else
   talk("푸른번개 레다스다. 창을 쓰는 자와 겨루고 싶군.")
   if event is set(2)
      talk("리네르드, 나와 한번 겨뤄 보겠나?")
   else
      talk("창잡이 리네르드를 데려오면 겨뤄 주지.")
add talk(1,"길을 비켜 주시오.")
if event is set(2)
   if not event is set(8)
      add talk(2,"리네르드, 한번 겨뤄 봐.")
Scription Begin
if you talked(1)
   talk("조심해서 가게, 젊은이.")
if you talked(2)
   talk("좋다, 리네르드! 덤벼라!")
   talk("다가와서 쳐라. 멀리 있으면 번개가 간다!")
   press any key()
   set flag(8)
   exit talk()
   execute special script(1)
Scription End
name <순례자>
face <5>
pitch <0>
time <0..24>
(28,10)-faced(down)
Scription Ready
talk("사당을 찾나? 이 길 끝, 회색 돌집이 사당일세.")
talk("문으로 들어서면 바로 앞에 불 켜진 제단이 있지.")
if not event is set(3)
   talk("제단은 마법진을 지킨 사람을 기다린다네.")
Scription Begin
Scription End
Script File End
)";

// The forest road east of the town; its script ships compressed only. Its
// persons fight no battle: after a battle the persons of the town take the
// snapshots by id, so a battle is fought only where the town's persons live.
// A map change clears the hero's speech, so its greeting comes by the timed
// event a few seconds in.
const char* const kTosk2 = R"(Description Begin
Map File : Tosk2
BMP Tile : Block1
Description End
Normal Event Begin
if event map is(12,21)
   print hangul("표지판: 오른쪽 위 길 끝은 숲속 공터")
Normal Event End
Time Event Begin
add monologue(1,"숲길이다. 왼쪽 아래 길은 쓰러진 나무에 막혔다.",255,255,255)
add monologue(1,"길 따라 오른쪽 위 끝으로 가면 숲속 공터다.",255,255,255)
set monologue(1,0,10,0)
Time Event End
Script File Ready
set event time(1,0,0,3)
Script File Begin
name <나그네>
face <2>
pitch <0>
time <6..20>
(20,21)-faced(down)
time <20..6>
(16,25)-faced(up)
Scription Ready
talk("이 숲길 오른쪽 위 끝은 숲속 공터라네.")
talk("공터 밖으로 나가면 짐승들이 덮치지.")
talk("이기면 지름길로 마을에 돌아갈 수 있다네.")
Scription Begin
Scription End
Script File End
)";

// The old shrine's clearing: no exits, its edge meets the wild beasts. No
// persons live here, so after the battle the town's persons stand where
// their schedules put them. Flag 9 tells the town that the hero was here.
const char* const kTosk3 = R"(Description Begin
Map File : Tosk3
BMP Tile : Block1
Description End
Normal Event Begin
if event map is(16,15)
   clear monologue(1)
   add monologue(1,"오래된 마법진이다. 숲 밖은 짐승들의 땅이다.",255,255,255)
   set monologue(1,0,5,0)
Normal Event End
Time Event Begin
add monologue(1,"숲속 공터다. 오른쪽 위 숲 밖에서 짐승 소리가 난다.",255,255,255)
add monologue(1,"길 따라 오른쪽 위 틈으로 나가 짐승들을 뚫으면 마을이다.",255,255,255)
set monologue(1,0,10,0)
Time Event End
Script File Ready
set flag(9)
set event time(1,0,0,3)
Script File Begin
Script File End
)";

}  // namespace

std::string ScriptBytes(const std::string& utf8) {
  std::istringstream in(utf8);
  std::string line, out;
  while (std::getline(in, line)) {
    const std::string bytes = ToCp949(line);
    if (bytes.size() > 150) throw std::runtime_error("script line longer than 150 bytes: " + line);
    // Keep to KS X 1001: its trail bytes are never ASCII, so no quote,
    // comma, bracket or parenthesis of the script syntax hides in a text.
    for (size_t i = 0; i < bytes.size(); ++i)
      if (uint8_t(bytes[i]) >= 0x80) {
        if (i + 1 >= bytes.size() || uint8_t(bytes[i]) < 0xA1 || uint8_t(bytes[i + 1]) < 0xA1)
          throw std::runtime_error("script text outside KS X 1001: " + line);
        ++i;
      }
    out += bytes + "\r\n";
  }
  return out;
}

void GenerateFieldScripts(const std::string& dir) {
  WriteFile(dir + "/Tosk1.QV", ScriptBytes(kTosk1));
  WriteFile(dir + "/Tosk2.QVC", qvcenc::EncodeQvc(ScriptBytes(kTosk2)));
  std::remove((dir + "/Tosk2.QV").c_str());  // a plain copy would win over the compressed one
  WriteFile(dir + "/Tosk3.QV", ScriptBytes(kTosk3));
}

}  // namespace worldgen
