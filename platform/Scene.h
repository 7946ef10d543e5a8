#pragma once
// A scene: what the display shows and the event loop drives. Scenes register themselves by id on construction.

#include <array>

namespace platform {

class Scene {
public:
    explicit Scene(int sceneId);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void enter() {}
    virtual void leave() {}
    virtual void frame() {}
    virtual void resize(int, int) {}
    virtual void key(int) {}
    virtual void reservedA(int, int, int, int) {}
    virtual void reservedB(int, int) {}
    virtual void idle() { active = 0; }
    virtual int reservedC() { return 1; }

    int active = 1;
    int id;
};

inline constexpr int kSceneRegistrySize = 1024;
inline constexpr int kFreeSceneId = 0;

// The table of scenes by id. Id 0 marks a free entry, so it "matches" free entries: it cannot be added while any
// entry is free, and finding it gives no scene. A duplicate id, a full table or a missing id throws
// PlatformError(-1).
class SceneRegistry {
public:
    static void add(Scene* scene, int id);
    static Scene* find(int id);
    static void remove(int id);
    static void resetForTesting();

private:
    struct Entry {
        int id = kFreeSceneId;
        Scene* scene = nullptr;
    };
    static std::array<Entry, kSceneRegistrySize> entries;
};

}  // namespace platform
