// The file service: two roots (data and user), case-insensitive look-up, safe data names and
// binary I/O that raises InOutError on short reads and writes.
#include "platform/files.h"

#include <dirent.h>
#include <pwd.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>

namespace plat {

namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string ExeDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string p(buf, size_t(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "./" : p.substr(0, slash + 1);
}

std::string CurrentDir() {
  char buf[PATH_MAX];
  if (!getcwd(buf, sizeof buf)) return "./";
  return WithSlash(buf);
}

struct Roots {
  bool set = false;
  std::string data, user;
};

Roots& TheRoots() {
  static Roots roots;
  if (!roots.set) {
    roots.data = ExeDir();
    roots.user = DefaultUserDir();
    roots.set = true;
  }
  return roots;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool SameNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return i == a.size() && b[i] == 0;
}

// The entry of dir (ending in '/') named like name but for case; the exact
// name first, so that a folder holding both spellings gives the given one.
std::string MatchInDir(const std::string& dir, const std::string& name) {
  if (name.empty() || name == "." || name == ".." || Exists(dir + name)) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (SameNoCase(name, e->d_name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

// base ends in '/'; rel is matched component by component.
std::string ResolveUnder(const std::string& base, const std::string& rel) {
  std::string out = base;
  size_t pos = 0;
  while (pos <= rel.size()) {
    size_t slash = rel.find('/', pos);
    std::string part = rel.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    out += MatchInDir(out, part);
    if (slash == std::string::npos) break;
    out += '/';
    pos = slash + 1;
  }
  return out;
}

}  // namespace

// Roots are kept absolute, so that names built on them (the data folder plus
// a bitmap name) do not resolve against the working directory.
static std::string Absolute(const std::string& dir) {
  if (!dir.empty() && dir[0] == '/') return WithSlash(dir);
  std::string cwd = CurrentDir();
  if (dir.empty() || dir == ".") return cwd;
  return WithSlash(cwd + (dir.rfind("./", 0) == 0 ? dir.substr(2) : dir));
}

void SetRoots(const std::string& data_dir, const std::string& user_dir) {
  Roots& r = TheRoots();
  r.data = Absolute(data_dir);
  r.user = Absolute(user_dir);
}

void SetUserDir(const std::string& user_dir) { TheRoots().user = Absolute(user_dir); }

const std::string& RootDir(Root root) {
  Roots& r = TheRoots();
  return root == Root::Data ? r.data : r.user;
}

std::string DefaultUserDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return WithSlash(xdg) + "ostrevane/";
  std::string home;
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') {
    home = h;
  } else {
    struct passwd pw {}, *found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
      home = found->pw_dir;
  }
  if (home.empty()) return CurrentDir() + "ostrevane/";
  return WithSlash(home) + ".local/share/ostrevane/";
}

bool MakeUserDir() {
  const std::string& dir = RootDir(Root::User);
  // Each folder on the way, from the top; the user's own are private (0700).
  for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) break;
  }
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsSafeDataName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::string ResolvePath(Root root, const std::string& name) {
  if (!name.empty() && name[0] == '/') return ResolveFilePath(name);
  return ResolveUnder(RootDir(root), name);
}

std::string ResolveFilePath(const std::string& path) {
  if (path.empty()) return RootDir(Root::Data);
  if (path[0] != '/') return ResolveUnder(RootDir(Root::Data), path);
  if (Exists(path)) return path;
  size_t slash = path.rfind('/');
  return ResolveUnder(path.substr(0, slash + 1), path.substr(slash + 1));
}

bool FileExists(Root root, const std::string& name) { return Exists(ResolvePath(root, name)); }

bool DeleteFile(Root root, const std::string& name) {
  return std::remove(ResolvePath(root, name).c_str()) == 0;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out) {
  File f;
  if (!f.Open(path, File::Mode::Read)) return false;
  out->clear();
  uint8_t buf[65536];
  while (size_t n = f.ReadSome(buf, sizeof buf)) out->insert(out->end(), buf, buf + n);
  return true;
}

static void RequireOpen(std::FILE* f) {
  if (!f) throw InOutError(103, "File not open");
}

File::~File() { (void)Close(); }

File::File(File&& other) noexcept : f_(other.f_) { other.f_ = nullptr; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    (void)Close();
    f_ = other.f_;
    other.f_ = nullptr;
  }
  return *this;
}

