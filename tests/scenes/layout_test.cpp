// The interface's layout on every screen a player brings: phones upright and
// turned, a tablet, desktop windows. Each case builds the real scene, puts it
// in one state (riding, paused, asking, game over, level complete, endless;
// the menu at levels with and without a new item, asking, loading) and
// measures every shown element, with every layer of the state judged
// together (a question over the pause screen over the run), each text by the
// ink of its glyphs in the game's own font, against the rules:
//  - everything drawn keeps 16 dp from every edge of the screen, and no text
//    outgrows its rectangle;
//  - no two elements overlap, unless one holds the other, and two texts
//    keep 8 dp apart;
//  - every control is at least 44 CSS pixels across (48 on phones);
//  - the menu's tap band holds the middle of the screen; the showcase figure
//    covers no element.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "levels/level_management.h"
#include "obstacles/obstacle_creator.h"
#include "platform/default_font.h"
#include "platform/engine.h"
#include "platform/gles/sdf_atlas.h"
#include "platform/gles/text.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/render_frame.h"
#include "platform/scene_manager.h"
#include "platform/sky.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "runner/player.h"
#include "scenes/scene_registry.h"
#include "screens/game_manager.h"
#include "screens/pause.h"
#include "skip_or_fail.h"

namespace {

using engine::GameObject;
using engine::Rect;
using jelly::ObstacleCreator;
namespace SavedKeys = jelly::SavedKeys;

struct ScreenSize {
  const char* name;
  int cssWidth, cssHeight;
  float density;   // device pixels per CSS pixel
  bool phone;
  int width() const { return static_cast<int>(std::lround(cssWidth * density)); }
  int height() const { return static_cast<int>(std::lround(cssHeight * density)); }
  float smallestControl() const { return phone ? 48.0f : 44.0f; }  // CSS pixels
};

constexpr ScreenSize kScreens[] = {
    // name                    css width  height  density  phone
    {"window 540x960 (9:16)",        540,   960,  1,      false},
    {"phone 360x640 (9:16)",         360,   640,  3,      true},
    {"phone 412x915 (9:19.5)",       412,   915,  2.625f, true},
    {"phone 360x840 (9:21)",         360,   840,  3,      true},
    {"tablet 768x1024 (3:4)",        768,  1024,  2,      false},
    {"phone 640x360 (16:9)",         640,   360,  3,      true},
    {"phone 915x412 (19.5:9)",       915,   412,  2.625f, true},
    {"window 960x540 (16:9)",        960,   540,  1,      false},
    {"window 800x600 (4:3)",         800,   600,  1,      false},
    {"window 1280x720 (16:9)",      1280,   720,  1,      false},
    {"window 1920x1080 (16:9)",     1920,  1080,  1,      false},
};

// One shown interface element.
struct Element {
  GameObject obj;
  Rect rect;
  bool visible = false;   // draws something: a panel, an icon or a text
  bool control = false;   // answers touches
  bool backdrop = false;  // covers the whole screen (a dimming layer)
  bool modal = false;     // a backdrop that takes the touches: covers what is behind
  const engine::Text* text = nullptr;
  const engine::Image* panel = nullptr;
  bool icon = false;
  Rect drawn{};           // what it draws: a text's ink, else its rectangle
  bool textOnly() const { return text && !text->text.empty() && !panel && !icon; }
};

bool intersects(const Rect& a, const Rect& b, float tolerance = 0.5f) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > tolerance && h > tolerance;
}

// The space between two rectangles along the axis where they are apart
// (negative when they overlap both ways).
float gapBetween(const Rect& a, const Rect& b) {
  const float gx = std::max(a.x, b.x) - std::min(a.x + a.width, b.x + b.width);
  const float gy = std::max(a.y, b.y) - std::min(a.y + a.height, b.y + b.height);
  return std::max(gx, gy);
}

