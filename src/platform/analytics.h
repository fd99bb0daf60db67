// The two outside analytics services, as local services that write JSON lines
// to <data dir>/analytics.jsonl (the browser build: the console and a bounded
// list in the browser store). Initialising either twice is harmless.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ProgressionEvent {
  std::string status;          // "start", "complete" or "fail"
  std::string names[3];
  std::optional<int> score;
};

class AnalyticsService {
 public:
  static void initialize();
  static bool initialized();
  static void progression(const std::string& status, const std::string& name1,
                          const std::string& name2, const std::string& name3,
                          std::optional<int> score = std::nullopt);
  // Every progression event of this process, in order (for reports).
  static const std::vector<ProgressionEvent>& events();
};

class PublisherAnalytics {
 public:
  static void initialize();
  static void levelStarted(int level, int score);
  static void levelCompleted(int level, int score);
  static void levelFailed(int level, int score);
};

// Where both services write; empty keeps the lines in memory only.
void setAnalyticsDirectory(const std::string& dir);
// Replaces the file writer (the web build sends lines to the browser).
void setAnalyticsLineSink(void (*sink)(const std::string& line));
void resetAnalytics();

}  // namespace engine
