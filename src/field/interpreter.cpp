#include "field/interpreter.h"

#include <string>
#include <vector>

namespace ost {

// The game's script vocabulary (the keyword tables in slot order and the two
// callbacks) is defined with the command set.
const std::vector<std::string>& ConditionKeywords();
const std::vector<std::string>& CommandKeywords();
bool CheckCondition(TExcuteCommandParam& param);
int32_t ExecuteCommand(TExcuteCommandParam& param);

std::unique_ptr<TIMF> Interpreter =
    TIMF::Create([](TExcuteCommandParam& p) { return ExecuteCommand(p); },
                 [](TExcuteCommandParam& p) { return CheckCondition(p); }, CommandKeywords(),
                 ConditionKeywords());

}  // namespace ost
