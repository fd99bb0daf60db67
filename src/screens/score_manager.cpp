/*
 * Writes one fixed line to the debug log when initialisation completes.
 */
#include "screens/score_manager.h"

#include "screens/fw_debug.h"

namespace jelly {

void ScoreManager::ServicesInitializeComplete() { FwDebug::Log("INITIALIZED"); }

}  // namespace jelly
