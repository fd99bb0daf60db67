// The browser build keeps its saved keys and analytics lines in the page's
// localStorage instead of files.
#pragma once

namespace engine::web {

// localStorage["jellyrun.prefs"] holds the prefs.json text.
inline constexpr const char* kPrefsKey = "jellyrun.prefs";
// localStorage["jellyrun.analytics"]: the newest analytics lines, a JSON array.
inline constexpr const char* kAnalyticsKey = "jellyrun.analytics";
inline constexpr int kAnalyticsLinesKept = 200;
inline constexpr int kAnalyticsBytesKept = 64 * 1024;

// Opens the saved keys from localStorage and sends analytics lines to the
// console and the bounded list.
void useBrowserStorage();

}  // namespace engine::web
