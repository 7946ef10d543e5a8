// What the actors submit to the render lists: a model per visible part with its blink, fade and placing, and a
// shadow with its corners.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "tests/actors/ActorWorld.h"
#include "tests/actors/RenderListChecks.h"

namespace {

using actortest::ActorWorld;

constexpr int kJet = 20;    // one part, shape 30
constexpr int kTank = 21;   // three parts, shapes 40, 41, 42
constexpr int kEight = 22;  // eight parts

// Every test draws through this fixture: three types sharing one shadow rectangle and one shadow
// texture rectangle, and pattern 1 holding still for 50 points, which place() spawns on.
class ActorDrawing : public ActorWorld {
protected:
    void SetUp() override
    {
        ActorWorld::SetUp();
        defineStill(1, 50);
        // 400 hit points per part make a quarter 100, the edge the blink cases test at 99 and 100.
        defineType(kJet, 1, 10.0f, 400);
        stage->actorTypes[kJet].partShape[0] = 30;
        defineType(kTank, 3, 10.0f, 400);
        for (int p = 0; p < 3; ++p)
            stage->actorTypes[kTank].partShape[p] = 40 + p;
        defineType(kEight, 8, 10.0f, 400);
        for (int type : {kJet, kTank, kEight}) {
            const float rect[4] = {-8.0f, -10.0f, 8.0f, 12.0f};
            const float uv[4] = {0.25f, 0.5f, 0.375f, 0.625f};
            std::memcpy(stage->actorTypes[type].shadowRect, rect, sizeof rect);
            std::memcpy(stage->actorTypes[type].shadowUV, uv, sizeof uv);
        }
    }

    // An actor of `type` placed at (5, 7, 100) in the course and (50, 70, 1000) in the world, each part p's base
    // at (p, 0, 0) from there.
    actors::Actor& place(int type, int age = 40)
    {
        const int slot = spawn(type, 1, {5.0f, 7.0f, 100.0f});
        actors::Actor& a = stage->actors[slot];
        // Age drives the fade and the blink; the default 40 is past both fade-ins, so models and
        // shadow are opaque.
        a.age = age;
        a.position = {5.0f, 7.0f, 100.0f};
        a.worldPosition = {50.0f, 70.0f, 1000.0f};
        // Every part slot gets distinct angles (100 + p, 200 + p, 300 + p), so an entry's angles
        // tell which part they came from.
        for (int p = 0; p < actors::kPartCount; ++p) {
            a.partBase[p] = {50.0f + static_cast<float>(p), 70.0f, 1000.0f};
            a.partYaw[p] = 100 + p;
            a.partPitch[p] = 200 + p;
            a.partRoll[p] = 300 + p;
        }
        // Whole-actor pitch and roll, unlike every part angle, show whether an entry took the
        // actor's angles or the part's.
        a.pitch = 11;
        a.roll = 22;
        return a;
    }

    void draw()
    {
        // drawActors appends to the lists, so without this a second draw in one test would add to
        // the first one's counts.
        stage->clearRenderLists();
        stage->drawActors();
        EXPECT_TRUE(actortest::everyRecordIsSound(*stage));
    }

