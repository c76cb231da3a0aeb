#include "field/script/interpreter.h"

#include "field/script/imf_main.h"
#include "shell/qv_decode.h"

namespace ost {

namespace {

// The field's interpreter reads map scripts as the map change does: a
// compressed one decoded in memory (a return into an earlier map's script
// loads that script again).
std::unique_ptr<TIMF> MakeInterpreter() {
  auto imf = TIMF::Create([](TExcuteCommandParam& p) { return ExecuteCommand(p); },
                          [](TExcuteCommandParam& p) { return CheckCondition(p); }, CommandKeywords(),
                          ConditionKeywords());
  imf->Reader = [](const std::string& name, plat::Root root, std::string* text) {
    if (root == plat::Root::Data) return ReadScriptText(name, text);
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(plat::ResolvePath(root, name), &bytes)) return false;
    text->assign(bytes.begin(), bytes.end());
    return true;
  };
  return imf;
}

}  // namespace

std::unique_ptr<TIMF> Interpreter = MakeInterpreter();

}  // namespace ost
