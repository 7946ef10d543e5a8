/*
 * Tests the actor-source compiler and its lint checks against the shipped sources and small added
 * texts. Compiled sets must fit the pattern pools, path primitives must expand into points and
 * states, and each bad entry must fail with a message naming its file and line. Expected messages
 * are compared whole, so any change to an error's wording or location breaks these tests.
 * shotLintError runs a single shot row through lintShot directly, without compiling any source.
 */
#include "tools/databuilder/ActorSource.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/ActorTestSources.h"

namespace tools {
namespace {

const std::string kSources = VORK_DATA_SOURCES;

// What lintShot says of shot `type` at "s.act:5" with `row` at every rank: the error, or "no error".
std::string shotLintError(const ShotRowSource& row, int type)
{
    ShotTypeSource shot;
    shot.file = "s.act";
    shot.line = 5;
    // Every rank gets the same row, so each expected failure in the cases below is reported at
    // rank 0.
    shot.ranks.fill(row);
    try {
        lintShot(shot, type);
    } catch (const SourceError& e) {
        // The message includes its location, so each case checks file, line and wording at once.
        return describe(e);
    }
    return "no error";
}

TEST(ActorSource, TheShippedSourcesCompileAndFitThePools)
{
    const ActorSet set = compileActors(shippedSources());
    EXPECT_LE(set.pointTotal(), kPatternPointLimit);
    EXPECT_LE(set.stateTotal(), kPatternStateLimit);
    // Spot checks that actor 50 keeps a source line and its compiled death kind.
    EXPECT_TRUE(set.types[50].line);
    EXPECT_EQ(set.types[50].deathKind, 4);
}

TEST(ActorSource, PathPrimitivesGiveOnePointATickAndAStatePerTenPoints)
{
    std::vector<SourceText> sources = shippedSources();
    sources.push_back(SourceText::fromString("p.act", "pattern 300\n  word 1234\n  hold 3\n  yaw 90\n"
                                                      "  line 0 0 -80 8\n  at 10 Remove\n"));
    const ActorSet extended = compileActors(sources);
    const PatternSource& p = extended.patterns[300];
    // hold 3 gives points 0..2 and line over 8 ticks adds points 3..10, 11 in all; the line steps
    // -80 / 8 = -10 in z per point and reaches -80 at point 10.
    ASSERT_EQ(p.points.size(), 11u);
    EXPECT_EQ(p.points[2][2], 0.f);
    EXPECT_FLOAT_EQ(p.points[3][2], -10.f);
    EXPECT_FLOAT_EQ(p.points[10][2], -80.f);
    // The yaw of 90 first shows at point 3, the first point after the hold.
    EXPECT_EQ(p.valuesA[2], 0.f);
    EXPECT_EQ(p.valuesA[3], 90.f);
    // Eleven points give states at points 0 and 10: the first carries the motion word, the second
    // the command placed at 10.
    ASSERT_EQ(p.states.size(), 2u);
    EXPECT_EQ(p.states[0].motionWord, 1234);
    EXPECT_EQ(p.states[1].command, patternCommandCode("Remove"));
}

TEST(ActorSource, BadEntriesNameTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"pattern 301\n  hold 15\n  at 5 Remove\n", "extra.act:3: error: commands run only at points that are multiples of 10"},
        {"pattern 301\n  hold 5\n  at 10 Remove\n", "extra.act:3: error: the command lies past the pattern's last point"},
        {"pattern 301\n  hold 20\n  at 10 BranchAge 5 302 0\n",
         "extra.act:3: error: restart target pattern 302 is not defined"},
        {"pattern 301\n  hold 20\n  at 10 SpawnChild 302\n", "extra.act:3: error: the child's pattern 302 is not defined"},
        {"pattern 301\n  hold 20\n  at 10 SpawnChild 1\n",
         "extra.act:3: error: the child's pattern 1 names no child type (it spawns actor type 0, a ship's)"},
        {"pattern 301\n  hold 20\n  at 10 Fire 41\n", "extra.act:3: error: fire programs are numbered 1..40 (0 for none)"},
        {"pattern 301\n  hold 20\n  at 10 Jump\n", "extra.act:3: error: unknown command 'Jump'"},
        {"actor 60 boss death boss\n  part 0 shape 20 hp 10 rule core\n",
         "extra.act:1: error: actor 60 is a boss: it needs the boss death and at least two parts"},
        {"actor 61 nothing death vanish\n  part 0 shape 20 hp 0 rule armoured\n",
         "extra.act:1: error: actor 61 has no hit points: it would die as it appears"},
        {"actor 30 fort death wreck\n  part 0 shape 12 hp 20 rule armoured\n  part 1 shape 13 hp 10\n",
         "extra.act:1: error: actor 30 could never be destroyed: armoured part 0 keeps its hit points; give armour none"},
        {"actor 62 x death vanish\n  part 1 shape 20 hp 1\n",
         "extra.act:2: error: parts are numbered from 0 in order; expected part 0"},
        {"actor 63 x death explode\n", "extra.act:1: error: unknown death 'explode' (vanish, wreck, burn, boss, drop, bounce)"},
        {"actor 64 x death vanish\n  part 0 shape 600 hp 1\n", "extra.act:2: error: '600' lies outside 0..599"},
        {"shot 99 speed 1,2,3 life 1\n", "extra.act:1: error: give one value or five (ranks 0..4): '1,2,3'"},
        {"part 0 shape 1 hp 1\n", "extra.act:1: error: a part belongs to an actor"},
    };
    for (const Case& c : cases) {
        // The text is streamed on failure so the failing entry can be told apart.
        EXPECT_EQ(errorWith(c.text), c.error) << c.text;
    }
    // Redefining a shipped pattern names both the new line and the shipped definition, at its full
    // path.
    EXPECT_EQ(errorWith("pattern 1\n  hold 20\n"),
              "extra.act:1: error: pattern 1 was already defined at " + kSources + "/actors/Patterns.act:15");
}

