// Points the menu's camera at the next-item showcase so that the figure,
// however it turns, fills a rectangle of the menu's layout as far as its own
// cubes reach and never shows over the labels and controls around it, on any
// screen shape.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace jelly {

class ShowcaseView : public engine::BehaviourOf<ShowcaseView> {
 public:
  engine::GameObject frame;     // the layout's rectangle for the figure
  engine::GameObject showcase;  // the item whose figure is shown
  float cubeSize = 0.04f;       // the figure's cube: it is 10 cubes square

  void Start() override { aim(); }
  void Update() override { aim(); }

 private:
  struct Extent {
    float low, high;  // heights from the figure's origin
    float reach;      // from its turning axis
  };
  Extent extent() const;
  void aim();
};

}  // namespace jelly
