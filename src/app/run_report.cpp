/*
 * Turns a run into one JSON object and writes it out. A RunSampler collects counts while the loop
 * steps, and at exit writeRunReport checks the destination, lets buildRunReport assemble the
 * object and writes it. The frames, seed and wall time come in through RunFacts, but labels,
 * object counts, events and saved keys are read from the live engine, so the report must be built
 * while the last scene still stands.
 */
#include "app/run_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#include "app/report_path.h"
#include "app/state_query.h"
#include "game_data/saved_keys.h"
#include "obstacles/obstacle_creator.h"
#include "platform/analytics.h"
#include "platform/object.h"
#include "platform/scene_manager.h"
#include "platform/startup_marks.h"
#include "platform/ui.h"
#include "platform/whole_file.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"

namespace jelly {

long peakMemoryKb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // kilobytes on Linux
}

long currentMemoryKb() {
  // The second field of statm is the resident set, in pages.
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long sizePages = 0, residentPages = 0;
  // The first field is read only to reach the second; unless both parse, the result is 0.
  const bool read = std::fscanf(statm, "%ld %ld", &sizePages, &residentPages) == 2;
  std::fclose(statm);
  // With 4096-byte pages the factor is 4, so 2500 resident pages give 10000.
  return read ? residentPages * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

namespace {
constexpr double kSampleSeconds = 60;

// The track and obstacle keys are left out, not set to zero, while those objects do not exist, so
// a reader must not expect them in each sample.
nlohmann::json sampleNow(long frame) {
  nlohmann::json sample{
      {"frame", frame},
      {"scene", engine::SceneManager::activeSceneName()},
      {"objects", engine::liveObjectCount()},
  };
  if (const TrackManager* track = TrackManager::instance.get()) {
    // Empty slots are skipped here but still count in `segments`, so the two numbers may differ by
    // more than the inactive segments.
    const auto active = std::count_if(track->track.begin(), track->track.end(), [](const auto& segment) {
      return segment && segment->gameObject().activeSelf();
    });
    sample["segments"] = track->track.size();
    sample["activeSegments"] = active;
  }
  if (const ObstacleCreator* creator = ObstacleCreator::instance.get()) {
    sample["rows"] = creator->obstacles.size();
    sample["items"] = creator->items.size();
    sample["missedItems"] = creator->deleteItemList.size();
  }
  return sample;
}
}  // namespace

// 60 fps gives 3600 frames. A tiny rate such as 0.001 rounds to 0 and is raised to 1, which also
// keeps the modulo in beforeFrame from dividing by zero.
RunSampler::RunSampler(double fps) : interval_(std::max(1L, std::lround(fps * kSampleSeconds))) {}

void RunSampler::beforeFrame(long frameNumber) {
  // With an interval of 3600, the call for frame 3601 takes the first sample and labels it 3600.
  const long done = frameNumber - 1;  // frames run so far
  if (done == 0 || done % interval_ != 0) return;
  samples_.push_back(sampleNow(done));
  // Pushed together with the sample, so the same index in both lists means the same moment.
  memoryKb_.push_back(currentMemoryKb());
}

nlohmann::json RunSampler::samples() const { return samples_; }
nlohmann::json RunSampler::memorySamplesKb() const { return memoryKb_; }

nlohmann::json buildRunReport(const RunFacts& facts) {
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : engine::AnalyticsService::events()) {
    nlohmann::json ev{{"status", e.status}, {"names", {e.names[0], e.names[1], e.names[2]}}};
    // A missing score is written as null, so the key is present in each event.
    ev["score"] = e.score ? nlohmann::json(*e.score) : nlohmann::json(nullptr);
    events.push_back(std::move(ev));
  }
  nlohmann::json report = {
      {"version", engine::Application::version()},
      {"frames", facts.frames},
      {"seed", facts.seed},
      {"scenes", engine::SceneManager::loadHistory()},
      {"events", std::move(events)},
      {"store", SavedKeys::savedKeysReport()},
      {"labels", visibleLabels()},  // what the interface shows at exit
      {"objects", engine::liveObjectCount()},
      {"peakObjects", engine::peakObjectCount()},
      {"timing",
       {{"wallSeconds", facts.wallSeconds}, {"peakMemoryKb", peakMemoryKb()}, {"dataDir", facts.dataDir}}},
  };
  nlohmann::json startup = nlohmann::json::array();
  for (const engine::StartupMark& mark : engine::startupMarks())
    startup.push_back({{"name", mark.name}, {"ms", mark.milliseconds}});
  report["timing"]["startup"] = std::move(startup);
  if (facts.sampler) {
    report["samples"] = facts.sampler->samples();
    report["timing"]["memoryKb"] = facts.sampler->memorySamplesKb();
  }
  return report;
}

bool writeRunReport(const std::string& path, const RunFacts& facts) {
  // Checked again now, where it is written: a link made or changed during the
  // run, or one that pointed at a saved file not yet written when the run
  // began, must not carry the report over one of the game's saved files.
  std::string error;
  // Either failure leaves its message in `error` and reaches the one print below; a refused path
  // never gets as far as building the report.
  if (!facts.dataDir.empty() && namesASavedFile(path, facts.dataDir)) {
    error = path + " would replace the game's saved files in " + facts.dataDir + "; not written";
  } else if (engine::writeWholeFile(path, buildRunReport(facts).dump(2) + "\n", error)) {
    return true;
  }
  std::fprintf(stderr, "jellyrun: the report: %s\n", error.c_str());
  return false;
}

}  // namespace jelly
