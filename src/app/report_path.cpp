#include "app/report_path.h"

namespace jelly {

namespace fs = std::filesystem;

namespace {
// As many links in a row as the system itself follows.
constexpr int kMostLinks = 40;

// The store, its temporaries (prefs.json.tmp-<pid>), the copies of a bad
// store set aside (prefs.json.corrupt-<time>), the old lock file, the log.
bool keptByTheGame(const std::string& name) { return name == "analytics.jsonl" || name.starts_with("prefs.json"); }
}  // namespace

fs::path whereWritingLands(const fs::path& path) {
  std::error_code ec;
  fs::path at = fs::absolute(path, ec);
  for (int links = 0; links <= kMostLinks; ++links) {
    // The folder first: a relative link is read from where it really stands.
    at = fs::weakly_canonical(at.parent_path(), ec) / at.filename();
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return fs::weakly_canonical(at, ec);
    const fs::path link = fs::read_symlink(at, ec);
    if (ec) return {};
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  return {};
}

bool namesASavedFile(const std::string& path, const std::string& dataDir) {
  const fs::path target = whereWritingLands(path);
  if (target.empty()) return false;  // nothing can be written through a circle of links
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(fs::absolute(dataDir, ec), ec);
  if (target.parent_path() == folder && keptByTheGame(target.filename().string())) return true;
  // Under another name: a hard link to one of them.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code missing;  // the target need not exist
    if (keptByTheGame(it->path().filename().string()) && fs::equivalent(target, it->path(), missing)) return true;
  }
  return false;
}

}  // namespace jelly
