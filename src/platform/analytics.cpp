// The analytics service and the publisher's kit as local services: each
// event becomes one JSON line, appended to <data dir>/analytics.jsonl or
// handed to a line sink (the browser build). Events are rare (a few per run),
// so the file is opened for each line, which also means a crash loses none.
#include "platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace engine {

namespace {

using ordered_json = nlohmann::ordered_json;

struct AnalyticsState {
  bool serviceInitialized = false;
  bool publisherInitialized = false;
  std::vector<ProgressionEvent> events;
  std::string directory;
  void (*sink)(const std::string&) = nullptr;
  bool warnedUnwritable = false;
};

AnalyticsState& state() {
  static AnalyticsState s;
  return s;
}

// True when the log ends in the middle of a line (one left by another
// program, or by a crash between a short write and its undoing).
bool endsInsideALine(int fd, off_t size) {
  char last = '\n';
  return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

// Appends one whole line or nothing. The line goes out in one write under
// O_APPEND, so a line another copy of the game appends at the same time lands
// before or after it, never inside it; a log that ends inside a line gets a
// new line first, so the event is not glued onto the torn one. A write cut
// short (a full disk) is taken back, but only while nothing was appended
// after it: taking it back then would cut another copy's line. The log must
// be a regular file: a link planted at its name is not followed and a FIFO is
// not waited on. On failure errno says why.
bool appendLine(const std::string& dir, const std::string& line) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string path = dir + "/analytics.jsonl";
  // Read too: for the last byte already there.
  constexpr int kFlags = O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | kFlags, 0600);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | kFlags, 0600);  // a log we may only add to
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return false;
  }
  const std::string text = (endsInsideALine(fd, st.st_size) ? "\n" : "") + line + '\n';
  ssize_t n;
  do n = ::write(fd, text.data(), text.size());
  while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(text.size())) return ::close(fd) == 0;

  const int why = n < 0 ? errno : ENOSPC;
  if (n > 0) {
    // Where this write ended; it began n bytes before.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat now;
    if (end >= n && ::fstat(fd, &now) == 0 && now.st_size == end) {
      [[maybe_unused]] const int undone = ::ftruncate(fd, end - n);
    }
  }
  ::close(fd);
  errno = why;
  return false;
}

void emit(const ordered_json& event) {
  std::string line = event.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  AnalyticsState& s = state();
  if (s.sink) {
    s.sink(line);
    return;
  }
  if (s.directory.empty()) return;
  if (appendLine(s.directory, line) || s.warnedUnwritable) return;
  const int why = errno;
  s.warnedUnwritable = true;
  Log::warn("analytics", "cannot append to " + s.directory + "/analytics.jsonl (" +
                             (why == EINVAL ? std::string("not a regular file") : std::strerror(why)) +
                             "); events are kept in memory only");
}

void publisherEvent(const char* name, int level, int score) {
  emit(ordered_json{{"service", "publisher"}, {"event", name}, {"level", level}, {"score", score}});
}

}  // namespace

void AnalyticsService::initialize() { state().serviceInitialized = true; }

bool AnalyticsService::initialized() { return state().serviceInitialized; }

void AnalyticsService::progression(const std::string& status, const std::string& name1,
                                   const std::string& name2, const std::string& name3,
                                   std::optional<int> score) {
  state().events.push_back({status, {name1, name2, name3}, score});
  ordered_json line{{"service", "progression"}, {"status", status}, {"names", {name1, name2, name3}}};
  if (score) line["score"] = *score;
  emit(line);
}

const std::vector<ProgressionEvent>& AnalyticsService::events() { return state().events; }

void PublisherAnalytics::initialize() { state().publisherInitialized = true; }

void PublisherAnalytics::levelStarted(int level, int score) { publisherEvent("level_started", level, score); }

void PublisherAnalytics::levelCompleted(int level, int score) { publisherEvent("level_completed", level, score); }

void PublisherAnalytics::levelFailed(int level, int score) { publisherEvent("level_failed", level, score); }

void setAnalyticsDirectory(const std::string& dir) {
  state().directory = dir;
  state().warnedUnwritable = false;
}

void setAnalyticsLineSink(void (*sink)(const std::string& line)) { state().sink = sink; }

void resetAnalytics() { state() = AnalyticsState{}; }

}  // namespace engine