bool File::Open(const std::string& path, Mode mode) {
  (void)Close();
  struct stat st;
  // A folder opens with fopen but reads fail; refuse it here.
  if (mode == Mode::Read && (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))) return false;
  f_ = std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "wb");
  return f_ != nullptr;
}

bool File::Close() {
  if (!f_) return true;
  const bool failed_before = std::ferror(f_) != 0;
  const bool closed = std::fclose(f_) == 0;
  f_ = nullptr;
  return closed && !failed_before;
}

bool File::Flush() {
  RequireOpen(f_);
  return std::fflush(f_) == 0 && std::ferror(f_) == 0;
}

size_t File::ReadSome(void* buf, size_t n) {
  RequireOpen(f_);
  return n ? std::fread(buf, 1, n, f_) : 0;
}

void File::ReadExact(void* buf, size_t n) {
  if (ReadSome(buf, n) != n) throw InOutError(100, "Read beyond end of file");
}

void File::Write(const void* buf, size_t n) {
  RequireOpen(f_);
  if (n && std::fwrite(buf, 1, n, f_) != n) throw InOutError(101, "Disk write error");
}

namespace {

std::function<void(const std::string&)>& SyncObserver() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

WriteFault& TheFault() {
  static WriteFault fault;
  return fault;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The fault set for the file at path, or None.
WriteFault::Kind FaultFor(const std::string& path) {
  const WriteFault& f = TheFault();
  if (f.kind == WriteFault::Kind::None) return f.kind;
  if (!f.file_name.empty() && !SameNoCase(BaseName(path), f.file_name.c_str()))
    return WriteFault::Kind::None;
  return f.kind;
}

// fsync of an open descriptor; the observer hears of each one that worked.
bool Sync(int fd, const std::string& path) {
  if (::fsync(fd) != 0) return false;
  if (SyncObserver()) SyncObserver()(path);
  return true;
}

// Writes all n bytes, going on after short writes and interruptions; a
// full disk ordered by a test ends it as ENOSPC would.
bool WriteAll(int fd, const uint8_t* data, size_t n, WriteFault::Kind fault) {
  int64_t written = 0;
  while (n > 0) {
    size_t chunk = n;
    if (fault == WriteFault::Kind::DiskFull) {
      const int64_t room = TheFault().bytes_that_fit - written;
      if (room <= 0) {
        errno = ENOSPC;
        return false;
      }
      chunk = size_t(std::min<int64_t>(room, int64_t(n)));
    }
    const ssize_t w = ::write(fd, data, chunk);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    written += w;
    n -= size_t(w);
  }
  return true;
}

}  // namespace

void SetSyncObserver(std::function<void(const std::string& path)> observer) {
  SyncObserver() = std::move(observer);
}

void SetWriteFault(const WriteFault& fault) { TheFault() = fault; }

namespace {

// The permissions the new file gets: those of the file it replaces, or the
// usual ones under the process's umask for a new file.
mode_t NewFileMode(const std::string& path) {
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes the writer's own temporary beside path: a new file under a name no
// other file, link or folder had (mkostemp creates it exclusively), so no
// earlier temporary, no other writer and no link put in its way is written
// through. The name tells whose it is, "<file>.tmp.<pid>.<six letters or
// digits>", and the writer holds a lock on it until it is closed, so a later
// start knows a temporary no running writer holds (RemoveLeftTemporaries).
// Fills *temp with its name; -1 when none can be made.
int MakeOwnTemporary(const std::string& path, std::string* temp) {
  std::string name = path + ".tmp." + std::to_string(::getpid()) + ".XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // a new file: no one else can hold it
    ::close(fd);
    ::unlink(name.c_str());
    return -1;
  }
  *temp = name;
  return fd;
}

// The writer's process id in name when name is exactly "<file>.tmp.<pid>.<six
// letters or digits>" for one of files; 0 otherwise.
pid_t TemporaryOwner(const std::string& name, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const std::string head = file + ".tmp.";
    if (file.empty() || name.size() <= head.size() || name.compare(0, head.size(), head) != 0) continue;
    const std::string rest = name.substr(head.size());
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 9 || rest[0] == '0' || rest.size() != dot + 7) continue;
    long long pid = 0;
    bool ok = true;
    for (size_t i = 0; i < dot; ++i) {
      ok = ok && rest[i] >= '0' && rest[i] <= '9';
      pid = pid * 10 + (rest[i] - '0');
    }
    for (size_t i = dot + 1; i < rest.size(); ++i) {
      const char c = rest[i];
      ok = ok && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
    if (ok && pid > 0 && pid <= INT_MAX) return pid_t(pid);
  }
  return 0;
}

// Whether a process of that id runs (one of another user's counts too).
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

bool ReplaceFileDurably(const std::string& path, const std::vector<uint8_t>& bytes) {
  const WriteFault::Kind fault = FaultFor(path);
  // A folder at the target's name is never replaced.
  struct stat at {};
  if (::lstat(path.c_str(), &at) == 0 && S_ISDIR(at.st_mode)) return false;
  const mode_t mode = NewFileMode(path);
  std::string temp;
  const int fd = MakeOwnTemporary(path, &temp);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size(), fault) && Sync(fd, temp);
  ok = ::close(fd) == 0 && fault != WriteFault::Kind::CloseFails && ok;
  if (ok && fault == WriteFault::Kind::KilledBeforeRename) ::kill(::getpid(), SIGKILL);
  // The rename replaces whatever holds the name, a link included, and never
  // writes through it.
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The file is written and in its place: flushing the folder makes the
  // rename last over a power cut, and where the folder cannot be flushed (a
  // folder that may be written but not read) the write has still been done.
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int dfd = fault == WriteFault::Kind::FolderSyncFails
                      ? (errno = EACCES, -1)
                      : ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)Sync(dfd, dir);
    ::close(dfd);
  }
  return true;
}

