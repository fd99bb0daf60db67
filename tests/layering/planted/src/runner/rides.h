// The runner reaches the track through the door the table declares: allowed.
#pragma once
#include "track/road.h"
