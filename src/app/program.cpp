#include "app/program.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/run_report.h"
#include "app/session.h"
#include "platform/log.h"

namespace jelly {

namespace {
std::unique_ptr<Frontend> makeFrontend(const Options& options, std::string& error) {
  if (options.headless) return std::make_unique<Headless>(options.fps);
  return makeWindowFrontend(options, error);
}
}  // namespace

int runProgram(int argc, char** argv) {
  Options options;
  std::string error;
  switch (parseCommandLine(argc, argv, options, error)) {
    case ParseResult::Help:
      std::fputs(usage().c_str(), stdout);
      return 0;
    case ParseResult::Error:
      std::fprintf(stderr, "jellyrun: %s\n%s", error.c_str(), usage().c_str());
      return 2;
    case ParseResult::Ok:
      break;
  }

  Session session;
  if (!session.open(options, error)) {
    std::fprintf(stderr, "jellyrun: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<Frontend> frontend = makeFrontend(options, error);
  if (!frontend) {
    std::fprintf(stderr, "jellyrun: %s\n", error.c_str());
    return 1;
  }

  const auto started = std::chrono::steady_clock::now();
  GameLoop loop(options, std::move(frontend));
  session.attach(loop);
  runLoop(loop);

  RunFacts facts;
  facts.frames = loop.frames();
  facts.seed = session.seed();
  facts.dataDir = session.dataDir();
  facts.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!options.reportFile.empty() && !writeRunReport(options.reportFile, facts)) return 1;
  return 0;
}

}  // namespace jelly