bool isAncestor(GameObject ancestor, GameObject obj) {
  for (engine::Transform t = obj.transform().parent(); t; t = t.parent())
    if (t.gameObject() == ancestor) return true;
  return false;
}

std::string describe(const Element& e) {
  std::string s = e.obj.name();
  if (e.text && !e.text->text.empty()) s += " \"" + e.text->text + "\"";
  const Rect& r = e.drawn.width > 0 ? e.drawn : e.rect;
  char box[96];
  std::snprintf(box, sizeof box, " [%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
  return s + box;
}

void collect(engine::World& w, uint32_t index, std::vector<Element>& out) {
  const engine::World::Slot& s = w.at(index);
  if (!s.activeSelf) return;
  const GameObject obj(w.idOf(index));
  if (auto* rt = obj.GetComponent<engine::RectTransform>()) {
    Element e{obj, rt->screenRect()};
    for (const auto& c : s.components) {
      if (!c->enabled) continue;
      if (auto* t = dynamic_cast<const engine::Text*>(c.get())) {
        e.text = t;
        e.visible = e.visible || !t->text.empty();
      } else if (auto* panel = dynamic_cast<const engine::Image*>(c.get())) {
        e.panel = panel;
        e.visible = true;
      } else if (dynamic_cast<const engine::RawImage*>(c.get())) {
        e.visible = true;
        e.icon = true;
      } else if (auto* b = dynamic_cast<const engine::Button*>(c.get())) {
        e.control = b->interactable;
      }
    }
    e.backdrop = e.rect.x <= 0 && e.rect.y <= 0 && e.rect.x + e.rect.width >= engine::Screen::width() &&
                 e.rect.y + e.rect.height >= engine::Screen::height();
    e.modal = e.backdrop && e.control;
    if (e.visible || e.control) out.push_back(e);
  }
  for (uint32_t child : s.children) collect(w, child, out);
}

// Relative luminance and contrast ratio of opaque colours, as for web text.
float luminance(engine::Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float contrast(engine::Color a, engine::Color b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
engine::Color over(engine::Color top, engine::Color below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}
std::string hex(engine::Color c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02X%02X%02X", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
  return s;
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!font().loaded()) SKIP_OR_FAIL(Tool, "no system font: " + enginetest::defaultFont().problem);
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    engine::PlayerPrefs::useMemory();
    engine::Engine::reset();
    jelly::registerScenes();
  }
  void TearDown() override {
    engine::Engine::reset();
    engine::SceneManager::clearRegistry();
    engine::PlayerPrefs::useMemory();
    engine::Screen::setSize(540, 960);
    engine::Screen::setDensity(1);
    engine::Log::setPrintLevel(engine::LogLevel::Info);
  }

  // A fresh store at `level`, on `screen`, with `scene` loaded and started.
  void open(const ScreenSize& screen, const char* scene, int level, bool endless = false) {
    engine::Engine::reset();
    engine::PlayerPrefs::useMemory();
    ObstacleCreator::gameOverFlag = false;
    jelly::Pause::isPaused = false;
    engine::Time::setTimeScale(1);
    engine::Screen::setSize(screen.width(), screen.height());
    engine::Screen::setDensity(screen.density);
    SavedKeys::setLevel(level);
    SavedKeys::setLastLevel(std::max(1, level - 1));
    // Past the table the coin target grows from the last one: 99999 at level 9999.
    if (level > 30) SavedKeys::setLastCoinCount(99999 - 5);
    SavedKeys::setBestDistance(99999);
    SavedKeys::setScore(99999);
    SavedKeys::setInfiniteLevel(endless ? SavedKeys::kEndlessMode : SavedKeys::kNumberedLevels);
    engine::SceneManager::loadNow(scene);
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::frame(1.0f / 60);
  }
  void press(GameObject control) {
    const Rect r = control.GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::injectTouch(0, engine::TouchPhase::Began, at);
    frames(1);
    engine::Input::injectTouch(0, engine::TouchPhase::Ended, at);
    frames(1);
  }

  // Where a text's glyphs put ink on the screen, laid out as the renderer
  // lays it out (the glyphs' quads less the distance field's padding).
  Rect inkOf(const engine::Text& text, const Rect& rect) {
    const float px = text.fontSize * engine::RectTransform::scale();
    glyphs_.clear();
    layouter_.layout(font(), text.text, {px, rect, text.alignment, true}, glyphs_);
    const float pad = engine::SdfAtlas::kPaddingPixels * px / engine::Font::kBakeEmPixels;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::GlyphQuad& g : glyphs_)
      x0 = std::min(x0, g.x0 + pad), y0 = std::min(y0, g.y0 + pad), x1 = std::max(x1, g.x1 - pad),
      y1 = std::max(y1, g.y1 - pad);
    return x1 < x0 ? rect : Rect{x0, y0, x1 - x0, y1 - y0};
  }

  // Every shown element of every layer, each with what it draws.
  std::vector<Element> shownElements() {
    std::vector<Element> all;
    engine::World& w = engine::World::get();
    for (uint32_t root : std::vector<uint32_t>(w.roots())) collect(w, root, all);
    for (Element& e : all) e.drawn = e.textOnly() ? inkOf(*e.text, e.rect) : e.rect;
    return all;
  }

  // Every rule, for the scene as it stands; `state` names it in failures.
  void checkLayout(const ScreenSize& screen, const std::string& state) {
    SCOPED_TRACE(std::string(screen.name) + ", " + state);
    const std::vector<Element> shown = shownElements();
    const float W = static_cast<float>(screen.width()), H = static_cast<float>(screen.height());
    const float k = engine::RectTransform::scale();
    const float edge = 16 * screen.density, betweenTexts = 8 * screen.density;  // device pixels
    for (const Element& e : shown) {
      const Rect& r = e.rect;
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= W + 0.5f && r.y + r.height <= H + 0.5f)
          << describe(e) << " leaves the screen " << W << "x" << H;
      if (e.visible && !e.backdrop) {
        const Rect& d = e.drawn;
        const float margin = std::min({d.x, d.y, W - d.x - d.width, H - d.y - d.height});
        EXPECT_GE(margin + 0.5f, edge) << describe(e) << " is " << margin / screen.density
                                       << " dp from the screen's edge";
      }
      if (e.text && !e.text->text.empty()) {
        const float px = e.text->fontSize * k;
        const engine::Vec2 size = layouter_.measure(font(), e.text->text, px);
        EXPECT_LE(size.x, r.width + 0.5f) << describe(e) << " is " << size.x << " px wide at " << px << " px";
        EXPECT_LE(px, r.height + 0.5f) << describe(e) << " is " << px << " px tall";
      }
      if (e.control && !e.backdrop) {
        const float css = std::min(r.width, r.height) / screen.density;
        EXPECT_GE(css, screen.smallestControl()) << describe(e) << " is " << css << " CSS px across";
      }
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Element &a = shown[i], &b = shown[j];
        if (a.backdrop || b.backdrop || isAncestor(a.obj, b.obj) || isAncestor(b.obj, a.obj)) continue;
        // The same words twice, one offset under the other, are one outlined label.
        if (a.text && b.text && a.text->text == b.text->text) continue;
        if (a.textOnly() && b.textOnly()) {
          const float gap = gapBetween(a.drawn, b.drawn);
          EXPECT_GE(gap + 0.5f, betweenTexts)
              << describe(a) << " and " << describe(b) << " are " << gap / screen.density << " dp apart";
        } else {
          EXPECT_FALSE(intersects(a.drawn, b.drawn)) << describe(a) << " overlaps " << describe(b);
        }
      }
    checkShowcase(shown);
  }

  // The figure's cubes, projected, cover none of the elements.
  void checkShowcase(const std::vector<Element>& shown) {
    GameObject showcase = engine::Find("ShowcaseItem");
    if (!showcase) return;
    engine::RenderFrame frame;
    engine::buildRenderFrame(frame, engine::Screen::width(), engine::Screen::height());
    const engine::Mat4 toClip = frame.projection * frame.view;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::CubeBatch& batch : frame.cubes)
      for (const engine::Mat4& model : batch.models)
        for (int corner = 0; corner < 8; ++corner) {
          const engine::Vec4 p(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f, 1);
          const engine::Vec4 clip = toClip * model * p;
          const float x = (clip.x / clip.w * 0.5f + 0.5f) * engine::Screen::width();
          const float y = (clip.y / clip.w * 0.5f + 0.5f) * engine::Screen::height();
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (x1 < x0) return;  // nothing built (no item left to unlock)
    const Rect figure{x0, y0, x1 - x0, y1 - y0};
    Element e{showcase, figure};
    for (const Element& other : shown)
      if (other.visible && !other.backdrop) {
        EXPECT_FALSE(intersects(figure, other.drawn)) << "the showcase" << describe(e) << " covers " << describe(other);
      }
  }

  // Every shown label against what lies behind it: the fog, and the sky's
  // top colour where the scene has a sky (its gradient lies between the two),
  // with the panels drawn before it under its middle. An outlined label is
  // read against its outline (over that), a plain one against the backdrop itself.
  void checkContrast(const std::string& state) {
    SCOPED_TRACE(state);
    std::vector<Element> all;
    engine::World& w = engine::World::get();
    for (uint32_t root : std::vector<uint32_t>(w.roots())) collect(w, root, all);
    const engine::Color fog = engine::RenderSettings::fogColor();
    engine::RenderFrame frame;
    engine::buildRenderFrame(frame, engine::Screen::width(), engine::Screen::height());
    const engine::Color skyTop = engine::skyTopColor(fog, frame.sky);
    for (size_t i = 0; i < all.size(); ++i) {
      const Element& e = all[i];
      if (!e.text || e.text->text.empty()) continue;
      const engine::Vec2 middle{e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
      for (const engine::Color backdrop : {fog, skyTop}) {
        engine::Color behind = backdrop;
        for (size_t j = 0; j <= i; ++j)
          if (all[j].panel && all[j].rect.contains(middle)) behind = over(all[j].panel->color, behind);
        // A fading label (tap to play) is read at its strongest.
        engine::Color strongest = e.text->color;
        strongest.a = 1;
        const engine::Color ink = over(strongest, behind);
        const engine::Color edge = e.text->outline.a > 0 ? over(e.text->outline, behind) : behind;
        EXPECT_GE(contrast(ink, edge), 3.0f) << describe(e) << " in " << hex(ink) << " against " << hex(edge)
                                             << " (fog " << hex(fog) << ", sky's top " << hex(skyTop) << ")";
      }
    }
  }

  GameObject named(const char* name) { return engine::FindIncludingInactive(name); }
  ObstacleCreator& creator() { return *engine::Find("obstacleCreator").GetComponent<ObstacleCreator>(); }
  jelly::Player& jellyPlayer() { return *engine::Find("Player").GetComponent<jelly::Player>(); }

  // A coin text where the jelly stands, as a pick-up shows it ("+5", the
  // widest one).
  void showCoinText() {
    creator().coinPoint = 5;
    ASSERT_TRUE(creator().showFloatingText(jellyPlayer().transform(), {}, {}, "+"));
  }

  // The world texts drawn this frame, each with its ink on the screen.
  struct WorldText {
    engine::Text3DDraw draw;
    Rect ink;
  };
  std::vector<WorldText> worldTexts() {
    engine::RenderFrame frame;
    engine::buildRenderFrame(frame, engine::Screen::width(), engine::Screen::height());
    const engine::Vec3 right(frame.view[0][0], frame.view[1][0], frame.view[2][0]);
    const engine::Vec3 up(frame.view[0][1], frame.view[1][1], frame.view[2][1]);
    const engine::Mat4 toClip = frame.projection * frame.view;
    std::vector<WorldText> out;
    for (const engine::Text3DDraw& t : frame.texts3d) {
      if (t.text.empty() || t.color.a <= 0.05f) continue;
      // Laid out as the renderer lays it out, in world units about its origin.
      const float em = t.size * glm::length(engine::Vec3(t.model[1])) / font().lineHeight();
      glyphs_.clear();
      layouter_.layout(font(), t.text, {em, Rect{}, engine::TextAnchor::MiddleCenter, false}, glyphs_);
      const float pad = engine::SdfAtlas::kPaddingPixels * em / engine::Font::kBakeEmPixels;
      const engine::Vec3 origin(t.model[3]);
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const engine::GlyphQuad& g : glyphs_)
        for (const engine::Vec2 corner : {engine::Vec2(g.x0 + pad, g.y0 + pad), engine::Vec2(g.x1 - pad, g.y1 - pad),
                                          engine::Vec2(g.x0 + pad, g.y1 - pad), engine::Vec2(g.x1 - pad, g.y0 + pad)}) {
          const engine::Vec4 clip = toClip * engine::Vec4(origin + right * corner.x + up * corner.y, 1);
          const float x = (clip.x / clip.w * 0.5f + 0.5f) * engine::Screen::width();
          const float y = (clip.y / clip.w * 0.5f + 0.5f) * engine::Screen::height();
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
      out.push_back({t, {x0, y0, x1 - x0, y1 - y0}});
    }
    return out;
  }

  // The widest figures a run shows: the coins one short of the target (or
  // 99999 in the endless mode), a distance and a best of 99999.
  void showLargestFigures() {
    const int target = jelly::LevelManagement::getLevel()->CoinCount();
    creator().coinValue = SavedKeys::infiniteLevel() == SavedKeys::kEndlessMode ? 99999 : target - 1;
    creator().refreshCoinLabel();
    auto* gm = engine::Find("gameManager").GetComponent<jelly::GameManager>();
    gm->UpdateScore(99999);
  }

  static const engine::Font& font() { return enginetest::defaultFont().font; }
  engine::TextLayouter layouter_;
  std::vector<engine::GlyphQuad> glyphs_;
};


