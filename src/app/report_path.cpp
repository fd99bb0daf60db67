#include "app/report_path.h"

namespace jelly {

namespace fs = std::filesystem;

namespace {
// As many links in a row as the system itself follows.
constexpr int kMostLinks = 40;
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
  for (const char* name : {"prefs.json", "prefs.json.lock", "analytics.jsonl"}) {
    const fs::path saved = whereWritingLands(fs::path(dataDir) / name);
    if (target == saved || fs::equivalent(target, saved, ec)) return true;
  }
  return false;
}

}  // namespace jelly
