// Decoder of compressed script files (".QVC" into the plain ".QV").
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ost {

// Decodes the compressed file Src (a full path) into *Out. True when the
// header matched and the stream was decoded (a stream cut short ends the
// output where it stops). False when Src cannot be opened or its header does
// not match; *why (when given) then says "cannot be opened" or "not a
// compressed script". A source shorter than its header and read errors raise
// plat::InOutError.
bool DecodeBytes(const std::string& src, std::vector<uint8_t>* out, std::string* why = nullptr);

// Decodes Src into the file Dst (both full paths) through the game's file
// writer, so Dst is either left as it was or replaced whole. As DecodeBytes;
// also False, with "cannot create the decoded copy", when Dst cannot be
// written.
bool DecodeFile(const std::string& src, const std::string& dst, std::string* why = nullptr);

// Makes sure the plain script Plain beside its compressed twin Packed (full
// paths) holds what Packed decodes to, before it is loaded. A Plain that is
// absent, cut short (a prefix of the decoded text) or older than Packed is
// written afresh; one that holds the decoded text already (a copy a killed
// run left) is used as it is. Either way Plain is then a decoded copy and
// the result is true: the caller deletes it after loading. A Plain that
// differs and is not older than Packed is a plain script shipped beside it:
// it is kept and loaded, and the result is false. A damaged Packed raises
// std::runtime_error ("Packed's name: why") or plat::InOutError naming it; a
// Plain that cannot be written raises plat::InOutError (101, "Plain's name:
// Disk write error") and is left as it was.
bool MakeDecodedCopy(const std::string& packed, const std::string& plain);

// Deletes a decoded copy (a name in the data folder) when the load that made
// it ends, however it ends; an empty name deletes nothing.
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
