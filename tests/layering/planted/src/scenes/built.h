// A scene header, for the subsystem below to climb to.
#pragma once
