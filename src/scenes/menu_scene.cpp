// The menu scene "MainMenu", composed in code. The tap-to-play control fills
// the middle band of the screen; the other controls sit above and below it.
#include "scenes/menu_scene.h"

#include <cstdlib>

#include "levels/item.h"
#include "levels/level_management.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "scenes/game_templates.h"
#include "scenes/scene_kit.h"
#include "screens/analytics_manager.h"
#include "screens/fps_display.h"
#include "screens/loading_circle.h"
#include "screens/main_menu.h"
#include "screens/rate_box.h"
#include "screens/score_manager.h"
#include "screens/text_script.h"

namespace jelly {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color kControl{0, 0, 0, 0.22f};
constexpr Vec2 kCentre{0.5f, 0.5f};

engine::Text& label(GameObject obj, const char* text, float size) { return kit::addLabel(obj, text, size); }

// A round control with an icon or a short text, calling `action` on the menu.
GameObject control(const char* name, Vec2 anchor, Vec2 offset, const char* iconName, const char* text,
                   std::function<void()> action) {
  GameObject obj = kit::uiObject(name, anchor, offset, {84, 84});
  kit::addPanel(obj, kControl, 42);
  if (iconName) kit::addIcon(obj, iconName);
  if (text) label(obj, text, 40);
  kit::addButton(obj, std::move(action));
  return obj;
}

void buildShowcase(MenuSceneParts& parts) {
  // The camera looks at the next item to unlock, turning slowly above the band.
  GameObject camera = engine::CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>().fieldOfView = 50;
  camera.transform().setPosition({0, 0.55f, -2.0f});
  GameObject showcase = engine::Instantiate(makeItemTemplate(), {0.0f, 0.75f, 0}, engine::Quat(1, 0, 0, 0));
  showcase.setName("ShowcaseItem");
  auto* item = showcase.GetComponent<Item>();
  parts.showcase = item;
  item->mainMenuItem = true;
  item->confetti = makeConfettiTemplate();
  GameObject caption = kit::uiObject("ItemText", {0.5f, 0.575f}, {0, 0}, {480, 50});
  item->ItemText = &label(caption, "", 30);
  auto& anim = caption.AddComponent<engine::Animation>();
  anim.clip = "pulse";
  anim.duration = 0.9f;
  anim.strength = 0.12f;
}

void buildControls(engine::Ref<MainMenu> menu, MenuSceneParts& m) {
  label(kit::uiObject("Title", {0.5f, 1}, {0, -40}, {500, 80}), "JELLY RUN", 62);
  label(kit::uiObject("LevelCaption", {0.5f, 1}, {0, -128}, {300, 36}), "LEVEL", 28);
  label(kit::uiObject("levelText", {0.5f, 1}, {0, -160}, {300, 90}), "1", 80);

  // The middle band: a tap anywhere here plays the next level.
  m.tapToPlay = kit::uiObject("TapToPlay", {0.5f, 0.42f}, {0, 0}, {540, 300});
  kit::addButton(m.tapToPlay, [menu] { if (menu) menu->PlayGame(); });
  kit::addIcon(kit::uiObject("TapHand", kCentre, {0, 20}, {110, 110}, m.tapToPlay), "tap_hand");
  m.tapToPlayText = kit::uiObject("TapToPlayText", {0.5f, 0.3f}, {0, 0}, {400, 50});
  label(m.tapToPlayText, "TAP TO PLAY", 36);
  m.tapToPlayText.AddComponent<TextScript>();

  m.endless = control("EndlessButton", {0.5f, 0.17f}, {0, 0}, nullptr, "\xE2\x88\x9E", [menu] { if (menu) menu->infiniteLevel(); });
  const float row = 0.06f;
  m.musicToggle = control("AudioButton", {0.14f, row}, {0, 0}, "music_on", nullptr, [menu] { if (menu) menu->onClickAudioButton(); });
  m.soundToggle = control("SoundButton", {0.32f, row}, {0, 0}, "sound_on", nullptr, [menu] { if (menu) menu->onClickSoundButton(); });
  m.reset = control("ResetButton", {0.5f, row}, {0, 0}, "restart", nullptr, [menu] { if (menu) menu->onClickRestartButton(); });
  m.rate = control("RateButton", {0.68f, row}, {0, 0}, "star", nullptr, {});
  engine::Ref<RateBox> rateBox = &m.rate.AddComponent<RateBox>();
  m.rateBox = rateBox;
  m.rate.GetComponent<engine::Button>()->onClick = [rateBox] { if (rateBox) rateBox->ClickRateNow(); };
  m.quit = control("QuitButton", {0.86f, row}, {0, 0}, nullptr, "X", [menu] { if (menu) menu->QuitGame(); });
  // This build's version, small in the bottom-right corner, below the controls row.
  label(kit::uiObject("VersionText", {1, 0}, {-6, 1}, {240, 14}), engine::Application::version(), 12)
      .alignment = TextAnchor::LowerRight;

  // The reset confirmation, hidden until the reset control is pressed.
  m.resetPanel = kit::uiObject("ResetPanel", kCentre, {0, 0}, {460, 260});
  kit::addPanel(m.resetPanel, {0, 0, 0, 0.7f}, 26);
  label(kit::uiObject("ResetQuestion", {0.5f, 0.72f}, {0, 0}, {420, 60}, m.resetPanel), "RESET PROGRESS?", 34);
  GameObject yes = m.resetYes = kit::uiObject("YesButton", {0.28f, 0.25f}, {0, 0}, {150, 70}, m.resetPanel);
  kit::addPanel(yes, {0.85f, 0.25f, 0.3f, 0.9f}, 20);
  label(yes, "YES", 32);
  kit::addButton(yes, [menu] { if (menu) menu->onClickRestartYesButton(); });
  GameObject no = m.resetNo = kit::uiObject("NoButton", {0.72f, 0.25f}, {0, 0}, {150, 70}, m.resetPanel);
  kit::addPanel(no, {0.3f, 0.7f, 0.4f, 0.9f}, 20);
  label(no, "NO", 32);
  kit::addButton(no, [menu] { if (menu) menu->onClickRestartNoButton(); });
  m.resetPanel.SetActive(false);

  // The loading indicator, shown while the game scene loads.
  GameObject ring = m.loadingIndicator = kit::uiObject("CircularProgress", {0.5f, 0.42f}, {0, 0}, {120, 120});
  kit::addIcon(ring, "loading_ring");
  ring.AddComponent<LoadingCircle>();
  m.loadingText = kit::uiObject("CirculeProgressText", {0.5f, 0.32f}, {0, 0}, {300, 40});
  label(m.loadingText, "LOADING...", 28);
}
}  // namespace

MenuSceneParts buildMenuScene() {
  MenuSceneParts parts;
  // The menu wears the look of the level to play next.
  if (auto fog = engine::parseHtmlColor(LevelManagement::getLevel()->FogColor())) engine::RenderSettings::setFogColor(*fog);
  buildShowcase(parts);
  GameObject menuObject = engine::CreateObject("MainMenu");
  auto& menu = menuObject.AddComponent<MainMenu>();
  parts.menu = &menu;
  buildControls(parts.menu, parts);
  menu.background = parts.resetPanel;
  menu.tapToplayGameImage = parts.tapToPlay;
  menu.tapToplayGameText = parts.tapToPlayText;
  menuObject.AddComponent<AnalyticsManager>();
  menuObject.AddComponent<ScoreManager>();
  if (std::getenv("JELLYRUN_SHOW_FPS")) engine::CreateObject("fps").AddComponent<FPSDisplay>();
  return parts;
}

}  // namespace jelly
