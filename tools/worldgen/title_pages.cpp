// The title's text pages: the story "Title" (plain ".QV") and the credits
// "Dornwick" and "Pavon" (compressed ".QVC"), one page line per file line,
// written here in UTF-8 and stored as code page 949.
#include <cstdio>
#include <string>
#include <vector>

#include "qvcenc/qvc_encoder.h"
#include "worldgen.h"

namespace worldgen {

namespace {

const std::vector<std::string> kStory = {
    "오스트레반 골짜기에는 오래된 이야기가 전해 온다.",
    "호수 위 탑에 켜진 등불이 꺼지지 않는 한",
    "골짜기의 밤은 결코 길어지지 않는다고.",
    "",
    "그러나 어느 가을, 등불이 꺼졌다.",
    "밤은 날마다 조금씩 길어졌고",
    "사람들은 해가 지기 전에 문을 걸어 잠갔다.",
    "",
    "산 너머에서 온 상인들은 이상한 소문을 남겼다.",
    "북쪽 숲의 짐승들이 무리를 지어 내려오고,",
    "옛 성터에서는 밤마다 노랫소리가 들린다고.",
    "",
    "토스크 마을의 젊은 사냥꾼 레미앙이 길을 나서기로 했다.",
    "가진 것은 낡은 활과 아버지가 남긴 지도뿐.",
    "지도의 끝에는 누군가 붉은 잉크로 적어 두었다.",
    "\"등불은 탑이 아니라 사람의 손에서 켜진다.\"",
    "",
    "동료를 모으고, 길을 묻고, 때로는 싸워야 하리라.",
    "낮과 밤이 바뀌는 동안 사람들은 저마다 제 일을 하고,",
    "그들의 말 속에 길이 숨어 있다.",
    "",
    "먼저 장로 밀레나를 찾아가 보자.",
    "빨간 지붕 집이 장로님 댁이다.",
    "이제 골짜기의 긴 밤이 시작된다.",
};

const std::vector<std::string> kCreditsTools = {
    "오스트레반 - 만든 사람들",
    "",
    "이 게임은 다음 도구로 만들었습니다.",
    "",
    "  언어          C++20",
    "  빌드          CMake, Ninja",
    "  컴파일러      clang, gcc",
    "  화면과 입력   SDL2",
    "  소리          SDL2_mixer",
    "  음악 합성     FluidSynth",
    "  음색          TimGM6mb 사운드폰트",
    "  시험          GoogleTest",
    "  성능 측정     Google Benchmark",
    "",
    "(아무 키나 누르면 다음 쪽으로 넘어갑니다)",
};

const std::vector<std::string> kCreditsFonts = {
    "오스트레반 - 글꼴",
    "",
    "  한글          백묵(Baekmuk) 비트맵 글꼴",
    "  영문          X11 misc fixed 글꼴",
    "",
    "그림, 음악, 이야기와 지도는 모두",
    "이 프로젝트의 도구가 코드로 그리고 지었습니다.",
    "",
    "끝까지 함께해 주셔서 고맙습니다.",
};

std::string PageBytes(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += ToCp949(line) + "\r\n";
  return out;
}

// A compressed page; a plain copy left by an earlier run would win over it,
// so it is removed.
void WriteCompressedPage(const std::string& dir, const std::string& name, const std::string& bytes) {
  WriteFile(dir + "/" + name + ".QVC", qvcenc::EncodeQvc(bytes));
  std::remove((dir + "/" + name + ".QV").c_str());
}

}  // namespace

void GenerateTitlePages(const std::string& dir) {
  // A plain page beside a compressed one wins; the story has only the plain one.
  std::remove((dir + "/Title.QVC").c_str());
  WriteFile(dir + "/Title.QV", PageBytes(kStory));
  WriteCompressedPage(dir, "Dornwick", PageBytes(kCreditsTools));
  WriteCompressedPage(dir, "Pavon", PageBytes(kCreditsFonts));
}

}  // namespace worldgen
