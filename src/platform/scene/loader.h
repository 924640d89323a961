// Loading scenes and particle systems from the main bundle's resources.
//
// Scene files keep the names the program uses ("Art.scnassets/theme_1.scn", "moon.scn", ...);
// a name ending in ".dae" is read as COLLADA (nodes, meshes, materials, and node keyframe
// animation turned into animations that loop forever), any other name as the project's JSON
// scene format (docs/scene-format.md). Every file is parsed once and cached; each call returns
// an independent copy. A missing or unreadable file gives none, quietly.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/particle_system.h"
#include "platform/scene/scene.h"

namespace wk::scene {

// resourceName relative to the main bundle's resource folder.
std::shared_ptr<Scene> loadScene(std::string_view resourceName);
std::shared_ptr<Scene> loadSceneFile(const std::filesystem::path& path);

// A particle system by name ("Rain"): the file "<name>.scnp" (JSON) in the resource folder or
// in its "Art.scnassets" folder. None when absent or unreadable.
std::shared_ptr<ParticleSystem> loadParticleSystem(std::string_view name);

// The parsers behind the loaders (no cache). On failure: none, and the reason in *error.
std::shared_ptr<Scene> parseScene(std::string_view jsonText, std::string* error = nullptr);
std::shared_ptr<Scene> parseCollada(const std::filesystem::path& path,
                                    std::string* error = nullptr);
std::shared_ptr<ParticleSystem> parseParticleSystem(std::string_view jsonText,
                                                    std::string* error = nullptr);

// Forgets every cached file (tests that rewrite a file under the same path).
void clearSceneCache();

}  // namespace wk::scene
