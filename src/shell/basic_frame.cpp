// The frame step and the scene switch driven by the request mailbox.
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/present.h"
#include "shell/scene_hooks.h"
#include "text/cp949.h"

namespace ost {

TSceneHooks SceneHooks;

namespace {

constexpr int kBattleOver = 27;

void Call(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

void TBasic::SetScene(uint8_t scene) { Options.Scene = scene; }

void TBasic::DoFrame(bool from_idle) {
  TSystemMessage& m = SystemMessage;
  // A frame asked for from inside another leaves a pending request to the
  // next idle call: the field may be in the middle of a person's move.
  if (!from_idle && m.Request != kRequestNone) return;
  if (m.Request == kRequestNone) {
    if (AppActive || !Options.FullScreen) RunFrame();
    return;
  }
  const uint8_t scene = Options.Scene;
  const uint8_t request = m.Request;
  if ((request == kRequestBattle || request == kRequestEnding) && scene == kSceneField) {
    m.Request = kRequestSwitching;
    Call(SceneHooks.SavePersons);
    EndScene();
    SetScene(request == kRequestBattle ? kSceneBattle : kSceneEnding);
    StartSceneOrGoBack();
  } else if ((request == kRequestNewGame || request == kRequestLoadGame) && scene == kSceneTitle) {
    // The title's end hook is not called.
    SetScene(kSceneField);
    if (StartSceneOrGoBack() && request == kRequestLoadGame && SceneHooks.LoadGame) {
      // A save that cannot be read is shown; the new game goes on.
      try {
        SceneHooks.LoadGame(1);
      } catch (const std::exception& e) {
        AppException(e);
      }
    }
  } else if ((request == kRequestNewGame || request == kRequestLoadGame) &&
             scene == kSceneBattle) {
    m.Request = kRequestSwitching;
    const int result = SceneHooks.BattleRequestResult ? SceneHooks.BattleRequestResult() : 0;
    if (result == 2) {
      PlayDefeatTransition();
      Close();  // the battle's end hook runs when the form is destroyed
    } else {
      EndScene();
      m.BattleResult = result;
      SetScene(kSceneField);
      if (StartSceneOrGoBack()) {  // Request is 3: the second picture is reloaded
        Call(SceneHooks.RestorePersons);
        if (SceneHooks.ExecuteScriptLine) SceneHooks.ExecuteScriptLine("initialize position()");
        // The last Enter of the battle must not talk or walk in the field.
        LastKey = 0;
        DropInputUntilFrame = 1;
      }
      FrameCount = -1;
    }
  }
  // A request that the new scene raised while it started (a map script's
  // ready section asking for a battle or the ending) waits for the next idle
  // call; the one carried out here is done.
  if (m.Request == request || m.Request == kRequestSwitching) m.Request = kRequestNone;
}

void TBasic::RunFrame() {
  TSystemMessage& m = SystemMessage;
  if (DropInputUntilFrame) {
    DropInputUntilFrame = 0;
    LastKey = 0;
    FlushKeys();
  }
  switch (Options.Scene) {
    case kSceneTitle:
      Call(SceneHooks.Frame[kSceneTitle]);
      if (m.Request == kRequestQuit) Close();
      break;
    case kSceneBattle:
      if (SceneHooks.BattleEndCode && SceneHooks.BattleEndCode() == kBattleOver) {
        if (SceneHooks.SetBattleEndCode) SceneHooks.SetBattleEndCode(0);
        m.Request = kRequestNewGame;
      } else {
        Call(SceneHooks.Frame[kSceneBattle]);
      }
      break;
    case kSceneField:
      Call(SceneHooks.Frame[kSceneField]);
      if (Options.EditorMode) break;
      if (m.Has(kEventStepOn)) {
        m.Clear(kEventStepOn);
        Call(SceneHooks.RunNormalEvent);
      }
      if (m.Has(kEventBump)) {
        m.Clear(kEventBump);
        Call(SceneHooks.RunNormalEvent);
      }
      if (m.Has(kEventTimed) && SceneHooks.TimeReached && SceneHooks.TimeReached(m.EventTime)) {
        m.Clear(kEventTimed);
        Call(SceneHooks.RunTimeEvent);
      }
      break;
    case kSceneEnding:
      Call(SceneHooks.Frame[kSceneEnding]);
      if (m.Request == kRequestQuit) Close();
      break;
    default:
      break;
  }
}

void TBasic::StartScene() {
  const uint8_t scene = Options.Scene;
  if (scene == kSceneField) {
    for (int i = 1; i <= BlockCount; ++i)
      Surfaces[i] = LoadRequiredBitmapSurface(MakeBitmapName("Block", i), false);
    for (int i = 1; i <= BlockCount; ++i)
      if (!plat::DisplayStepOk(plat::DisplayStep::ColorKey))
        throw std::runtime_error(Cp949FromUtf8("투명색 지정 실패"));
    if (SystemMessage.Request == kRequestSwitching) ReloadBitmap(PictureB(), MakeBitmapName("Vuza", 2));
  }
  KeyRing.Init();
  if (scene < 4) Call(SceneHooks.Start[scene]);
}

bool TBasic::StartSceneOrGoBack() {
  try {
    StartScene();
    return true;
  } catch (const std::exception& e) {
    AppException(e);
  }
  // The scene that did not come up frees what it got; no request it raised
  // is carried out.
  const uint8_t failed = Options.Scene;
  try {
    EndScene();
  } catch (const std::exception& e) {
    AppException(e);
  }
  SystemMessage.Request = kRequestNone;
  if (failed != kSceneTitle) {
    SetScene(kSceneTitle);
    try {
      StartScene();
      return false;
    } catch (const std::exception& e) {
      AppException(e);
    }
  }
  ExitCode = 1;
  Close();
  return false;
}

void TBasic::EndScene() {
  const uint8_t scene = Options.Scene;
  if (scene < 4) Call(SceneHooks.End[scene]);
  plat::ClipCursor(nullptr);
  if (scene == kSceneField)
    for (int i = 1; i <= BlockCount; ++i) Surfaces[i].reset();
}

}  // namespace ost
