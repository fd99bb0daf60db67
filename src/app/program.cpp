#include "app/program.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/run_report.h"
#include "app/session.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/startup_marks.h"

namespace jelly {

namespace {
std::unique_ptr<Frontend> makeFrontend(const Options& options, std::string& error) {
  if (options.headless) {
    if (!options.screenshotFile.empty()) {
      error = "--screenshot needs the window: a headless run draws nothing";
      return nullptr;
    }
    return std::make_unique<Headless>(options.fps);
  }
  return makeWindowFrontend(options, error);
}
}  // namespace

int runProgram(int argc, char** argv) {
  engine::markStartup("main");
  Options options;
  std::string error;
  switch (parseCommandLine(argc, argv, options, error)) {
    case ParseResult::Help:
      std::fputs(usage().c_str(), stdout);
      return 0;
    case ParseResult::Version:
      std::printf("jellyrun %s\n", engine::Application::version());
      return 0;
    case ParseResult::Error:
      std::fprintf(stderr, "jellyrun: %s\n%s", error.c_str(), usage().c_str());
      return 2;
    case ParseResult::Ok:
      break;
  }

  // Session and loop live on the heap: in the browser runLoop() hands the loop
  // to the page and never returns, and this frame is abandoned, not unwound.
  auto session = std::make_unique<Session>();
  if (!session->open(options, error)) {
    std::fprintf(stderr, "jellyrun: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<Frontend> frontend = makeFrontend(options, error);
  if (!frontend) {
    std::fprintf(stderr, "jellyrun: %s\n", error.c_str());
    return 1;
  }

  const auto started = std::chrono::steady_clock::now();
  auto loop = std::make_unique<GameLoop>(options, std::move(frontend));
  session->attach(*loop);
  auto sampler = std::make_unique<RunSampler>(options.fps);
  loop->addBeforeFrame([s = sampler.get()](long frame) { s->beforeFrame(frame); });
  runLoop(*loop);
  // The game hears that it ends (a run in play keeps its best), and the last
  // changes must not wait for a frame that never comes.
  engine::Engine::applicationQuit();
  engine::PlayerPrefs::SaveAtExit();

  RunFacts facts;
  facts.frames = loop->frames();
  facts.seed = session->seed();
  facts.dataDir = session->dataDir();
  facts.sampler = sampler.get();
  facts.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // A screenshot that was asked for and not written fails the run, report or not.
  const bool delivered = loop->finish(error);
  if (!delivered) std::fprintf(stderr, "jellyrun: %s\n", error.c_str());
  if (!options.reportFile.empty() && !writeRunReport(options.reportFile, facts)) return 1;
  return delivered ? 0 : 1;
}

}  // namespace jelly
