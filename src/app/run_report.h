// The JSON report a run writes at exit (--report): what happened, in a form
// two runs with the same seed and input reproduce exactly, plus a `timing`
// object for everything that may differ between runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jelly {

// Snapshots of a run, one per simulated minute, so that a long run shows
// whether anything grows: scene objects, track segments, the wall rows and
// items queued ahead, the missed items kept behind. The counts follow from
// the seed and the input; the memory beside them does not (it goes under
// `timing`).
class RunSampler {
 public:
  // Samples every `fps` x 60 frames (at least every frame).
  explicit RunSampler(double fps);
  // Called before each engine frame: samples what the frames before it left.
  void beforeFrame(long frameNumber);
  nlohmann::json samples() const;
  nlohmann::json memorySamplesKb() const;

 private:
  long interval_;
  nlohmann::json samples_ = nlohmann::json::array();
  std::vector<long> memoryKb_;
};

struct RunFacts {
  long frames = 0;
  uint64_t seed = 0;
  double wallSeconds = 0;
  std::string dataDir;
  const RunSampler* sampler = nullptr;  // none: the report has no samples
};

nlohmann::json buildRunReport(const RunFacts& facts);
// Writes the report; false with a message on stderr if it could not.
bool writeRunReport(const std::string& path, const RunFacts& facts);
// Peak resident memory of this process in kilobytes (0 where unknown).
long peakMemoryKb();
// Resident memory of this process now, in kilobytes (0 where unknown).
long currentMemoryKb();

}  // namespace jelly
