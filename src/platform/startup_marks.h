// Named moments of the program's start-up (entered main, scene built,
// renderer open, first frame drawn), kept in the order they happen so that
// the run report can say where start-up went. In the browser each moment is
// also a performance mark ("jellyrun:NAME") on the page's own timeline,
// beside the navigation and the downloads.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct StartupMark {
  std::string name;
  double milliseconds;   // since the first mark of the process
};

// Records a moment; a name already marked keeps its first moment.
void markStartup(const char* name);
// Every moment marked so far, in order.
const std::vector<StartupMark>& startupMarks();

}  // namespace engine
