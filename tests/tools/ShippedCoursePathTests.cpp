// Every shipped course's path pinned: a digest of the whole path ring, points and yaws as float bit patterns with
// every step's attributes, after the set-up and after 3000 ticks, laid with the shipped tables. The synthetic course
// of the stage tests pins the arithmetic against an independent computation; these pin the shipped courses to what
// that arithmetic gave when they were recorded. A course source or a table that changes on purpose moves its digests:
// the failure prints the new ones.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Trigonom.h"
#include "tests/engine/PtxTestImages.h"
#include "tests/tools/BuiltCourse.h"

namespace tools {
namespace {

constexpr int kTicks = 3000;

struct Pin {
    std::uint64_t afterSetUp;
    std::uint64_t afterTicks;
};

// Course 1..8.
constexpr Pin kPins[8] = {
    {0x55A9482D5AEDC71Cull, 0xBABDEF2ADB8F225Full},
    {0xDE25AEE36BB61809ull, 0x36EAAEC3DC6AC200ull},
    {0xB59C4EF1C5F212D4ull, 0x47A1B666936814A3ull},
    {0xC24B1AB3FBB4CEE7ull, 0x9E0D62204AC99188ull},
    {0x4D47D4DCAE8DF2A4ull, 0xCE4E8BF810017790ull},
    {0x27CF0817F6EBFB22ull, 0x9C689A02F5E19A0Eull},
    {0x1D1AE9D81EDDA970ull, 0x86CF0B624EF5FF8Bull},
    {0x41205A18F46F0007ull, 0xF58EC9B3BF83C0D6ull},
};

// The tests' FNV-1a digest over the ring's words, each low byte first.
class Digest {
public:
    void add(std::uint32_t word)
    {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                       static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
        value_ = ptxtest::digest(bytes, value_);
    }
    void add(float f) { add(std::bit_cast<std::uint32_t>(f)); }
    void add(std::int32_t i) { add(static_cast<std::uint32_t>(i)); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = ptxtest::digest({});
};

std::uint64_t ringDigest(const stage::Stage& s)
{
    Digest d;
    for (int i = 0; i < stage::kPathRingSteps; ++i) {
        d.add(s.path[i].x);
        d.add(s.path[i].y);
        d.add(s.path[i].z);
        d.add(s.pathYaw[i]);
        for (const std::int32_t attribute : {s.pathSpeed[i], s.pathHeight[i], s.pathObject[i], s.pathCloud[i],
                                             s.pathFog[i], s.pathEvent[i], s.pathCamera[i]})
            d.add(attribute);
    }
    d.add(s.currentStep);
    return d.value();
}

std::string hex(std::uint64_t v)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llXull", static_cast<unsigned long long>(v));
    return text;
}

class ShippedCoursePath : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string previous = host::dataFolder();
        host::setDataFolder(VORK_DATA_DIR);
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
        host::setDataFolder(previous);
    }
    void TearDown() override { engine::Trigonom::tables().reset(); }
};

TEST_F(ShippedCoursePath, EveryRingIsTheRecordedOneAfterTheSetUpAndAfter3000Ticks)
{
    std::string recorded;
    for (int k = 1; k <= 8; ++k) {
        const std::unique_ptr<stage::Stage> stage = stageWithBuiltCourse(k);
        stage->initCourse(0);
        const std::uint64_t setUp = ringDigest(*stage);
        for (int t = 0; t < kTicks; ++t)
            stage->updateCourse();
        const std::uint64_t ticked = ringDigest(*stage);
        EXPECT_EQ(hex(setUp), hex(kPins[k - 1].afterSetUp)) << "course " << k << " after the set-up";
        EXPECT_EQ(hex(ticked), hex(kPins[k - 1].afterTicks)) << "course " << k << " after " << kTicks << " ticks";
        recorded += "    {" + hex(setUp) + ", " + hex(ticked) + "},\n";
    }
    if (HasFailure())
        std::printf("The digests of this build, course 1 to 8:\n%s", recorded.c_str());
}

}  // namespace
}  // namespace tools