// Level 1; a new item at 5 and 10; 22 (where the HUD collided); past the
// table; and past the last item to unlock.
constexpr int kMenuLevels[] = {1, 5, 10, 22, 46, 9999};
constexpr int kRunLevels[] = {1, 22, 9999};

TEST_F(LayoutTest, TheMenuAtEverySizeAndLevel) {
  for (const ScreenSize& screen : kScreens)
    for (int level : kMenuLevels) {
      open(screen, jelly::kMenuScene, level);
      checkLayout(screen, "menu at level " + std::to_string(level));
    }
}

// The version text ends in whatever the build's commit hash ends in (or in
// ".dirty"): it keeps its margins with every last letter it can have, not
// only with this build's.
TEST_F(LayoutTest, TheVersionTextKeepsItsMarginsWhateverTheBuild) {
  for (const ScreenSize& screen : kScreens)
    for (const char* version : {"1.0.0+g00000000", "1.0.0+g2222222f", "1.0.0+g7777777a", "1.0.0+gjjjjjjj7",
                                "1.0.0+g11111111.dirty", "1.0.0+gffffffff.dirty"}) {
      open(screen, jelly::kMenuScene, 1);
      named("VersionText").GetComponent<engine::Text>()->text = version;
      frames(1);
      checkLayout(screen, std::string("menu with version ") + version);
    }
}

