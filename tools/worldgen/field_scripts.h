// The sample world's map scripts ("Tosk1.QV", "Tosk2.QVC", "Tosk3.QV").
#pragma once
#include <string>

namespace worldgen {

// UTF-8 script text to the bytes on disk: code page 949, CR LF line ends;
// throws on text outside KS X 1001.
std::string ScriptBytes(const std::string& utf8);
void GenerateFieldScripts(const std::string& dir);

}  // namespace worldgen
