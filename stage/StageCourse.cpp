/*
 * Moves a course record between its run-length coded file, an 80976-byte image in little-endian
 * byte order, and the struct. Loading decodes the tokens into a local image and checks the three
 * list counts stored at fixed offsets. It then unpacks every field in declaration order, and
 * finally compacts the placements and spawns by dropping entries with out-of-range indices or
 * negative steps. Saving runs the same path backwards: writeImage fills an image that the encoder
 * reads back as 16-bit words. readImage and writeImage must list the fields in the same order,
 * because the image carries no tags.
 */
#include "stage/StageCourse.h"

#include <algorithm>

#include "host/DataPath.h"
#include "stage/LittleEndian.h"
#include "stage/RunLengthCodec.h"

namespace stage {

const platform::ErrorContext StageCourse::errors("struct StageCourse");

namespace {

// Each count follows its list. The 164-byte head is followed by 400 commands of 12 bytes, so the
// command count sits at 4964. After it come 2000 placements of 24 bytes (count at 52968), then
// 1000 spawns of 28 bytes (count at 80972), and that last count ends the image at 80976.
constexpr std::size_t kCommandCountOffset = 4964;
constexpr std::size_t kPlacementCountOffset = 52968;
constexpr std::size_t kSpawnCountOffset = 80972;

std::int32_t int32At(const std::uint8_t (&image)[kCourseImageBytes], std::size_t offset)
{
    // Reads only the four bytes at the offset, with the same reader and byte order as the full
    // pass in readImage.
    ByteReader in(image + offset, 4);
    return in.int32();
}

engine::Color readColor(ByteReader& in)
{
    engine::Color c;
    c.r = in.float32();
    c.g = in.float32();
    c.b = in.float32();
    c.a = in.float32();
    return c;
}

engine::Vector3 readVector(ByteReader& in)
{
    engine::Vector3 v;
    v.x = in.float32();
    v.y = in.float32();
    v.z = in.float32();
    return v;
}

void writeColor(ByteWriter& out, const engine::Color& c)
{
    out.float32(c.r);
    out.float32(c.g);
    out.float32(c.b);
    out.float32(c.a);
}

void writeVector(ByteWriter& out, const engine::Vector3& v)
{
    out.float32(v.x);
    out.float32(v.y);
    out.float32(v.z);
}

// An object index must fall in 0..599 and the step must not be negative; loadFrom drops any
// placement that fails this.
bool isSoundPlacement(const SceneryPlacement& p)
{
    return p.objectIndex >= 0 && p.objectIndex < kObjectCount && p.step >= 0;
}

bool isSoundSpawn(const ActorSpawn& s)
{
    return s.actorType >= 0 && s.actorType < kActorTypeCount && s.pattern >= 0 && s.pattern < kPatternCount &&
           s.step >= 0;
}

}  // namespace

bool StageCourse::readImage(const std::uint8_t (&image)[kCourseImageBytes])
{
    // The counts are read ahead of the field-by-field pass, so an image whose lists would overflow
    // their arrays is refused before any field of the record changes.
    const std::int32_t commandTotal = int32At(image, kCommandCountOffset);
    const std::int32_t placementTotal = int32At(image, kPlacementCountOffset);
    const std::int32_t spawnTotal = int32At(image, kSpawnCountOffset);
    // A course needs at least the record that ends its command list.
    if (commandTotal < 1 || commandTotal > kCourseCommandCapacity || placementTotal < 0 ||
        placementTotal > kPlacementCapacity ||
        spawnTotal < 0 || spawnTotal > kSpawnCapacity)
        return false;

    ByteReader in(image, kCourseImageBytes);
    // Unused words are still read and kept, so writeImage writes them back instead of zeroes.
    unused0 = in.int32();
    skyTopColor = readColor(in);
    skyHorizonColor = readColor(in);
    skyMiddleColor = readColor(in);
    unused52 = in.int32();
    fogColor = readColor(in);
    fogStart = in.float32();
    fogEnd = in.float32();
    unused80 = in.int32();
    light.color = readColor(in);
    light.direction = readVector(in);
    unused112 = in.int32();
    planarScale = in.float32();
    bossTimeLimit = in.int32();
    unused124 = in.int32();
    cloudWidth = in.float32();
    cloudHeight = in.float32();
    unused136 = in.int32();
    cloudBase = in.float32();
    horizonBand = in.int32();
    unused148 = in.int32();
    leadStep = in.int32();
    sideViewYaw = in.int32();
    leadHeight = in.float32();
    // Every slot of each list is read, not only the counted ones, because the record has a fixed
    // size and each count comes after its list.
    for (CourseCommand& c : commands) {
        c.step = in.int32();
        c.code = in.int32();
        c.height = in.float32();
    }
    commandCount = in.int32();
    for (SceneryPlacement& p : placements) {
        p.objectIndex = in.int32();
        p.step = in.int32();
        p.position = readVector(in);
        p.yaw = in.int32();
    }
    placementCount = in.int32();
    for (ActorSpawn& s : spawns) {
        s.actorType = in.int32();
        s.step = in.int32();
        s.position = readVector(in);
        s.yaw = in.int32();
        s.pattern = in.int32();
    }
    spawnCount = in.int32();
    // The reader must not have failed and must stop exactly at the image's end, which also catches
    // a field sequence that disagrees with the record's size.
    return !in.failed() && in.position() == kCourseImageBytes;
}

void StageCourse::writeImage(std::uint8_t (&image)[kCourseImageBytes]) const
{
    ByteWriter out(image, kCourseImageBytes);
    out.int32(unused0);
    writeColor(out, skyTopColor);
    writeColor(out, skyHorizonColor);
    writeColor(out, skyMiddleColor);
    out.int32(unused52);
    writeColor(out, fogColor);
    out.float32(fogStart);
    out.float32(fogEnd);
    out.int32(unused80);
    writeColor(out, light.color);
    writeVector(out, light.direction);
    out.int32(unused112);
    out.float32(planarScale);
    out.int32(bossTimeLimit);
    out.int32(unused124);
    out.float32(cloudWidth);
    out.float32(cloudHeight);
    out.int32(unused136);
    out.float32(cloudBase);
    out.int32(horizonBand);
    out.int32(unused148);
    out.int32(leadStep);
    out.int32(sideViewYaw);
    out.float32(leadHeight);
    for (const CourseCommand& c : commands) {
        out.int32(c.step);
        out.int32(c.code);
        out.float32(c.height);
    }
    out.int32(commandCount);
    for (const SceneryPlacement& p : placements) {
        out.int32(p.objectIndex);
        out.int32(p.step);
        writeVector(out, p.position);
        out.int32(p.yaw);
    }
    out.int32(placementCount);
    for (const ActorSpawn& s : spawns) {
        out.int32(s.actorType);
        out.int32(s.step);
        writeVector(out, s.position);
        out.int32(s.yaw);
        out.int32(s.pattern);
    }
    out.int32(spawnCount);
}

std::int32_t StageCourse::lastStep() const
{
    // The count is clamped so that a stored value outside 0..400 cannot index outside the list.
    // For example, five records give commands[3].step.
    const int n = std::clamp(commandCount, 0, kCourseCommandCapacity);
    return n >= 2 ? commands[n - 2].step : kCourseStartStep;
}

void StageCourse::loadFrom(const char* name)
{
    std::FILE* file = host::openDataFile(name, "rb");
    if (!file)
        errors.terminate("can't open file %s in loadFrom()", name);
    // Decoded into a temporary image first: a damaged file never leaves part of it in the record.
    std::uint8_t image[kCourseImageBytes];
    // Each decoded 16-bit word becomes two bytes, low byte first, so word k of the 40488 words
    // fills bytes 2k and 2k+1.
    const TokenDecodeResult result = decodeTokens<CourseTokenFormat>(file, kCourseImageWords, [&image](int index, std::uint16_t value) {
        image[2 * index] = static_cast<std::uint8_t>(value);
        image[2 * index + 1] = static_cast<std::uint8_t>(value >> 8);
    });
    std::fclose(file);
    // An incomplete or bad token stream and counts that do not fit their lists both end the
    // program.
    if (result != TokenDecodeResult::Complete || !readImage(image))
        errors.terminate("broken file %s in loadFrom()", name);

    int kept = 0;
    // Compacts the list in place and keeps the order. kept never passes i, so each copy reads a
    // slot that has already been checked. The message gives the entry's index as it stood in the
    // file.
    for (int i = 0; i < placementCount; ++i) {
        if (isSoundPlacement(placements[i]))
            placements[kept++] = placements[i];
        else
            errors.message("invalid scenery placement %d in loadFrom()", i);
    }
    placementCount = kept;
    kept = 0;
    for (int i = 0; i < spawnCount; ++i) {
        if (isSoundSpawn(spawns[i]))
            spawns[kept++] = spawns[i];
        else
            errors.message("invalid actor spawn %d in loadFrom()", i);
    }
    spawnCount = kept;
}

void StageCourse::saveOn(const char* name) const
{
    std::FILE* file = host::openDataFile(name, "wb");
    if (!file)
        errors.terminate("can't save file %s in saveOn()", name);
    std::uint8_t image[kCourseImageBytes];
    writeImage(image);
    // The inverse of loadFrom's unpacking: bytes 2k and 2k+1 join into word k, low byte first.
    const bool written = encodeTokens<CourseTokenFormat>(file, kCourseImageWords, [&image](int index) {
        return static_cast<std::uint16_t>(image[2 * index] | image[2 * index + 1] << 8);
    });
    // The close result counts as well, since buffered data may only reach the file when it is
    // closed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        errors.terminate("can't write file %s in saveOn()", name);
}

}  // namespace stage
