#include "app/run_report.h"

#include <cstdio>
#include <fstream>

#include <sys/resource.h>

#include "platform/analytics.h"
#include "platform/object.h"
#include "platform/scene_manager.h"
#include "screens/saved_keys.h"

namespace jelly {

long peakMemoryKb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // kilobytes on Linux
}

nlohmann::json buildRunReport(const RunFacts& facts) {
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : engine::AnalyticsService::events()) {
    nlohmann::json ev{{"status", e.status}, {"names", {e.names[0], e.names[1], e.names[2]}}};
    ev["score"] = e.score ? nlohmann::json(*e.score) : nlohmann::json(nullptr);
    events.push_back(std::move(ev));
  }
  return {
      {"frames", facts.frames},
      {"seed", facts.seed},
      {"scenes", engine::SceneManager::loadHistory()},
      {"events", std::move(events)},
      {"store", SavedKeys::savedKeysReport()},
      {"objects", engine::liveObjectCount()},
      {"peakObjects", engine::peakObjectCount()},
      {"timing",
       {{"wallSeconds", facts.wallSeconds}, {"peakMemoryKb", peakMemoryKb()}, {"dataDir", facts.dataDir}}},
  };
}

bool writeRunReport(const std::string& path, const RunFacts& facts) {
  std::ofstream out(path, std::ios::trunc);
  if (out) out << buildRunReport(facts).dump(2) << "\n";
  if (!out) {
    std::fprintf(stderr, "jellyrun: cannot write the report to %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace jelly
