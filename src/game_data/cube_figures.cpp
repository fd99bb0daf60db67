/*
 * Figures are assembled here from copies of one cube template: cubeWidth gives the grid step,
 * setTemplateMaterial changes the template itself, and placeCube copies it, so the material has to
 * be set before the first copy is placed.
 */
#include "game_data/cube_figures.h"

#include "platform/render.h"

namespace jelly::cube_figures {

float cubeWidth(engine::GameObject cubeTemplate) {
  // A null template gives 0, which puts all cells of a grid at one spot.
  return cubeTemplate ? cubeTemplate.transform().localScale().x : 0.0f;
}

void setTemplateMaterial(engine::GameObject cubeTemplate, const std::string& materialPath) {
  const engine::Transform body = cubeTemplate.transform().GetChild(0);
  if (!body) return;
  if (auto* renderer = body.gameObject().GetComponent<engine::MeshRenderer>())
    renderer->sharedMaterial = engine::Resources::LoadMaterial(materialPath);
}

engine::GameObject placeCube(engine::GameObject cubeTemplate, engine::Transform holder, engine::Vec3 offset) {
  const engine::Quat rotation = holder.rotation();
  return engine::Instantiate(cubeTemplate, holder.position() + rotation * offset, rotation, holder);
}

}  // namespace jelly::cube_figures
