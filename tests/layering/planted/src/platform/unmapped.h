// On no row of the map: the check must name it.
#pragma once