std::vector<std::string> RemoveLeftTemporaries(const std::string& dir, const std::vector<std::string>& files) {
  std::vector<std::string> removed;
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return removed;
  const int list_fd = ::dup(dfd);
  DIR* d = list_fd < 0 ? nullptr : ::fdopendir(list_fd);
  if (!d) {
    if (list_fd >= 0) ::close(list_fd);
    ::close(dfd);
    return removed;
  }
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  for (const std::string& name : names) {
    const pid_t owner = TemporaryOwner(name, files);
    if (owner == 0 || owner == ::getpid() || ProcessRuns(owner)) continue;
    // Only a plain file of this user's, never a link (nor what it points
    // to), a folder or anything else at such a name.
    struct stat at {};
    if (::fstatat(dfd, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(at.st_mode) ||
        at.st_uid != ::geteuid())
      continue;
    const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    // The lock is free when no writer holds the file (one of a game whose
    // processes this one cannot see, too); it is held while the name goes.
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == at.st_dev && opened.st_ino == at.st_ino;
    if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat now {};
      if (::fstatat(dfd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == at.st_dev &&
          now.st_ino == at.st_ino && ::unlinkat(dfd, name.c_str(), 0) == 0)
        removed.push_back(name);
    }
    ::close(fd);
  }
  ::close(dfd);
  std::sort(removed.begin(), removed.end());
  return removed;
}

void WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!ReplaceFileDurably(path, bytes)) throw InOutError(101, BaseName(path) + ": Disk write error");
}

bool File::ReadLine(std::string* line) {
  RequireOpen(f_);
  line->clear();
  int c = std::getc(f_);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line->push_back(char(c));
    c = std::getc(f_);
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

bool NextTextLine(std::string_view text, size_t* pos, std::string* line) {
  if (*pos >= text.size()) return false;
  size_t end = text.find('\n', *pos);
  if (end == std::string_view::npos) end = text.size();
  line->assign(text.substr(*pos, end - *pos));
  if (!line->empty() && line->back() == '\r') line->pop_back();
  *pos = end + 1;
  return true;
}

int64_t File::Size() {
  if (!f_) return -1;
  off_t pos = ftello(f_);
  if (fseeko(f_, 0, SEEK_END) != 0) return -1;
  off_t end = ftello(f_);
  fseeko(f_, pos, SEEK_SET);
  return int64_t(end);
}

bool File::AtEnd() {
  if (!f_) return true;
  int c = std::getc(f_);
  if (c == EOF) return true;
  std::ungetc(c, f_);
  return false;
}

}  // namespace plat
