#include "field/script/interpreter.h"

#include "field/script/imf_main.h"

namespace ost {

std::unique_ptr<TIMF> Interpreter =
    TIMF::Create([](TExcuteCommandParam& p) { return ExecuteCommand(p); },
                 [](TExcuteCommandParam& p) { return CheckCondition(p); }, CommandKeywords(),
                 ConditionKeywords());

}  // namespace ost
