// The program's command line (see usage() for the flags).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace jelly {

struct Options {
  bool headless = false;
  std::string dataDir;                   // empty: defaultDataDir()
  std::optional<uint64_t> seed;          // none: the program picks one
  std::optional<long> frames;            // none: run until quit
  double fps = 60;                       // fixed step of a headless run
  bool fpsGiven = false;                 // --fps given: a window steps by 1/fps too
  bool autoplay = false;
  bool autoplayEndless = false;          // the pilot picks the endless mode
  std::string scene = "MainMenu";        // the first scene
  int width = 540;
  int height = 960;
  std::string inputFile;                 // scripted input
  std::string reportFile;                // run report written at exit
  std::string screenshotFile;
  std::optional<long> screenshotFrame;   // set together with screenshotFile
};

enum class ParseResult { Ok, Help, Version, Error };

// Fills `options` from argv; on Error, `error` names the flag and what is wrong.
ParseResult parseCommandLine(int argc, char** argv, Options& options, std::string& error);

// The help text, ending in a newline.
std::string usage();

// $XDG_DATA_HOME/jellyrun, else $HOME/.local/share/jellyrun.
std::string defaultDataDir();

}  // namespace jelly
