#include "screens/fps_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/input.h"
#include "platform/time.h"

namespace jelly {

namespace {

constexpr float kSmoothing = 0.1f;  // share of each new frame time in the smoothed value
constexpr engine::Color kDarkBlue{0, 0, 0.5f, 1};

// Rounds halves away from zero, as the overlay's number format does.
double roundedTo(double value, double step) { return std::round(value / step) * step; }

}  // namespace

void FPSDisplay::Update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing; }

void FPSDisplay::OnGUI() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  // The scale shown is the 3D scene's: a scene drawn smaller than the screen
  // under a full-size interface shows its own pixels per CSS pixel.
  const float sceneDensity = engine::Screen::density() * engine::Screen::sceneScale();
  engine::GUI::Label(labelRect(w, h), describe(deltaTime, sceneDensity), labelStyle(h));
}

std::string FPSDisplay::describe(float frameSeconds, float density) {
  const double milliseconds = roundedTo(frameSeconds * 1000.0, 0.1);
  char text[64];
  int length = 0;
  if (frameSeconds > 0) {
    const double rate = roundedTo(1.0 / frameSeconds, 1.0);
    length = std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", milliseconds, rate);
  } else {
    // No frame time measured yet: the rate is unbounded.
    length = std::snprintf(text, sizeof text, "%.1f ms (\xE2\x88\x9E fps)", milliseconds);
  }
  std::string described(text, static_cast<size_t>(std::max(length, 0)));
  if (std::abs(density - 1.0f) >= 0.005f) {
    std::snprintf(text, sizeof text, " %.2fx", static_cast<double>(density));
    described += text;
  }
  return described;
}

engine::GUIStyle FPSDisplay::labelStyle(int screenHeight) {
  engine::GUIStyle style;
  style.alignment = engine::TextAnchor::UpperLeft;
  style.fontSize = labelHeight(screenHeight);
  style.textColor = kDarkBlue;
  return style;
}

engine::Rect FPSDisplay::labelRect(int screenWidth, int screenHeight) {
  return {0, 0, static_cast<float>(screenWidth), static_cast<float>(labelHeight(screenHeight))};
}

}  // namespace jelly
