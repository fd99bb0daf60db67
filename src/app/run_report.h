// The JSON report a run writes at exit (--report): what happened, in a form
// two runs with the same seed and input reproduce exactly, plus a `timing`
// object for everything that may differ between runs.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace jelly {

struct RunFacts {
  long frames = 0;
  uint64_t seed = 0;
  double wallSeconds = 0;
  std::string dataDir;
};

nlohmann::json buildRunReport(const RunFacts& facts);
// Writes the report; false with a message on stderr if it could not.
bool writeRunReport(const std::string& path, const RunFacts& facts);
// Peak resident memory of this process in kilobytes (0 where unknown).
long peakMemoryKb();

}  // namespace jelly
