// File service: two roots (the executable's directory and the current
// directory), case-insensitive look-up, confinement of names that come from
// data files, and block and line I/O that raises InOutError on short reads.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

// The run-time library's input/output error (shown by the exception hook).
// Codes: 100 "Read beyond end of file" (short read), 101 "Disk write error"
// (short write), 103 "File not open" (I/O on a closed File).
class InOutError : public std::runtime_error {
 public:
  InOutError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

enum class Root { Exe, Current };

// Roots default to the executable's directory (from /proc/self/exe) and the
// working directory at the first use; tests set both to a temporary folder.
// RootDir always ends with '/', so a name can be appended directly; relative
// folders given to SetRoots are made absolute against the working directory.
void SetRoots(const std::string& exe_dir, const std::string& current_dir);
const std::string& RootDir(Root root);

// A name from a data file is safe when it has no directory separators, no
// "..", is not absolute and not empty.
bool IsSafeDataName(const std::string& name);

// Path of name under root. When the file does not exist as given, a
// case-insensitive match in its directory is used. Names with separators are
// allowed here (the game's own names); call IsSafeDataName for data names.
std::string ResolvePath(Root root, const std::string& name);
bool FileExists(Root root, const std::string& name);
// The same look-up for a path that is absolute or relative to the current
// directory root (the bitmap and sound names of the game): each component
// that does not exist as given is matched case-insensitively (ASCII).
std::string ResolveFilePath(const std::string& path);
bool DeleteFile(Root root, const std::string& name);

// Reads the whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out);

// Replaces the file at path with bytes so that a crash or a power cut leaves
// either the old file or the new one whole: the bytes go to path + ".tmp"
// (a temporary left by an earlier attempt is overwritten), which is flushed
// to the disk before it is renamed over path; the folder is flushed after
// the rename. False when a step fails; the temporary is then removed and the
// old file is left as it was (when the rename was not reached).
bool ReplaceFileDurably(const std::string& path, const std::vector<uint8_t>& bytes);
// Tests: called with each path that ReplaceFileDurably has flushed to the
// disk, the temporary first, then the folder.
void SetSyncObserver(std::function<void(const std::string& path)> observer);

// A binary file opened for reading or writing.
class File {
 public:
  enum class Mode { Read, Write /* create or truncate */ };
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  // Opens path as given (resolve it first for case-insensitive look-up).
  bool Open(const std::string& path, Mode mode);
  bool IsOpen() const { return f_ != nullptr; }
  void Close();
  // Reads up to n bytes; returns the count read (0 at the end).
  size_t ReadSome(void* buf, size_t n);
  // Reads exactly n bytes or raises InOutError (100, "Read beyond end of file").
  void ReadExact(void* buf, size_t n);
  // Writes n bytes or raises InOutError (101, "Disk write error").
  void Write(const void* buf, size_t n);
  // Reads one line without its line end (LF or CR LF); false at the end.
  // A last line without a line end is returned as a line.
  bool ReadLine(std::string* line);
  // Size in bytes (-1 when not open); the read position is kept.
  int64_t Size();
  bool AtEnd();

 private:
  std::FILE* f_ = nullptr;
};

}  // namespace plat
