// A subsystem that reaches up into the scenes: the check must refuse it.
#pragma once
#include "scenes/built.h"
