// A track header, reached by the runner through its declared door.
#pragma once
