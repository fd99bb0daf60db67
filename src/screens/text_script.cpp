#include "screens/text_script.h"

#include "platform/time.h"

namespace jelly {

int TextScript::fadein = 0;

TextScript::~TextScript() {
  if (fading_) fadein = 0;
}

void TextScript::Start() { fadein = 0; }

void TextScript::Update() {
  if (fadein == 0) startRoutine(FadeTextToFullAlpha(time, GetComponent<engine::Text>()));
}

engine::Routine TextScript::FadeTextToFullAlpha(float t, engine::Ref<engine::Text> i) {
  if (!i) co_return;  // nothing to fade
  fadein = 1;
  fading_ = true;
  // Only the alpha changes; the text keeps its red, green and blue. A text
  // that disappears mid-fade ends the cycle so the others are not held up.
  i->color.a = 0;
  while (i->color.a < 1) {
    i->color.a += engine::Time::deltaTime() / t;
    co_await engine::nextFrame();
    if (!i) break;
  }
  if (i) {
    t = time;
    i->color.a = 1;
    // The last step may leave the alpha just below 0; it is left so.
    while (i->color.a > 0) {
      i->color.a -= engine::Time::deltaTime() / t;
      co_await engine::nextFrame();
      if (!i) break;
    }
  }
  fadein = 0;
  fading_ = false;
}

}  // namespace jelly