TEST(ActorSource, TheCarrierDropsItsItemOnlyAsAWreck)
{
    ActorSet set = compileActors(shippedSources());
    // Giving the carrier death kind 3 must make lintActors fail, at the actor's own source line as
    // compiled.
    set.types[24].deathKind = 3;
    try {
        lintActors(set);
        FAIL() << "no error";
    } catch (const SourceError& error) {
        EXPECT_EQ(describe(error), set.types[24].file + ":" + std::to_string(set.types[24].line) +
                                       ": error: actor 24 is the carrier: only the wreck death drops its item");
    }
}

TEST(ActorSource, ShotRowsMeetWhatTheShotCodeDoesWithTheirType)
{
    struct Case {
        int type;
        float speed;
        int life;
        const char* error;  // nullptr: sound
    };
    const Case cases[] = {
        {17, 0, 1, nullptr},
        {16, 4, 1, "s.act:5: error: shot 16 at rank 0 is a beam segment, laid anew every tick: speed 0 and life 1"},
        {17, 0, 2, "s.act:5: error: shot 17 at rank 0 is a beam segment, laid anew every tick: speed 0 and life 1"},
        {11, 0, 121, "s.act:5: error: shot 11 at rank 0 needs a speed: a shot that does not move never hits"},
        {40, 0, 0, nullptr},
        {18, 10, 40,
         "s.act:5: error: shot 18 at rank 0 is a homing missile, freed by its guidance after 40 ticks: life 41 or more"},
        {19, 10, 41, nullptr},
        {26, 24, 26, "s.act:5: error: shot 26 at rank 0 is a lobbed missile that strikes at age 26: life 27 or more"},
        {72, 12, 59, "s.act:5: error: shot 72 at rank 0 is a barrier, whose fade runs from age 50: life 60 or more"},
        {13, 8, 1, "s.act:5: error: shot 13 at rank 0 needs a life of 2 or more"},
    };
    // Passing rows sit beside failing ones, such as type 17 with speed 0 and life 1 next to life
    // 2.
    for (const Case& c : cases) {
        ShotRowSource row;
        row.speed = c.speed;
        row.life = c.life;
        EXPECT_EQ(shotLintError(row, c.type), c.error ? c.error : "no error") << c.type;
    }
}

TEST(ActorSource, ShotEffectsDrawnAtTheShotsRadiusStayShorterThanTheScreenAtTheShips)
{
    struct Case {
        int spawn, terrain, hit, radius;
        const char* error;  // nullptr: sound
    };
    const Case cases[] = {
        {0, 21, 6, 12, nullptr},
        {0, 0, 6, 13,
         "s.act:5: error: shot 8 at rank 0 makes hit effect 6 at its radius 13, a sprite reaching 65 units, over the "
         "screen's half height at the ships (62): give it an effect of a fixed size"},
        {0, 21, 0, 13,
         "s.act:5: error: shot 8 at rank 0 makes terrain effect 21 at its radius 13, a sprite reaching 65 units, over "
         "the screen's half height at the ships (62): give it an effect of a fixed size"},
        {19, 0, 0, 14,
         "s.act:5: error: shot 8 at rank 0 makes spawn effect 19 at its radius 14, a sprite reaching 67 units, over "
         "the screen's half height at the ships (62): give it an effect of a fixed size"},
        {19, 0, 0, 12, nullptr},
        {0, 16, 16, 31, nullptr},
        {0, 0, 12, 160, nullptr},
    };
    // Rows with radius 12 pass where 13 and 14 fail for the same effects, and effects 16 and 12
    // pass even at radius 31 and 160, so the reach limit depends on the effect as well as the
    // radius.
    for (const Case& c : cases) {
        ShotRowSource row;
        row.speed = 2;
        row.life = 40;
        row.radius = c.radius;
        row.spawnEffect = c.spawn;
        row.terrainEffect = c.terrain;
        row.hitEffect = c.hit;
        EXPECT_EQ(shotLintError(row, 8), c.error ? c.error : "no error") << c.hit << " " << c.radius;
    }
}

TEST(ActorSource, EveryIndexTheGameNamesIsRequired)
{
    std::vector<SourceText> sources = shippedSources();
    sources.pop_back();  // without the patterns
    try {
        compileActors(sources);
        FAIL() << "no error";
    } catch (const SourceError& error) {
        // With the pattern file gone, the error names pattern 34 and the source set as a whole
        // rather than a file and line.
        EXPECT_EQ(describe(error), "actor sources: error: pattern 34 is required by the game");
    }
}

}  // namespace
}  // namespace tools