TEST_F(LayoutTest, TheMenusResetQuestionAndLoadingAtEverySize) {
  for (const ScreenSize& screen : kScreens) {
    open(screen, jelly::kMenuScene, 9999);
    press(named("ResetButton"));
    ASSERT_TRUE(named("ResetPanel").activeInHierarchy());
    checkLayout(screen, "reset question");
    // The question is modal: the endless control behind it does nothing.
    press(named("EndlessButton"));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), jelly::kMenuScene);
    EXPECT_EQ(SavedKeys::infiniteLevel(), SavedKeys::kNumberedLevels);
    press(named("NoButton"));
    EXPECT_FALSE(named("ResetPanel").activeInHierarchy());
    EXPECT_EQ(SavedKeys::level(), 9999);

    press(named("TapToPlay"));
    checkLayout(screen, "loading");
  }
}

TEST_F(LayoutTest, TheRunsScreensAtEverySizeAndLevel) {
  for (const ScreenSize& screen : kScreens)
    for (int level : kRunLevels) {
      const std::string at = " at level " + std::to_string(level);
      open(screen, jelly::kGameScene, level);
      showLargestFigures();
      // A speed change and reversed swipes at once (level 1 shows a hint too).
      for (const char* icon : {"speedUpIcon", "reverseIcon"}) named(icon).SetActive(true);
      checkLayout(screen, "riding" + at);
      for (const char* icon : {"speedUpIcon", "reverseIcon"}) named(icon).SetActive(false);

      press(named("PauseButton"));
      ASSERT_TRUE(jelly::Pause::isPaused);
      checkLayout(screen, "paused" + at);
      press(named("ResumeButton"));
      ASSERT_FALSE(jelly::Pause::isPaused);

      press(named("RestartButton"));
      ASSERT_TRUE(named("RestartQuestion").activeInHierarchy());
      checkLayout(screen, "restart question" + at);
      press(named("NoButton"));

      creator().onHitObstacle(/*type=*/-1, /*position=*/1, /*immortal=*/false, /*onTheRoad=*/true);
      frames(30);  // the panel follows the burst
      ASSERT_TRUE(named("GameOverSingle").activeInHierarchy());
      checkLayout(screen, "game over" + at);
    }
}

