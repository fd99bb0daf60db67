// Where a file the program was asked to write (the run report) really lands,
// and whether that is one of the game's own saved files.
#pragma once

#include <filesystem>
#include <string>

namespace jelly {

// The file that writing `path` reaches: its links followed one by one, to a
// name that does not exist yet as well (a dangling link), and the folders on
// the way resolved. Empty when the links go round in a circle. (A link of
// /proc, such as /dev/stdout's, names no file: what it gives reaches none of
// the game's files.)
std::filesystem::path whereWritingLands(const std::filesystem::path& path);

// True when writing `path` would reach one of the files the game keeps in
// `dataDir` (the store, its temporaries and set-aside copies, the analytics
// log), under its own name or another (a link, a hard link), whether or not
// the file exists yet.
bool namesASavedFile(const std::string& path, const std::string& dataDir);

}  // namespace jelly
