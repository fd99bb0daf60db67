// The track reaches back into the runner through no declared door: the check must refuse it.
#pragma once
#include "runner/rides.h"
