/*
 * Passes the component's start on to the analytics service and keeps no state of its own.
 */
#include "screens/analytics_manager.h"

#include "platform/analytics.h"

namespace jelly {

void AnalyticsManager::Start() { engine::AnalyticsService::initialize(); }

}  // namespace jelly
