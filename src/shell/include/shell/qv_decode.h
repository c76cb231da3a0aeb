// Decoder of compressed script files (".QVC" into the plain ".QV").
#pragma once
#include <string>

namespace ost {

// Decodes the compressed file Src into the new file Dst (both full paths).
bool DecodeFile(const std::string& src, const std::string& dst);

}  // namespace ost
