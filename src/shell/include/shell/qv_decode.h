// Decoder of compressed script files (".QVC" into the plain ".QV").
#pragma once
#include <string>
#include <utility>

namespace ost {

// Decodes the compressed file Src into the new file Dst (both full paths).
// True when the header matched and the stream was decoded (a stream cut short
// ends the output where it stops). False when Src cannot be opened, its header
// does not match, or Dst cannot be created; Dst is then left as it was.
// A source shorter than its header, and read or write errors while decoding,
// raise plat::InOutError; Dst is then left as it was too. Dst is written
// under a temporary name and only replaces Dst once it is complete. When
// given, *why says what a False result means: "cannot be opened",
// "not a compressed script" or "cannot create the decoded copy".
bool DecodeFile(const std::string& src, const std::string& dst, std::string* why = nullptr);

// Deletes a decoded copy (a name in the current folder) when the load that
// made it ends, however it ends; an empty name deletes nothing.
class TDecodedCopy {
 public:
  explicit TDecodedCopy(std::string name) : name_(std::move(name)) {}
  ~TDecodedCopy();
  TDecodedCopy(const TDecodedCopy&) = delete;
  TDecodedCopy& operator=(const TDecodedCopy&) = delete;

 private:
  std::string name_;
};

}  // namespace ost
