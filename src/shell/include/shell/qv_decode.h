// Decoder of compressed script files (".QVC" into the plain text of a ".QV").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ost {

// Decodes the compressed file Src (a full path) into *Out. True when the
// header matched and the stream was decoded (a stream cut short ends the
// output where it stops). False when Src cannot be opened or its header does
// not match; *why (when given) then says "cannot be opened" or "not a
// compressed script". A source shorter than its header and read errors raise
// plat::InOutError.
bool DecodeBytes(const std::string& src, std::vector<uint8_t>* out, std::string* why = nullptr);

// The compressed twin of a script or page name in the data folder: "Tosk2.QV"
// (any case) has "Tosk2.QVC"; a name with another extension has none ("").
std::string CompressedTwin(const std::string& name);

// Reads the script or page Name (".QV", a bare name in the data folder) into
// *Text: when its compressed twin is there, that is decoded in memory (and a
// plain file beside it, a decoded copy an older run left, is not read);
// else the plain file is read. Nothing is written. False when neither file
// is there. A damaged compressed file raises std::runtime_error
// ("Tosk2.QVC: not a compressed script") or plat::InOutError ("Tosk2.QVC:
// Read beyond end of file"), naming it. *read_name (when given) gets the
// name of the file read, as it is in the folder ("Tosk2.QVC"), for the
// messages about its text.
bool ReadScriptText(const std::string& name, std::string* text, std::string* read_name = nullptr);

}  // namespace ost
