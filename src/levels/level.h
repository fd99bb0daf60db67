// One level's record: its look (fog, banner text colours, the three jelly
// materials), the jelly's base speed and the coin target that completes it.
// An empty string means "none" wherever a field may be left unset.
#pragma once

#include <optional>
#include <string>

namespace jelly {

// Three colours for the borders. Carried by a level as an option; no level
// sets one.
class BorderColor {
 public:
  BorderColor() = default;
  BorderColor(std::string mainColor, std::string specularColor, std::string reflectionColor);

  const std::string& MainColor() const { return mainColor; }
  void MainColor(std::string value) { mainColor = std::move(value); }
  const std::string& SpecularColor() const { return specularColor; }
  void SpecularColor(std::string value) { specularColor = std::move(value); }
  const std::string& ReflectionColor() const { return reflectionColor; }
  void ReflectionColor(std::string value) { reflectionColor = std::move(value); }

  bool operator==(const BorderColor&) const = default;

 private:
  std::string mainColor;
  std::string specularColor;
  std::string reflectionColor;
};

class Level {
 public:
  // Every form takes the number, fog colour, speed and orb switch first; the
  // fields a form does not take stay empty (empty strings, zero numbers).
  Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect);
  Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
        std::string textBorderColor, std::string textColor, jelly::BorderColor borderColor);
  Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
        std::string textBorderColor, std::string textColor);
  Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
        std::string textBorderColor, std::string textColor, int coinCount);
  Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
        std::string textBorderColor, std::string textColor, int coinCount,
        std::string borderJellyPrefab);
  Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
        std::string textBorderColor, std::string textColor, int coinCount,
        std::string borderJellyPrefab, std::string playerJellyPrefab);
  // The form the level table uses: everything but the border colours.
  Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
        std::string textBorderColor, std::string textColor, int coinCount,
        std::string borderJellyPrefab, std::string playerJellyPrefab,
        std::string obstacleJellyPrefab);

  // Fog colour of the scene, "#RRGGBB".
  const std::string& FogColor() const { return fogColor; }
  void FogColor(std::string value) { fogColor = std::move(value); }
  // Base forward speed, degrees of arc per second (also lanes per second sideways).
  float Speed() const { return speed; }
  void Speed(float value) { speed = value; }
  // Orb effect switch ("false" in every level); carried, never read.
  const std::string& OrbEffect() const { return orbEffect; }
  void OrbEffect(std::string value) { orbEffect = std::move(value); }
  // The number shown, reported and judged by (item unlocks, compliment).
  int LevelNumber() const { return levelNumber; }
  void LevelNumber(int value) { levelNumber = value; }
  // Coins to collect in one run to complete the level.
  int CoinCount() const { return coinCount; }
  void CoinCount(int value) { coinCount = value; }
  // Colour of the first child text of the level-complete and game-over banners.
  const std::string& TextBorderColor() const { return textBorderColor; }
  void TextBorderColor(std::string value) { textBorderColor = std::move(value); }
  // Colour of the second child text of those banners.
  const std::string& TextColor() const { return textColor; }
  void TextColor(std::string value) { textColor = std::move(value); }
  // Border colours, if any (none in every level).
  const std::optional<jelly::BorderColor>& BorderColor() const { return borderColor; }
  void BorderColor(std::optional<jelly::BorderColor> value) { borderColor = std::move(value); }
  // Material names, loaded as "Materials/" + name.
  const std::string& BorderJellyPrefab() const { return borderJellyPrefab; }
  void BorderJellyPrefab(std::string value) { borderJellyPrefab = std::move(value); }
  const std::string& PlayerJellyPrefab() const { return playerJellyPrefab; }
  void PlayerJellyPrefab(std::string value) { playerJellyPrefab = std::move(value); }
  const std::string& ObstacleJellyPrefab() const { return obstacleJellyPrefab; }
  void ObstacleJellyPrefab(std::string value) { obstacleJellyPrefab = std::move(value); }

  bool operator==(const Level&) const = default;

 private:
  std::string fogColor;
  float speed = 0;
  std::string orbEffect;
  int levelNumber = 0;
  int coinCount = 0;
  std::string textBorderColor;
  std::string textColor;
  std::optional<jelly::BorderColor> borderColor;
  std::string borderJellyPrefab;
  std::string playerJellyPrefab;
  std::string obstacleJellyPrefab;
};

}  // namespace jelly
