// The game's script vocabulary: the condition and command keyword tables
// and the two callbacks that the interpreter hands every keyword to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "script/imf.h"

namespace ost {

constexpr int kConditionKeywordCount = 16;
constexpr int kCommandKeywordCount = 56;

// Index is the keyword's position; empty command slots hold "".
const std::vector<std::string>& ConditionKeywords();
const std::vector<std::string>& CommandKeywords();

// The condition callback: the condition of an "if" or "if not" line.
bool CheckCondition(TExcuteCommandParam& param);
// The command callback: the value of the statement ("test" 1, "get var" the
// variable, every other command 0).
int32_t ExecuteCommand(TExcuteCommandParam& param);

}  // namespace ost
