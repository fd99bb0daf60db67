// The renderer's shaders, GLSL ES 3.00 (so they run unchanged in WebGL2).
#pragma once

#include <string>

namespace engine::shaders {

// Attribute locations shared by the passes and their shaders.
enum Attribute : unsigned {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kInstance0 = 3,   // the cube's model matrix takes 3..6, its tint 7
  kInstanceTint = 7,
  kColor = 8,
  kSpin = 8,        // particles have no colour attribute of their own at 8
  kParams = 9,
  kOutlineColor = 10,
};

std::string cubeVertex();
std::string cubeFragment();
std::string mergedCubesVertex();
std::string figureVertex();
std::string meshVertex();
std::string roadFragment();
std::string particleVertex();
std::string particleFragment();
std::string quadVertex();
std::string quadFragment();
std::string stretchVertex();
std::string stretchFragment();
std::string skyVertex();
std::string skyFragment();

}  // namespace engine::shaders
