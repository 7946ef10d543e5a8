#pragma once
// The actor data's readable form: actor types with their parts and part tables, movement patterns built from path
// primitives with commands at their points, shot types for all five ranks and effect types. The compiler expands the
// patterns into one point a tick and checks everything the loader and the pattern interpreter rely on, naming the
// source line of the entry at fault. The result fills the game's own records of "Actor.dat".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/databuilder/SourceText.h"

namespace tools {

inline constexpr int kActorTypes = 100;
inline constexpr int kActorParts = 16;
inline constexpr int kPatterns = 500;
inline constexpr int kPatternPointLimit = 59999;   // the loader stops above this many points
inline constexpr int kPatternStateLimit = 5999;    // and above this many states
inline constexpr int kShotTypes = 100;
inline constexpr int kRanks = 5;
inline constexpr int kEffectTypes = 100;
inline constexpr int kShapeSlots = 600;
inline constexpr int kPointsPerState = 10;
inline constexpr int kFireGroups = 8;           // fire programs 1..40 in groups of five

struct PartSource {
    int shape = 0;
    float offset[3] = {0, 0, 0};
    int yawOffset = 0;
    int sizePercent = 100;
    int maxHitPoints = 0;
    int breakEffect = 0;
    int motion = 0;
    int rule = 1;
    int score = 0;
    int fireGroup = 0;
};

struct ActorTypeSource {
    std::string file;
    int line = 0;  // 0: not defined
    std::string name;
    std::vector<PartSource> parts;
    float explosionSize = 1;
    float shadowRect[4] = {0, 0, 0, 0};
    float shadowUV[4] = {0, 0, 0, 0};
    int deathKind = 0;
    int deathEffect = 0;
};

struct PointStateSource {
    std::uint16_t motionWord = 0;
    std::uint16_t pitchSelector = 0;
    std::uint16_t command = 0;
    std::int16_t params[4] = {0, 0, 0, 0};
    int line = 0;  // where the command was given
};

struct PatternSource {
    std::string file;
    int line = 0;
    int anchored = 0;
    int childType = 0;
    std::vector<std::array<float, 3>> points;
    std::vector<float> valuesA, valuesB;
    std::vector<PointStateSource> states;
};

struct ShotRowSource {
    float speed = 0;
    int life = 0, radius = 0, power = 0, damage = 0, spawnEffect = 0, terrainEffect = 0, hitEffect = 0;
};

struct ShotTypeSource {
    std::string file;
    int line = 0;
    std::array<ShotRowSource, kRanks> ranks {};
};

struct EffectTypeSource {
    std::string file;
    int line = 0;
    int flash = 0, life = 0, sound = 0;
};

struct ActorSet {
    std::array<ActorTypeSource, kActorTypes> types {};
    std::array<PatternSource, kPatterns> patterns {};
    std::array<ShotTypeSource, kShotTypes> shots {};
    std::array<EffectTypeSource, kEffectTypes> effects {};

    int pointTotal() const;
    int stateTotal() const;
};

// Compiles every source file in order into one set; a type, pattern, shot or effect may be defined once.
ActorSet compileActors(const std::vector<SourceText>& sources);

// The checks on the whole set: the indices the game's code hard-wires, restart and child targets, pools.
void lintActors(const ActorSet& set);

// The rules the shot code sets each shot type's rows; throws SourceError at the shot's line.
void lintShot(const ShotTypeSource& shot, int type);

// Names of the pattern commands, death kinds, rules and part motions, as the sources write them.
int patternCommandCode(const std::string& name);
const char* patternCommandName(int code);

}  // namespace tools