TEST_F(LayoutTest, TheEndlessRunItsSummaryAndTheLevelCompleteScreenAtEverySize) {
  for (const ScreenSize& screen : kScreens) {
    open(screen, jelly::kGameScene, 9999, /*endless=*/true);
    showLargestFigures();
    checkLayout(screen, "endless");
    press(named("PauseButton"));
    ASSERT_TRUE(jelly::Pause::isPaused);
    checkLayout(screen, "endless paused");
    press(named("ResumeButton"));
    // The summary: the coins, the distance and the first best, celebrated.
    creator().onHitObstacle(/*type=*/-1, /*position=*/1, /*immortal=*/false, /*onTheRoad=*/true);
    frames(30);
    ASSERT_TRUE(named("GameOverSingle").activeInHierarchy());
    ASSERT_TRUE(named("BestText").activeInHierarchy());
    checkLayout(screen, "endless game over");

    open(screen, jelly::kGameScene, 9999);
    creator().coinValue = 1 << 30;
    frames(2);
    ASSERT_TRUE(named("LevelComplete").activeInHierarchy());
    checkLayout(screen, "level complete");
  }
}

// A coin text shown at the jelly in either outer lane stays 16 dp inside the
// screen while it rises and fades, at every size.
TEST_F(LayoutTest, TheFloatingTextsStayOnScreenAtEverySize) {
  for (const ScreenSize& screen : kScreens)
    for (int lane : {-1, 1}) {
      SCOPED_TRACE(std::string(screen.name) + ", lane " + std::to_string(lane));
      open(screen, jelly::kGameScene, 2);
      jellyPlayer().roadPosition = lane;
      jellyPlayer().roadPositionOffset = static_cast<float>(lane);
      frames(2);
      showCoinText();
      const float edge = 16 * screen.density, W = engine::Screen::width(), H = engine::Screen::height();
      int seen = 0;
      for (int frame = 0; frame < 72; ++frame, frames(1))
        for (const WorldText& t : worldTexts()) {
          ++seen;
          const Rect& r = t.ink;
          const float margin = std::min({r.x, r.y, W - r.x - r.width, H - r.y - r.height});
          ASSERT_GE(margin, edge) << "\"" << t.draw.text << "\" at frame " << frame << " is " << margin / screen.density
                                  << " dp from the edge, at [" << r.x << "," << r.y << " " << r.width << "x" << r.height
                                  << "] on " << W << "x" << H;
        }
      EXPECT_GT(seen, 30) << "the coin text was not drawn";
    }
}

