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
    0x21de3cf3d3519748ull, 0xf1c7a9b25e89eeb1ull, 0x7b4faf762f5fb114ull,
    0xb30b2abd51498aadull, 0x6a47dfc509ecf26full, 0xed1d389b4181ff17ull,
    0x88425710cabb497bull, 0x63ef3345db1ed1beull, 0x6f2e98a05ea2b1e2ull,
    0x47ef7289af052e2aull, 0x4a6400bec396faa0ull, 0x1c0bbc880af257c1ull,
    0xdf6af65167bf8190ull, 0x27ad22682198e912ull, 0x25a1c2ce0987caa5ull,
    0xed52ad5a67dfeb6cull, 0x2e54f98ba7a0199eull, 0x9ebf668096b744c0ull,
    0x44344861218ef155ull, 0x924aa24d9e38b379ull, 0x99e3aa73fdfb4dcdull,
    0xe91ede89c71c6697ull, 0x73baec8d13b2a419ull, 0x48bcfe27530eae59ull,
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
