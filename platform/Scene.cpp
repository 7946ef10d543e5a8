/*
 * Scenes enter a fixed static table by id in their constructor and leave it in their destructor.
 * Each lookup scans the table from the start.
 */
#include "platform/Scene.h"

#include "platform/PlatformError.h"

namespace platform {

std::array<SceneRegistry::Entry, kSceneRegistrySize> SceneRegistry::entries{};

namespace {
constexpr std::uint32_t kRegistryErrorCode = 0xFFFFFFFF;  // -1
}

Scene::Scene(int sceneId) : id(sceneId)
{
    // When add throws, the Scene constructor fails and its destructor never runs, so no remove
    // follows for the rejected id.
    SceneRegistry::add(this, sceneId);
}

Scene::~Scene()
{
    SceneRegistry::remove(id);
}

void SceneRegistry::add(Scene* scene, int id)
{
    // The duplicate scan covers the whole table before any free entry is taken, so an earlier free
    // entry cannot hide the same id further on.
    for (const Entry& entry : entries)
        if (entry.id == id)
            throw PlatformError(kRegistryErrorCode, nullptr, 0);
    for (Entry& entry : entries) {
        if (entry.id == kFreeSceneId) {
            entry = Entry{id, scene};
            return;
        }
    }
    throw PlatformError(kRegistryErrorCode, nullptr, 0);
}

Scene* SceneRegistry::find(int id)
{
    for (const Entry& entry : entries)
        if (entry.id == id)
            return entry.scene;
    throw PlatformError(kRegistryErrorCode, nullptr, 0);
}

void SceneRegistry::remove(int id)
{
    for (Entry& entry : entries) {
        if (entry.id == id) {
            entry = Entry{};
            return;
        }
    }
}

void SceneRegistry::resetForTesting()
{
    entries.fill(Entry{});
}

}  // namespace platform