// On every level's road and sky the coin text reads at 3:1 or more: its ink
// against its outline over the road's colour, its paint, the fog and the
// sky's top.
TEST_F(LayoutTest, TheFloatingTextsReadOnEveryLevelsRoadAndSky) {
  for (int level = 1; level <= 31; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    open(kScreens[0], jelly::kGameScene, level);
    showCoinText();
    frames(1);
    engine::RenderFrame frame;
    engine::buildRenderFrame(frame, engine::Screen::width(), engine::Screen::height());
    std::vector<engine::Color> behind = {frame.fogColor, engine::skyTopColor(frame.fogColor, frame.sky)};
    // The road: its surface (plain white under its tint when it has no
    // material) and its paint, which is whiter still, at most white.
    for (const engine::MeshDraw& m : frame.meshes) {
      const engine::Color base = m.material ? m.material->color : engine::Color{1, 1, 1, 1};
      behind.push_back({base.r * m.tint.r, base.g * m.tint.g, base.b * m.tint.b, 1});
    }
    behind.push_back({1, 1, 1, 1});
    ASSERT_GT(behind.size(), 3u) << "no road drawn";
    const std::vector<WorldText> texts = worldTexts();
    ASSERT_FALSE(texts.empty());
    for (const WorldText& t : texts)
      for (const engine::Color backdrop : behind) {
        engine::Color ink = t.draw.color;
        ink.a = 1;
        const engine::Color edge = over(t.draw.outline, backdrop);
        EXPECT_GE(contrast(over(ink, backdrop), edge), 3.0f)
            << "\"" << t.draw.text << "\" in " << hex(ink) << " against " << hex(edge) << " over " << hex(backdrop);
      }
  }
}

