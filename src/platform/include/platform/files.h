// File service: two roots (the game's data folder and the user's data
// folder), case-insensitive look-up, confinement of names that come from data
// files, block and line I/O that raises InOutError on short reads, and the
// game's one file writer.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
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
// sheets, banks, maps, scripts, pages, music, sounds), whatever folder the
// game was started from; the game only reads it (but for the map editor's
// F8, which edits the world). User: the folder of what the game writes for
// itself, the save and "Map.Inf": $XDG_DATA_HOME/ostrevane, else
// ~/.local/share/ostrevane, made on first use (MakeUserDir).
enum class Root { Data, User };

// The data folder defaults to the executable's directory (from
// /proc/self/exe), the user folder to the user's data folder as above; the
// headless backend's default user folder is the working directory it starts
// in (the tests' own), and the headless runner names its own. RootDir always
// ends with '/', so a name can be appended directly; relative folders given
// here are made absolute against the working directory.
void SetRoots(const std::string& data_dir, const std::string& user_dir);
void SetUserDir(const std::string& user_dir);
const std::string& RootDir(Root root);
// The user's data folder as the environment gives it (XDG_DATA_HOME when
// it is an absolute path, else HOME's .local/share, else the account's home
// folder's), with "ostrevane/" added.
std::string DefaultUserDir();
// Makes the user folder, and the folders above it that are missing, so that
// a file can be written into it; false when it is not there afterwards.
bool MakeUserDir();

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

// The next line of Text from *Pos, as File::ReadLine reads a file's: without
// its line end (LF or CR LF), a last line without one a line too; false at
// the end. *Pos moves past the line.
bool NextTextLine(std::string_view text, size_t* pos, std::string* line);

// The one way the game writes a file. Replaces the file at path with bytes
// so that a crash, a kill or a power cut leaves either the old file or the
// new one whole: the bytes go to a temporary of this write's own beside it
// (path + ".tmp.<pid>." and six letters or digits, made new: never an
// existing name, a link or a folder; locked by the writer while it is
// written), every write and the close are checked, the temporary is
// flushed to the disk and renamed over path (a link at path is replaced, not
// followed), and the folder is flushed after the rename. False when a step
// before the rename fails (or path is a folder); the temporary is then
// removed and the old file is left byte for byte. Once renamed the file is
// written: a folder that cannot be flushed does not make the write fail.
bool ReplaceFileDurably(const std::string& path, const std::vector<uint8_t>& bytes);
// The same, raising InOutError (101, "<file name>: Disk write error") on a
// failure; the message names the file without its folder.
void WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes);
// Removes from dir the temporaries that writes of games no longer running
// left behind (a game killed while writing): only entries named exactly
// "<file>.tmp.<pid>.<six letters or digits>" for one of files, whose
// process is not running and whose lock no writer holds, that are plain
// files of this user (never a link, nor what it points to, nor a folder).
// Returns the names removed, sorted.
std::vector<std::string> RemoveLeftTemporaries(const std::string& dir, const std::vector<std::string>& files);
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
    FolderSyncFails,     // the folder cannot be opened for its flush after the
                         // rename (one the game may write but not read)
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
