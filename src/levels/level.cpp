/*
 * Builds level records through a chain of delegating constructors. Each shorter form fills in
 * empty or zero values and forwards to a longer one, until the ten-argument form initialises the
 * members. Strings arrive by value and are moved at every link, so a long chain adds no string
 * copies. The border colour stands outside the chain: one form takes it, and after the others it
 * is unset.
 */
#include "levels/level.h"

#include <utility>

namespace jelly {

BorderColor::BorderColor(std::string mainColor, std::string specularColor,
                         std::string reflectionColor)
    : mainColor(std::move(mainColor)),
      specularColor(std::move(specularColor)),
      reflectionColor(std::move(reflectionColor)) {}

// The shorter forms pass empty values on to the longest, which sets every field.
Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect)
    : Level(levelNumber, std::move(fogColor), speed, std::move(orbEffect), {}, {}) {}

// Forwards to the form without a coin target, so such a level has a coin count of 0 and empty
// material names.
Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, jelly::BorderColor borderColor)
    : Level(levelNumber, std::move(fogColor), speed, std::move(orbEffect), std::move(textBorderColor),
            std::move(textColor)) {
  // A delegating constructor cannot initialise members itself, so the colour is assigned once the
  // chain has finished. The parameter hides the member, hence the explicit this.
  this->borderColor = std::move(borderColor);
}

// The 0 picks the overload with an int coin count; an int does not convert to a BorderColor, the
// other type accepted in seventh place.
Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor)
    : Level(levelNumber, std::move(fogColor), speed, std::move(orbEffect), std::move(textBorderColor),
            std::move(textColor), 0) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, int coinCount)
    : Level(levelNumber, std::move(fogColor), speed, std::move(orbEffect), std::move(textBorderColor),
            std::move(textColor), coinCount, {}) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, int coinCount,
             std::string borderJellyPrefab)
    : Level(levelNumber, std::move(fogColor), speed, std::move(orbEffect), std::move(textBorderColor),
            std::move(textColor), coinCount, std::move(borderJellyPrefab), {}) {}

Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, int coinCount,
             std::string borderJellyPrefab, std::string playerJellyPrefab)
    : Level(levelNumber, std::move(fogColor), speed, std::move(orbEffect), std::move(textBorderColor),
            std::move(textColor), coinCount, std::move(borderJellyPrefab), std::move(playerJellyPrefab),
            {}) {}

// The initialisers follow the declaration order of the members, which is the order C++ runs them
// in. borderColor is not listed and so starts as an empty optional.
Level::Level(int levelNumber, std::string fogColor, float speed, std::string orbEffect,
             std::string textBorderColor, std::string textColor, int coinCount,
             std::string borderJellyPrefab, std::string playerJellyPrefab,
             std::string obstacleJellyPrefab)
    : fogColor(std::move(fogColor)),
      speed(speed),
      orbEffect(std::move(orbEffect)),
      levelNumber(levelNumber),
      coinCount(coinCount),
      textBorderColor(std::move(textBorderColor)),
      textColor(std::move(textColor)),
      borderJellyPrefab(std::move(borderJellyPrefab)),
      playerJellyPrefab(std::move(playerJellyPrefab)),
      obstacleJellyPrefab(std::move(obstacleJellyPrefab)) {}

}  // namespace jelly
