#pragma once
// "Actor.dat": the compiled actor set laid out as the power-on loader reads it, every record written by the game's
// own record writers: 100 actor types, the point and state counts, the points with their two values, the states, 500
// patterns, 100 part tables, 500 shot rows and 100 effect types.

#include <string>

#include "tools/databuilder/ActorSource.h"

namespace tools {

std::string writeActorFile(const ActorSet& set);

// Reads the file back with the game's record readers and checks each record as the loader does; returns the
// point and state counts. Throws on a fault.
struct ActorFileCounts {
    int points = 0;
    int states = 0;
};
ActorFileCounts readActorFile(const std::string& bytes);

// The readable form of "Actor.dat": effects, shots, actors with parts and patterns point by point, in the source
// language, so that it compiles back to the same file.
std::string dumpActorFile(const std::string& bytes);

}  // namespace tools