// Every level's colours: the menu, the run and the level-complete screen,
// whose compliment is drawn in the level's text colour.
TEST_F(LayoutTest, EveryLabelStandsOutOnEveryLevelsFog) {
  const ScreenSize& screen = kScreens[0];
  for (int level = 1; level <= 31; ++level) {
    const std::string at = " at level " + std::to_string(level);
    open(screen, jelly::kMenuScene, level);
    checkContrast("menu" + at);
    open(screen, jelly::kGameScene, level);
    checkContrast("riding" + at);
    creator().coinValue = 1 << 30;
    frames(2);
    ASSERT_TRUE(named("LevelComplete").activeInHierarchy());
    checkContrast("level complete" + at);
  }
  open(screen, jelly::kGameScene, 1, /*endless=*/true);
  checkContrast("endless");
}

// Every compliment fits the level-complete screen on the narrowest screen.
TEST_F(LayoutTest, EveryComplimentFitsItsLabel) {
  const ScreenSize& narrow = kScreens[1];
  open(narrow, jelly::kGameScene, 1);
  const GameObject label = named("Compliment");
  const engine::Text& text = *label.GetComponent<engine::Text>();
  const Rect r = label.GetComponent<engine::RectTransform>()->screenRect();
  const float px = text.fontSize * engine::RectTransform::scale();
  for (std::string_view compliment : jelly::LevelManagement::LEVEL_COMPLETED_TEXT)
    EXPECT_LE(layouter_.measure(font(), compliment, px).x, r.width) << compliment;
}

}  // namespace
