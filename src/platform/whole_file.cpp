/*
 * Writes the bytes in a loop, then syncs and closes, carrying the first failure's errno in one
 * variable that decides between success and cleanup.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool fail(const std::string& path, int why, std::string& error) {
  error = "cannot write " + path + " (" + std::strerror(why) + ")";
  return false;
}

}  // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(path, errno, error);
  struct stat st;
  // Devices and pipes, or a failed fstat, count as not regular: they are neither synced nor
  // unlinked.
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);

  size_t written = 0;
  int why = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of zero sets no errno, so it is reported as a full disk.
      why = n == 0 ? ENOSPC : errno;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // A full disk may only show when the data leaves the cache.
  if (why == 0 && regular && ::fsync(fd) != 0 && errno != EINVAL) why = errno;
  // Runs after a failed write too, but never replaces the earlier reason.
  if (::close(fd) != 0 && why == 0) why = errno;
  if (why == 0) return true;
  if (regular) ::unlink(path.c_str());
  return fail(path, why, error);
}

}  // namespace engine
