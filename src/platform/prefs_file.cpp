// The saved-key store's file: <dir>/prefs.json.
//
// A save never edits the file in place: it writes prefs.json.tmp-<pid>,
// flushes it to disk, renames it over prefs.json and flushes the directory,
// so a crash or a kill at any moment leaves either the old file or the new
// one. A temporary left behind by a killed process is removed the next time
// the directory is opened. The temporary is created afresh (never through
// something already at its name, such as a planted link), readable by the
// player only.
//
// Copies of the game on one directory take turns through an advisory lock
// (flock) on the directory itself, held from the re-read to the rename. A
// lock on the directory cannot be defeated by something planted at a name
// inside it (a lock file that is a link, a FIFO, a directory or another
// user's file), and it needs no file of its own.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <string>

#include "platform/log.h"
#include "platform/prefs_detail.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kTempPrefix = "prefs.json.tmp-";
constexpr int kLockPollMs = 5;

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Reads at most `limit` bytes; false on a read error.
bool readUpTo(int fd, size_t limit, std::string& out) {
  out.clear();
  char buf[16384];
  while (out.size() < limit) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return true;
}

void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool pathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// True when `name` is prefs.json.tmp-<pid> of a process that no longer runs.
bool isStaleTemporary(const char* name) {
  size_t prefixLength = std::strlen(kTempPrefix);
  if (std::strncmp(name, kTempPrefix, prefixLength) != 0) return false;
  const char* digits = name + prefixLength;
  if (*digits == '\0') return false;
  long pid = 0;
  for (const char* c = digits; *c; ++c) {
    if (*c < '0' || *c > '9' || pid > 1'000'000'000) return false;
    pid = pid * 10 + (*c - '0');
  }
  if (pid == ::getpid()) return true;
  return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

}  // namespace

FilePrefsBackend::FilePrefsBackend(std::string dir) : dir_(std::move(dir)) {
  if (dir_.empty()) dir_.assign(1, '.');
  path_ = dir_ + "/" + kFileName;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  directoryReady_ = std::filesystem::is_directory(dir_, ec);
  if (directoryReady_) removeStaleTemporaries();
}

void FilePrefsBackend::removeStaleTemporaries() {
  DIR* d = ::opendir(dir_.c_str());
  if (!d) return;
  while (dirent* entry = ::readdir(d))
    if (isStaleTemporary(entry->d_name)) ::unlink((dir_ + "/" + entry->d_name).c_str());
  ::closedir(d);
}

std::string FilePrefsBackend::load() {
  if (!directoryReady_) return {};  // the store says why once
  // Non-blocking, so that a FIFO planted as prefs.json cannot hold the game.
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT)
      Log::warn("prefs", "cannot open " + path_ + " (" + std::strerror(errno) + "); starting from defaults");
    return {};
  }
  struct stat st;
  std::string text;
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool tooLarge = regular && static_cast<unsigned long long>(st.st_size) > kMaxPrefsBytes;
  bool readOk = regular && !tooLarge && readUpTo(fd, kMaxPrefsBytes + 1, text);
  ::close(fd);
  if (readOk) return text;

  // Not something we can read as a store: keep it aside for whoever wants it.
  std::string why = !regular ? "not a regular file" : tooLarge ? "larger than 1 MB" : "cannot be read";
  std::string where = setAside({});
  if (where.empty()) {
    writable_ = false;
    Log::warn("prefs", path_ + " is " + why + "; could not move it aside, so it is left untouched and the game "
                       "plays from defaults in memory for this run");
    return {};
  }
  Log::warn("prefs", path_ + " is " + why + "; moved it to " + where + "; starting from defaults");
  return {};
}

bool FilePrefsBackend::save(const std::string& text) {
  if (!directoryReady_) return false;
  std::string temp = dir_ + "/" + kTempPrefix + std::to_string(::getpid());
  constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), kCreateFlags, 0600);
  if (fd < 0 && errno == EEXIST) {
    // Left by a killed copy that had this pid, or planted: removing the name
    // removes a link, never what it points to.
    ::unlink(temp.c_str());
    fd = ::open(temp.c_str(), kCreateFlags, 0600);
  }
  if (fd < 0) return false;
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  syncDirectory(dir_);
  return true;
}

PrefsLock FilePrefsBackend::lock(int waitMs) {
  if (!directoryReady_) return PrefsLock::Held;  // nothing can be saved: the save says so
  lockFd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lockFd_ < 0) {
    lockProblem_ = "cannot open " + dir_ + ": " + std::strerror(errno);
    return PrefsLock::Unavailable;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    if (why == EINTR) continue;
    if (why == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMs));
      continue;
    }
    ::close(lockFd_);
    lockFd_ = -1;
    // Any other answer from flock on a directory that is open means the file
    // system keeps no locks (ENOLCK on NFS without a lock service, ENOSYS,
    // EOPNOTSUPP).
    return why == EWOULDBLOCK ? PrefsLock::Busy : PrefsLock::Unsupported;
  }
  return PrefsLock::Held;
}

void FilePrefsBackend::unlock() {
  if (lockFd_ < 0) return;
  ::close(lockFd_);  // lets go of the lock
  lockFd_ = -1;
}

// The file's identity: a save renames a new file in, so its inode changes.
std::string FilePrefsBackend::version() {
  struct stat st;
  if (::stat(path_.c_str(), &st) != 0) return "none";
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// The text is the file's content, so setting it aside is a rename.
std::string FilePrefsBackend::setAside(const std::string& /*text*/) {
  std::string base = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  for (int n = 1; pathExists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  if (::rename(path_.c_str(), target.c_str()) != 0) return {};
  syncDirectory(dir_);
  return target;
}

}  // namespace engine
