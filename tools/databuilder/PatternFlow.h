#pragma once
// What the pattern commands do to an actor's way through its patterns, as the pattern walk reads them: the command
// codes, the patterns a command may restart with, the fire programs that fire nothing, and the checks that need no
// flight: the commands' table indices, and the endless loop a boss must fly.

#include <string>

#include "tools/databuilder/ActorSource.h"

namespace tools {

enum PatternCommandCode : int {
    kRandomPattern = 1,
    kFire = 2,
    kBranchX = 3,
    kBranchY = 4,
    kBranchZ = 5,
    kBranchAngle = 6,
    kBranchHitPoints = 7,
    kSpawnChild = 8,
    kRemove = 9,
    kSetMotion = 10,
    kEffect = 12,
    kBranchAge = 13,
    kMotionByX = 14,
    kMotionByAngle = 17,
    kMotionByAge = 19,
    kBranchPartAlive = 20,
    kHoldCourse = 21,
    kSetFocusPart = 22,
};

inline constexpr int kFirePrograms = 40;
inline constexpr int kMaxMotionWord = 9999;

// Programs that fire nothing: left standing they only keep the turrets still (20) until the next fire command.
bool firesNothing(int program);

// With two players a fire command raises programs 1..4 and 5..9 by one, which can move it into the next group.
int twoPlayerProgram(int program);

// The patterns a command may restart with, into `out`; the count. 0 or below means the actor stays on its pattern.
int restartOutcomes(const PointStateSource& s, int out[3]);

// Commands whose parameters lie outside their tables, whoever flies them. Throws SourceError at the command's line.
void checkPatternCommands(const ActorSet& set);

// From `pattern` entered at its point 0, no pattern the actor can reach may run out of points or remove it: a boss
// stays until it is destroyed. Throws SourceError naming `what`.
void checkEndlessLoop(const ActorSet& set, int pattern, const std::string& what);

}  // namespace tools
