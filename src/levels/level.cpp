#include "levels/level.h"

#include <utility>

namespace jelly {

BorderColor::BorderColor(std::string mainColor, std::string specularColor,
                         std::string reflectionColor)
    : mainColor(std::move(mainColor)),
      specularColor(std::move(specularColor)),
      reflectionColor(std::move(reflectionColor)) {}

struct Level::AllFields {
  int levelNumber = 0;
  std::string fogColor{};
  float speed = 0;
  std::string orbEffect{};
  std::string textBorderColor{};
  std::string textColor{};
  std::optional<jelly::BorderColor> borderColor{};
  int coinCount = 0;
  std::string borderJellyPrefab{};
  std::string playerJellyPrefab{};
  std::string obstacleJellyPrefab{};
};

Level::Level(AllFields f)
    : fogColor(std::move(f.fogColor)),
      speed(f.speed),
      orbEffect(std::move(f.orbEffect)),
      levelNumber(f.levelNumber),
      coinCount(f.coinCount),
      textBorderColor(std::move(f.textBorderColor)),
      textColor(std::move(f.textColor)),
      borderColor(std::move(f.borderColor)),
      borderJellyPrefab(std::move(f.borderJellyPrefab)),
      playerJellyPrefab(std::move(f.playerJellyPrefab)),
      obstacleJellyPrefab(std::move(f.obstacleJellyPrefab)) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect)
    : Level(AllFields{.levelNumber = levelNumber,
                      .fogColor = std::move(fogColor),
                      .speed = speed,
                      .orbEffect = std::move(orbEffect)}) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, jelly::BorderColor borderColor)
    : Level(AllFields{.levelNumber = levelNumber,
                      .fogColor = std::move(fogColor),
                      .speed = speed,
                      .orbEffect = std::move(orbEffect),
                      .textBorderColor = std::move(textBorderColor),
                      .textColor = std::move(textColor),
                      .borderColor = std::move(borderColor)}) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor)
    : Level(AllFields{.levelNumber = levelNumber,
                      .fogColor = std::move(fogColor),
                      .speed = speed,
                      .orbEffect = std::move(orbEffect),
                      .textBorderColor = std::move(textBorderColor),
                      .textColor = std::move(textColor)}) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, int coinCount)
    : Level(AllFields{.levelNumber = levelNumber,
                      .fogColor = std::move(fogColor),
                      .speed = speed,
                      .orbEffect = std::move(orbEffect),
                      .textBorderColor = std::move(textBorderColor),
                      .textColor = std::move(textColor),
                      .coinCount = coinCount}) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, int coinCount,
             std::string borderJellyPrefab)
    : Level(AllFields{.levelNumber = levelNumber,
                      .fogColor = std::move(fogColor),
                      .speed = speed,
                      .orbEffect = std::move(orbEffect),
                      .textBorderColor = std::move(textBorderColor),
                      .textColor = std::move(textColor),
                      .coinCount = coinCount,
                      .borderJellyPrefab = std::move(borderJellyPrefab)}) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, int coinCount,
             std::string borderJellyPrefab, std::string playerJellyPrefab)
    : Level(AllFields{.levelNumber = levelNumber,
                      .fogColor = std::move(fogColor),
                      .speed = speed,
                      .orbEffect = std::move(orbEffect),
                      .textBorderColor = std::move(textBorderColor),
                      .textColor = std::move(textColor),
                      .coinCount = coinCount,
                      .borderJellyPrefab = std::move(borderJellyPrefab),
                      .playerJellyPrefab = std::move(playerJellyPrefab)}) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, int coinCount,
             std::string borderJellyPrefab, std::string playerJellyPrefab,
             std::string obstacleJellyPrefab)
    : Level(AllFields{.levelNumber = levelNumber,
                      .fogColor = std::move(fogColor),
                      .speed = speed,
                      .orbEffect = std::move(orbEffect),
                      .textBorderColor = std::move(textBorderColor),
                      .textColor = std::move(textColor),
                      .coinCount = coinCount,
                      .borderJellyPrefab = std::move(borderJellyPrefab),
                      .playerJellyPrefab = std::move(playerJellyPrefab),
                      .obstacleJellyPrefab = std::move(obstacleJellyPrefab)}) {}

}  // namespace jelly
