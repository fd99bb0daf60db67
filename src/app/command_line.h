// The program's command line (see usage() for the flags).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// One flag as --help and the manual show it: its name, how its value is named
// ("" for none) and what it does (further lines after "\n").
struct FlagHelp {
  std::string_view name;
  std::string_view value;
  std::string_view help;
};

// Every flag the command line takes, in the order --help lists them.
std::vector<FlagHelp> flagHelp();

// The help text, made from flagHelp(), ending in a newline.
std::string usage();

// $XDG_DATA_HOME/jellyrun, else $HOME/.local/share/jellyrun.
std::string defaultDataDir();

}  // namespace jelly
