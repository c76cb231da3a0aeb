// File service: two roots (the data folder and the current directory),
// case-insensitive look-up, confinement of names that come from data files,
// block and line I/O that raises InOutError on short reads, and the game's
// one file writer.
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

// Data: the one folder every data file of the game is found in (pictures,
// sheets, banks, maps, scripts, pages, music, sounds, "Map.Inf") and decoded
// copies are made in, whatever folder the game was started from. Current:
// the folder the game was started from, which holds the save only.
enum class Root { Data, Current };

// Roots default to the executable's directory (from /proc/self/exe) and the
// working directory at the first use; the headless runner sets both to the
// world folder it is given, tests to a temporary folder.
// RootDir always ends with '/', so a name can be appended directly; relative
// folders given to SetRoots are made absolute against the working directory.
void SetRoots(const std::string& data_dir, const std::string& current_dir);
const std::string& RootDir(Root root);

// A name from a data file is safe when it has no directory separators, no
// "..", is not absolute and not empty.
bool IsSafeDataName(const std::string& name);

// Path of name under root. When the file does not exist as given, a
// case-insensitive match in its directory is used. Names with separators are
// allowed here (the game's own names); call IsSafeDataName for data names.
std::string ResolvePath(Root root, const std::string& name);
bool FileExists(Root root, const std::string& name);
// The same look-up for a path that is absolute or relative to the data
// folder (the bitmap and sound names of the game): each component
// that does not exist as given is matched case-insensitively (ASCII).
std::string ResolveFilePath(const std::string& path);
bool DeleteFile(Root root, const std::string& name);

// Reads the whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out);

// The one way the game writes a file. Replaces the file at path with bytes
// so that a crash, a kill or a power cut leaves either the old file or the
// new one whole: the bytes go to path + ".tmp" beside it (a temporary left by
// an earlier attempt is overwritten), every write and the close are checked,
// the temporary is flushed to the disk and renamed over path, and the folder
// is flushed after the rename. False when a step fails; the temporary is
// then removed and the old file is left byte for byte (when the rename was
// not reached).
bool ReplaceFileDurably(const std::string& path, const std::vector<uint8_t>& bytes);
// The same, raising InOutError (101, "<file name>: Disk write error") on a
// failure; the message names the file without its folder.
void WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes);
// Tests: called with each path that ReplaceFileDurably has flushed to the
// disk, the temporary first, then the folder.
void SetSyncObserver(std::function<void(const std::string& path)> observer);

// Tests: a fault that the file writer meets on command, as a machine would.
// It holds for every write of a file named file_name (any case; every file
// when empty) until it is cleared with a default WriteFault.
struct WriteFault {
  enum class Kind {
    None,
    DiskFull,            // the disk fills after bytes_that_fit bytes of the file
    CloseFails,          // the temporary's close reports an error (EIO)
    KilledBeforeRename,  // the process is killed (SIGKILL) just before the rename
  };
  Kind kind = Kind::None;
  std::string file_name;
  int64_t bytes_that_fit = 0;
};
void SetWriteFault(const WriteFault& fault);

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
  // Closes the file; false when a write still buffered, the flush or the
  // close failed (an earlier failed write counts too). The destructor
  // closes without a report: a file written for keeps is closed here and
  // its result looked at, or written with WriteFileWhole.
  [[nodiscard]] bool Close();
  // Hands the buffered writes to the system; false when that fails.
  [[nodiscard]] bool Flush();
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
