// Every recording of the built data set replayed by the demo to its end: the ship is never lost, and the world
// repeats bit for bit. A checksum of the world is taken once a second (32 frames); the list folds into one value per
// recording that must equal the one written here, which the debug and the sanitizer builds both check, and a second
// replay in the same run gives the same list again. A changed data set or world rule changes them: print the new values
// with VORK_PRINT_DEMO_CHECKSUMS=1 and write them in after looking at why they changed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Trigonom.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;

constexpr int kCourses = 8;
constexpr int kVariants = 3;
constexpr int kFramesPerSecond = 32;

// The folded checksum of each recording's replay, course-major.
constexpr std::uint64_t kExpected[kCourses * kVariants] = {
    0x9d2b5fd2dbc1c921ull, 0x5a1846746ee7bf35ull, 0xad42604d98d0f173ull,
    0xc290bdeb738ff472ull, 0x8877a1680a3d7bf5ull, 0x61d8908c8be8bfdeull,
    0x328206b57cc662e4ull, 0x175f8f44f504d537ull, 0x9efc9f7e30e76419ull,
    0x08a1a343e30e22ebull, 0x287904d928612ad2ull, 0x3dbcb003fc027678ull,
    0x43a76953547cf3acull, 0xf70ae1868ac010b2ull, 0x30607f9337547fe7ull,
    0x3244821b001c5e7eull, 0x5e6013f36e7caa29ull, 0xf8fb4b365437fedbull,
    0x17a4105d796ccc65ull, 0x8d498d18f291eddfull, 0x6288df63c003986bull,
    0xe654c9660b165e3bull, 0x0d3653429f1a6a37ull, 0x9c8bbfe2761346aeull,
};

class Fnv {
public:
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
    }
    void add(std::int32_t value) { add(&value, sizeof value); }
    void add(const engine::Vector3& v) { add(&v, sizeof v); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The world as the next tick will see it: the course, the random position, player 1's record and ship, and every
// live actor, shot and effect.
std::uint64_t worldChecksum(const stage::Stage& stage)
{
    Fnv fnv;
    fnv.add(stage.getCurrentStep());
    fnv.add(static_cast<std::int32_t>(engine::randomPosition()));
    fnv.add(&stage.playerStatuses[0], sizeof stage.playerStatuses[0]);
    const actors::Actor& ship = stage.ships[0];
    fnv.add(ship.state);
    fnv.add(ship.position);
    fnv.add(ship.worldPosition);
    fnv.add(ship.partHitPoints[0]);
    for (int i = 0; i < stage.actorHighWater; ++i) {
        const actors::Actor& actor = stage.actors[i];
        if (actor.alive == 0)
            continue;
        fnv.add(i);
        fnv.add(actor.type);
        fnv.add(actor.position);
        fnv.add(actor.partHitPoints[0]);
    }
    for (int i = 0; i < stage.shotHighWater; ++i) {
        if (stage.shots[i].alive != 0) {
            fnv.add(i);
            fnv.add(stage.shots[i].position);
        }
    }
    for (int i = 0; i < stage.effectHighWater; ++i) {
        if (stage.effects[i].alive != 0) {
            fnv.add(i);
            fnv.add(stage.effects[i].position);
        }
    }
    return fnv.value();
}

struct Replay {
    std::vector<std::uint64_t> seconds;
    int frames = 0;
    int shipsLost = 0;
};

class DemoReplay : public screenstest::ScreenFixture {
protected:
    // Recording c, v from a fixed random position as the demo's ranking kind, to the title.
    Replay replay(int c, int v)
    {
        Replay result;
        world().loadStage(c);
        console->gameState = GameState::Demo;
        console->subState = 0;
        console->demoScreen.kind = screens::kChaseDemo;
        for (std::uint32_t p = 0;; ++p) {
            engine::setRandomPosition(p);
            if (engine::randomGlobal(kVariants) == v) {
                engine::setRandomPosition(p);
                break;
            }
        }
        while (state() == GameState::Demo && result.frames < 1000) {
            const bool wasDestroyed = world().ships[0].state == static_cast<int>(actors::ShipState::Destroyed);
            step();
            ++result.frames;
            if (!wasDestroyed && world().ships[0].state == static_cast<int>(actors::ShipState::Destroyed))
                ++result.shipsLost;
            if (result.frames % kFramesPerSecond == 0)
                result.seconds.push_back(worldChecksum(world()));
        }
        return result;
    }
};

TEST_F(DemoReplay, EveryRecordingPlaysToItsEndAndRepeatsExactly)
{
    toTitle();
    step();
    std::vector<Replay> first;
    for (int c = 0; c < kCourses; ++c) {
        for (int v = 0; v < kVariants; ++v) {
            first.push_back(replay(c, v));
            const Replay& r = first.back();
            EXPECT_EQ(r.frames, 452) << "course " << c << " variant " << v;
            EXPECT_EQ(r.shipsLost, 0) << "course " << c << " variant " << v;
            EXPECT_EQ(console->autoPlay.header[2], v);
        }
    }
    const bool print = std::getenv("VORK_PRINT_DEMO_CHECKSUMS") != nullptr;
    for (int c = 0; c < kCourses; ++c) {
        for (int v = 0; v < kVariants; ++v) {
            const Replay& r = first[static_cast<std::size_t>(c * kVariants + v)];
            Fnv fold;
            for (const std::uint64_t second : r.seconds)
                fold.add(&second, sizeof second);
            if (print)
                std::printf("    0x%016llxull,  // course %d variant %d\n",
                            static_cast<unsigned long long>(fold.value()), c, v);
            else
                EXPECT_EQ(fold.value(), kExpected[c * kVariants + v]) << "course " << c << " variant " << v;
        }
    }
    // The recording replayed first, once more after all the others.
    EXPECT_EQ(replay(0, 0).seconds, first[0].seconds);
}

}  // namespace