    const stage::ObjectDrawEntry& entry(int n) const { return stage->drawEntries[n]; }
    // Colour mode 1 marks a red blink in an entry; a plain model has 0.
    bool red(int n) const { return entry(n).colorMode == 1; }
};

TEST_F(ActorDrawing, AOnePartActorPitchesOrRollsAsAWholeAndIsOpaqueAtOnce)
{
    // Mode 1 places the model by the actor's pitch (placing type 2, angle 0 = 11), mode 0 by its
    // roll (placing type 1, angle 2 = 22); yaw is part 0's own 100 in both.
    for (const int pitchMode : {1, 0}) {
        // SetUp rebuilds the stage in place, so each mode starts from an empty pool.
        SetUp();
        actors::Actor& a = place(kJet, 0);
        a.pitchMode = pitchMode;
        draw();
        ASSERT_EQ(stage->drawEntryCount, 1);
        const stage::ObjectDrawEntry& e = entry(0);
        EXPECT_EQ(e.object, &stage->objects[30]);
        EXPECT_EQ(e.colorMode, 0);
        // At age 0 and already opaque: the one-part actor skips the model fade-in, though its
        // shadow below still starts at 0.
        EXPECT_EQ(e.alpha, 1.0f);
        EXPECT_EQ(e.scaled, 0);
        EXPECT_EQ(e.position.x, 50.0f);
        EXPECT_EQ(e.position.z, 1000.0f);
        EXPECT_EQ(e.angles[1], 100);
        EXPECT_EQ(e.placingType, pitchMode == 1 ? 2 : 1);
        EXPECT_EQ(e.angles[0], pitchMode == 1 ? 11 : 0);
        EXPECT_EQ(e.angles[2], pitchMode == 1 ? 0 : 22);
        ASSERT_EQ(stage->shadowCount, 1);
        EXPECT_EQ(stage->shadows[0].alpha, 0.0f);
    }
}

TEST_F(ActorDrawing, MultiPartActorsFadeInOverThirtyTicksAndEveryShadowOverFifteen)
{
    struct Case {
        int age;
        float alpha;
        float shadow;
    };
    // Models fade as age / 30 and shadows as age / 15, each capped at 1: age 6 gives 0.2 and 0.4,
    // age 15 gives 0.5 and a full shadow.
    for (const Case c : {Case{0, 0.0f, 0.0f}, Case{6, 0.2f, 0.4f}, Case{15, 0.5f, 1.0f}, Case{29, 29.0f / 30.0f, 1.0f},
                         Case{30, 1.0f, 1.0f}, Case{500, 1.0f, 1.0f}}) {
        SetUp();
        place(kTank, c.age);
        draw();
        ASSERT_EQ(stage->drawEntryCount, 3);
        for (int n = 0; n < 3; ++n)
            EXPECT_FLOAT_EQ(entry(n).alpha, c.alpha) << c.age;
        ASSERT_EQ(stage->shadowCount, 1);
        EXPECT_FLOAT_EQ(stage->shadows[0].alpha, c.shadow) << c.age;
    }
}

TEST_F(ActorDrawing, PartsBlinkRedWhileHitAndSlowlyBelowAQuarterOfTheirHitPoints)
{
    struct Case {
        int hitPoints;
        int damage;
        std::initializer_list<int> redAges;
        std::initializer_list<int> shadedAges;
    };
    // Damage -1 is the untouched value; any other, even 0, marks a hit that shows red at every age
    // tried. Without a hit, 99 of 400 is red for ages 0 to 14 of each 30 and plain for 15 to 29,
    // while exactly 100 never turns red.
    const Case cases[] = {
        {99, -1, {0, 14, 30, 44, 60}, {15, 29, 45, 59}},
        {100, -1, {}, {0, 14, 15, 30}},
        {400, 0, {0, 15, 29, 31}, {}},
        {400, 7, {15}, {}},
    };
    for (const Case& c : cases) {
        for (const bool isRed : {true, false}) {
            for (const int age : isRed ? c.redAges : c.shadedAges) {
                SetUp();
                actors::Actor& a = place(kJet, age);
                a.partHitPoints[0] = c.hitPoints;
                a.partDamage[0] = c.damage;
                draw();
                ASSERT_EQ(stage->drawEntryCount, 1);
                EXPECT_EQ(red(0), isRed) << c.hitPoints << " hp, damage " << c.damage << ", age " << age;
            }
        }
    }
}

TEST_F(ActorDrawing, PartZeroBlinksByTheActorsTotalsAndTheOthersByTheirOwn)
{
    // Part 0 goes by the actor's totals, the others by their own points: 299 of 1200 is under a
    // quarter (300), so part 0 is red at age 0, as is part 1 at 99 of 400, while part 2 at exactly
    // 100 is not.
    actors::Actor& a = place(kTank, 0);
    a.hitPoints = 299;
    a.maxHitPoints = 1200;
    a.partHitPoints[0] = 400;
    a.partHitPoints[1] = 99;
    a.partHitPoints[2] = 100;
    draw();
    ASSERT_EQ(stage->drawEntryCount, 3);
    EXPECT_TRUE(red(0));
    EXPECT_TRUE(red(1));
    EXPECT_FALSE(red(2));

    // One more point lifts the totals to a quarter and part 0 stops blinking though its own 400
    // never changed; damage 0 on part 2 is a hit.
    a.hitPoints = 300;
    a.partDamage[2] = 0;
    draw();
    EXPECT_FALSE(red(0));
    EXPECT_TRUE(red(1));
    EXPECT_TRUE(red(2));
}

TEST_F(ActorDrawing, DestroyedPartsVanishUnlessArmouredAndPartZeroAlwaysShows)
{
    actors::ActorPartTable& table = stage->partTables[kEight];
    // Parts 1, 2 and 5 (rules 1 and 2) vanish at 0 or fewer points; parts 3 and 6 (rule 0) are
    // drawn destroyed, and part 0 despite rule 1.
    const int rules[8] = {1, 1, 2, 0, 1, 2, 0, 1};
    for (int p = 0; p < 8; ++p)
        table.partRule[p] = rules[p];
    actors::Actor& a = place(kEight);
    for (const int p : {0, 1, 2, 3})
        a.partHitPoints[p] = 0;
    a.partHitPoints[5] = -30;
    a.partHitPoints[6] = -1;
    draw();
    // Drawn: part 0 (destroyed), 3 and 6 (armoured, destroyed), 4 and 7 (whole).
    ASSERT_EQ(stage->drawEntryCount, 5);
    const int shown[5] = {0, 3, 4, 6, 7};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(entry(n).object, &stage->objects[1]) << n;
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(entry(n).position.x, 50.0f + static_cast<float>(shown[n])) << n;
}

TEST_F(ActorDrawing, EachPartIsPlacedByItsMotion)
{
    struct Case {
        int motion;
        int placing;
        int angleX;
        int angleZ;
    };
    // Motions 2 and 4 give placing 2 with the part's pitch (201), motions 3 and 5 to 9 placing 1
    // with its roll (301), and 0, 1, 10, 12 and -1 placing 0 with neither; yaw is always the
    // part's 101.
    const Case cases[] = {{0, 0, 0, 0},     {1, 0, 0, 0},     {2, 2, 201, 0},  {3, 1, 0, 301},  {4, 2, 201, 0},
                          {5, 1, 0, 301},   {6, 1, 0, 301},   {7, 1, 0, 301},  {8, 1, 0, 301},  {9, 1, 0, 301},
                          {10, 0, 0, 0},    {12, 0, 0, 0},    {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        stage->partTables[kTank].partMotion[1] = c.motion;
        place(kTank);
        draw();
        ASSERT_EQ(stage->drawEntryCount, 3);
        const stage::ObjectDrawEntry& e = entry(1);
        EXPECT_EQ(e.object, &stage->objects[41]);
        EXPECT_EQ(e.placingType, c.placing) << c.motion;
        EXPECT_EQ(e.angles[0], c.angleX) << c.motion;
        EXPECT_EQ(e.angles[1], 101) << c.motion;
        EXPECT_EQ(e.angles[2], c.angleZ) << c.motion;
        EXPECT_EQ(e.position.x, 51.0f);
    }
}

TEST_F(ActorDrawing, TheShadowIsTheTurnedRectangleUnderTheCoursePoint)
{
    actors::Actor& a = place(kTank);
    a.yaw = 900;
    draw();
    ASSERT_EQ(stage->shadowCount, 1);
    const stage::Shadow& s = stage->shadows[0];
    // The shadow sits at the course position (5, 7, 100), not at the world position (50, 70,
    // 1000).
    EXPECT_EQ(s.position.x, 5.0f);
    EXPECT_EQ(s.position.y, 7.0f);
    EXPECT_EQ(s.position.z, 100.0f);
    // A quarter turn takes (a, 0, b) to (b, 0, -a).
    const float corners[4][2] = {{-5.0f, 108.0f}, {-5.0f, 92.0f}, {17.0f, 92.0f}, {17.0f, 108.0f}};
    // Texture corners run (u0, v0), (u1, v0), (u1, v1), (u0, v1) over the rectangle set in SetUp.
    const float uv[4][2] = {{0.25f, 0.5f}, {0.375f, 0.5f}, {0.375f, 0.625f}, {0.25f, 0.625f}};
    // Corner 0 is the rectangle's (-8, -10) turned to (-10, 8) and added to (5, 100), giving (-5,
    // 108); every corner keeps y 0 though the actor is at y 7.
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(s.corners[c].x, corners[c][0], 1e-4f) << c;
        EXPECT_EQ(s.corners[c].y, 0.0f) << c;
        EXPECT_NEAR(s.corners[c].z, corners[c][1], 1e-4f) << c;
        EXPECT_EQ(s.uv[c].x, uv[c][0]) << c;
        EXPECT_EQ(s.uv[c].y, uv[c][1]) << c;
    }

    // Unturned, the corners are the rectangle added to (5, 100): (-8, -10) gives (-3, 90) and (8,
    // 12) gives (13, 112).
    a.yaw = 0;
    draw();
    EXPECT_EQ(stage->shadows[0].corners[0].x, -3.0f);
    EXPECT_EQ(stage->shadows[0].corners[0].z, 90.0f);
    EXPECT_EQ(stage->shadows[0].corners[2].x, 13.0f);
    EXPECT_EQ(stage->shadows[0].corners[2].z, 112.0f);

    stage->shadowsOn = 0;
    draw();
    EXPECT_EQ(stage->shadowCount, 0);
    EXPECT_EQ(stage->drawEntryCount, 3);
}

TEST_F(ActorDrawing, DyingActorsAreDrawnUntilFreedAndDrawingChangesNoActor)
{
    // actorFirstFree is read before place() to learn the slot it fills.
    const int dying = stage->actorFirstFree;
    actors::Actor& a = place(kTank);
    a.hitPoints = 0;
    // At state 5 and no hit points the actor is still drawn and still casts a shadow.
    a.state = 5;
    const int gone = stage->actorFirstFree;
    place(kJet);
    place(kJet);
    stage->freeActor(gone);
    // A byte copy of the whole pool catches any field drawActors might write, not only those
    // asserted.
    std::vector<unsigned char> before(sizeof stage->actors);
    std::memcpy(before.data(), stage->actors, before.size());
    draw();
    EXPECT_EQ(std::memcmp(before.data(), stage->actors, before.size()), 0);
    // Three tank models plus the jet still live; the freed jet adds nothing, and slot order puts
    // the dying tank's shape 40 first.
    EXPECT_EQ(stage->drawEntryCount, 4);
    EXPECT_EQ(stage->shadowCount, 2);
    EXPECT_EQ(stage->drawEntries[0].object, &stage->objects[40]);
    stage->freeActor(dying);
    draw();
    EXPECT_EQ(stage->drawEntryCount, 1);
    EXPECT_EQ(stage->shadowCount, 1);
}

TEST_F(ActorDrawing, AFullListDropsItsRecordsAndTheOtherListStillTakesThem)
{
    place(kTank);
    stage->clearRenderLists();
    // One place left: the tank's first part takes it and the other two are dropped, while the
    // shadow still goes to its own list.
    stage->drawEntryCount = stage::kRenderListCapacity - 1;
    stage->drawActors();
    EXPECT_EQ(stage->drawEntryCount, stage::kRenderListCapacity);
    EXPECT_EQ(stage->drawEntries[stage::kRenderListCapacity - 1].object, &stage->objects[40]);
    EXPECT_EQ(stage->shadowCount, 1);

    stage->clearRenderLists();
    stage->shadowCount = stage::kRenderListCapacity;
    stage->drawActors();
    EXPECT_EQ(stage->drawEntryCount, 3);
    EXPECT_EQ(stage->shadowCount, stage::kRenderListCapacity);
}

TEST_F(ActorDrawing, DataOutsideTheTablesDrawsNothingOfItsOwn)
{
    // A part whose shape is outside the objects is left out; the others and the shadow stay.
    stage->actorTypes[kTank].partShape[1] = engine::kShapeCount;
    // kShapeCount and -1 both fall outside the objects, leaving only part 0's entry.
    stage->actorTypes[kTank].partShape[2] = -1;
    place(kTank);
    draw();
    EXPECT_EQ(stage->drawEntryCount, 1);
    EXPECT_EQ(stage->shadowCount, 1);

    // A part count beyond the part arrays draws the sixteen parts there are.
    SetUp();
    stage->actorTypes[kEight].partCount = 40;
    place(kEight);
    draw();
    EXPECT_EQ(stage->drawEntryCount, actors::kPartCount);

    // A shadow rectangle that is not a number casts no shadow.
    SetUp();
    // One NaN corner drops the shadow; the three models still go out.
    stage->actorTypes[kTank].shadowRect[2] = std::nanf("");
    place(kTank);
    draw();
    EXPECT_EQ(stage->drawEntryCount, 3);
    EXPECT_EQ(stage->shadowCount, 0);

    // An actor whose type is outside the tables is not drawn at all.
    for (const int type : {-1, actors::kActorTypeCount, 1 << 30}) {
        SetUp();
        // The type is changed after spawning, so the actor is live and placed but names no table.
        place(kTank).type = type;
        draw();
        EXPECT_EQ(stage->drawEntryCount, 0) << type;
        EXPECT_EQ(stage->shadowCount, 0) << type;
    }
}

}  // namespace
