#include "obstacles/obstacle_creator.h"

namespace jelly {

engine::Ref<ObstacleCreator> ObstacleCreator::instance;

void ObstacleCreator::onNewArcSegmet(ArcSegment*) {}

}  // namespace jelly
