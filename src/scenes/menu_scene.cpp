// The menu scene "MainMenu", composed in code.
//
// Portrait screens (at least 540x960 reference pixels) stack it: the title
// and level at the top with the next-item showcase and its caption under
// them, the settings row at the bottom with the endless control above it,
// and the tap-to-play band filling the middle between the two. Landscape
// screens (at least 960x540) put the same groups in three columns: title,
// level and showcase at the left, the band in the middle third, the endless
// control and the settings at the right.
#include "scenes/menu_scene.h"

#include <cstdlib>
#include <vector>

#include "levels/item.h"
#include "levels/level_management.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "scenes/game_templates.h"
#include "scenes/scene_kit.h"
#include "screens/analytics_manager.h"
#include "screens/device_icon.h"
#include "screens/fps_display.h"
#include "screens/loading_circle.h"
#include "screens/main_menu.h"
#include "screens/rate_box.h"
#include "screens/score_manager.h"
#include "screens/showcase_view.h"
#include "screens/text_script.h"

namespace jelly {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color kControl{0, 0, 0, 0.22f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kControlSize = 84;
// The column of the title, level and showcase: the middle of the screen on
// portrait screens, the middle of the left third on landscape ones.
constexpr Vec2 kTopPortrait{0.5f, 1}, kTopLandscape{1.0f / 6, 1};

engine::Text& label(GameObject obj, const char* text, float size) { return kit::addLabel(obj, text, size); }

// An element hanging from the top of the title column, `top` pixels down.
GameObject columnElement(const char* name, float top, Vec2 size) {
  GameObject obj = kit::uiObject(name, kTopPortrait, {0, -top}, size);
  kit::onLandscape(obj, kTopLandscape, {0.5f, 1}, {0, -top}, size);
  return obj;
}

// A round control with an icon, calling `action` on the menu.
GameObject control(const char* name, const char* iconName, std::function<void()> action) {
  GameObject obj = kit::uiObject(name, {0.5f, 0}, {0, 0}, {kControlSize, kControlSize});
  kit::addPanel(obj, kControl, kControlSize / 2);
  if (iconName) kit::addIcon(obj, iconName);
  kit::addButton(obj, std::move(action));
  return obj;
}

// The settings controls side by side along the bottom edge on portrait
// screens, and in rows of three at the bottom of the right third on
// landscape ones.
void placeSettings(const std::vector<GameObject>& controls) {
  const int n = static_cast<int>(controls.size());
  constexpr float kBottom = 16, kRowStep = 100;
  constexpr int kPerRow = 3;
  for (int i = 0; i < n; ++i) {
    auto* rect = controls[i].GetComponent<engine::RectTransform>();
    rect->anchor = {(i + 0.5f) / n, 0};
    rect->pivot = {0.5f, 0};
    rect->offset = {0, kBottom};
    const Vec2 cell{2.0f / 3 + (i % kPerRow + 0.5f) / (3 * kPerRow), 0};
    rect->landscape = engine::Placement{cell, {0.5f, 0}, {0, kBottom + (1 - i / kPerRow) * kRowStep}, rect->size, {0, 0}};
  }
}

void buildShowcase(MenuSceneParts& parts) {
  GameObject showcase = engine::Instantiate(makeItemTemplate(), {0.0f, 0.75f, 0}, engine::Quat(1, 0, 0, 0));
  showcase.setName("ShowcaseItem");
  auto* item = showcase.GetComponent<Item>();
  parts.showcase = item;
  item->mainMenuItem = true;
  item->confetti = makeConfettiTemplate();
  GameObject caption = columnElement("ItemText", 410, {320, 50});
  item->ItemText = &label(caption, "", 30);
  auto& anim = caption.AddComponent<engine::Animation>();
  anim.clip = "pulse";
  anim.duration = 0.9f;
  anim.strength = 0.12f;

  // The camera keeps the turning figure inside its frame, under the level.
  GameObject frame = columnElement("ShowcaseFrame", 222, {300, 180});
  GameObject camera = engine::CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>().fieldOfView = 50;
  auto& view = camera.AddComponent<ShowcaseView>();
  view.frame = frame;
  view.showcase = showcase;
}

void buildTitle() {
  label(columnElement("Title", 18, {310, 72}), "JELLY RUN", 52);
  label(columnElement("LevelCaption", 96, {300, 36}), "LEVEL", 28);
  label(columnElement("levelText", 132, {300, 84}), "1", 80);
}

// The middle band: a tap anywhere in it plays the next level. It fills the
// width between the showcase's caption and the endless control on portrait
// screens, and the middle third of a landscape screen from top to bottom.
constexpr float kAbove = 470, kBelow = 232, kLandscapeInset = 24;
// The band's centre from the screen's middle on portrait screens.
constexpr float kBandCentre = (kBelow - kAbove) / 2;

GameObject buildTapBand(engine::Ref<MainMenu> menu, GameObject& tapText) {
  GameObject band = kit::uiObject("TapToPlay", {0.5f, 0}, {0, kBelow}, {0, -(kAbove + kBelow)});
  auto* rect = band.GetComponent<engine::RectTransform>();
  rect->stretch = {1, 1};
  rect->landscape = engine::Placement{kCentre, kCentre, {0, 0}, {-kLandscapeInset, -2 * kLandscapeInset}, {1.0f / 3, 1}};
  // Enter or a pad's south button plays too: the focus starts on the band.
  kit::addButton(band, [menu] { if (menu) menu->PlayGame(); }).defaultFocus = true;
  GameObject hand = kit::uiObject("TapHand", {0.5f, 0.62f}, {0, 0}, {110, 110}, band);
  kit::addIcon(hand, "tap_hand");
  // With a keyboard or a gamepad in hand, the key or button that plays.
  hand.AddComponent<DeviceIcon>().icons = {"tap_hand", "key_enter", "pad_south"};
  tapText = kit::uiObject("TapToPlayText", {0.5f, 0.2f}, {0, 0}, {300, 50}, band);
  label(tapText, "TAP TO PLAY", 36);
  tapText.AddComponent<TextScript>();
  return band;
}

// The endless control, a pill carrying the best endless distance.
GameObject buildEndlessControl(engine::Ref<MainMenu> menu) {
  constexpr Vec2 kSize{230, kControlSize};
  GameObject endless = kit::uiObject("EndlessButton", {0.5f, 0}, {0, 132}, kSize);
  kit::onLandscape(endless, {5.0f / 6, 0}, {0.5f, 0}, {0, 232}, kSize);
  kit::addPanel(endless, kControl, kControlSize / 2);
  kit::addButton(endless, [menu] { if (menu) menu->infiniteLevel(); });
  label(kit::uiObject("EndlessSign", {0.04f, 0.5f}, {0, 0}, {80, 70}, endless), "\xE2\x88\x9E", 44);
  GameObject best = kit::uiObject("EndlessBest", {0.94f, 0.5f}, {0, 0}, {130, 40}, endless);
  kit::addLabel(best, "BEST 0", 18);
  return endless;
}

void buildControls(engine::Ref<MainMenu> menu, MenuSceneParts& m) {
  buildTitle();
  m.tapToPlay = buildTapBand(menu, m.tapToPlayText);
  m.endless = buildEndlessControl(menu);

  // The settings; rate only where a store link is set up, quit only where
  // the program can end itself.
  const std::string_view platform = engine::Application::platform();
  std::vector<GameObject> settings;
  settings.push_back(m.musicToggle = control("AudioButton", "music_on", [menu] { if (menu) menu->onClickAudioButton(); }));
  settings.push_back(m.soundToggle = control("SoundButton", "sound_on", [menu] { if (menu) menu->onClickSoundButton(); }));
  settings.push_back(m.reset = control("ResetButton", "restart", [menu] { if (menu) menu->onClickRestartButton(); }));
  if (RateBox::shownOn(platform)) {
    m.rate = control("RateButton", "star", {});
    engine::Ref<RateBox> rateBox = &m.rate.AddComponent<RateBox>();
    m.rateBox = rateBox;
    m.rate.GetComponent<engine::Button>()->onClick = [rateBox] { if (rateBox) rateBox->ClickRateNow(); };
    settings.push_back(m.rate);
  }
  if (MainMenu::quitShownOn(platform)) {
    m.quit = control("QuitButton", nullptr, [menu] { if (menu) menu->QuitGame(); });
    label(m.quit, "X", 40);
    settings.push_back(m.quit);
  }
  placeSettings(settings);
  // This build's version, small in the bottom-right corner, below the controls row.
  label(kit::uiObject("VersionText", {1, 0}, {-6, 1}, {240, 14}), engine::Application::version(), 12)
      .alignment = TextAnchor::LowerRight;

  // The loading indicator, shown where the band was (the band hides) while
  // the game scene loads.
  GameObject ring = m.loadingIndicator = kit::uiObject("CircularProgress", kCentre, {0, kBandCentre + 30}, {120, 120});
  kit::onLandscape(ring, kCentre, {0, 30}, {120, 120});
  kit::addIcon(ring, "loading_ring");
  ring.AddComponent<LoadingCircle>();
  GameObject loading = m.loadingText = kit::uiObject("CirculeProgressText", kCentre, {0, kBandCentre - 70}, {300, 40});
  kit::onLandscape(loading, kCentre, {0, -70}, {300, 40});
  label(loading, "LOADING...", 28);

  // The reset confirmation, modal, hidden until the reset control is pressed.
  m.resetPanel = kit::question("ResetPanel", "RESET PROGRESS?", [menu] { if (menu) menu->onClickRestartYesButton(); },
                               [menu] { if (menu) menu->onClickRestartNoButton(); });
  m.resetYes = kit::childNamed(m.resetPanel, "YesButton");
  m.resetNo = kit::childNamed(m.resetPanel, "NoButton");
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
  menu.endlessBestText = kit::childNamed(parts.endless, "EndlessBest").GetComponent<engine::Text>();
  menuObject.AddComponent<AnalyticsManager>();
  menuObject.AddComponent<ScoreManager>();
  if (std::getenv("JELLYRUN_SHOW_FPS")) engine::CreateObject("fps").AddComponent<FPSDisplay>();
  return parts;
}

}  // namespace jelly
