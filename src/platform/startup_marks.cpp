/*
 * Measures named moments on a steady clock, which wall-clock changes do not affect, and passes
 * each new one to the host.
 */
#include "platform/startup_marks.h"

#include <chrono>

#include "platform/host.h"

namespace engine {

namespace {
struct Marks {
  std::chrono::steady_clock::time_point first;
  std::vector<StartupMark> list;
};

Marks& marks() {
  // Never deleted, so marks stay readable while other statics are destroyed at exit.
  static auto* m = new Marks;
  return *m;
}
}  // namespace

void markStartup(const char* name) {
  Marks& m = marks();
  for (const StartupMark& mark : m.list)
    if (mark.name == name) return;
  const auto now = std::chrono::steady_clock::now();
  // The first mark sets the origin and so reads 0.
  if (m.list.empty()) m.first = now;
  m.list.push_back({name, std::chrono::duration<double, std::milli>(now - m.first).count()});
  host::markStartupMoment(name);
}

const std::vector<StartupMark>& startupMarks() { return marks().list; }

}  // namespace engine
