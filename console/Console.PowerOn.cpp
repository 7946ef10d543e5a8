// The power-on loader: fourteen steps, one a frame, each followed by the on-screen log; the last returns the title.

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "console/Console.h"
#include "console/ConsoleCanvas.h"
#include "engine/ByteOrder.h"
#include "host/DataPath.h"
#include "platform/ProgramSettings.h"

namespace console {

using engine::readInt32;
using engine::readFloat32;

namespace {

// Steps 0 to 12 do the loading. A call made with step 13 or above only writes the end line, resets
// subState and returns Title, so power-on takes fourteen calls.
constexpr int kLastStep = 13;
// Both sets are loaded in step 2.
constexpr int kPowerOnTextureSets[] = {16, 19};
// This value is stored in step 0 and applied to the Stage at the end of loadShapes.
constexpr int kObjectGroupMode = 3;  // objects 0..399 lit per vertex, 400..599 white
constexpr int kSoundNumbers = 100;
// The longest name, for example "Sound\07-2.wav", takes 15 bytes including its terminator.
constexpr int kSoundNameSize = 48;  // room for any two int fields, so the names are never cut
// readRecords fits kChunkBytes / recordBytes records into each block: 98304 / 156 gives 630, so
// the 600 shape records come in one read, and 12-byte records come 8192 at a time.
constexpr std::size_t kChunkBytes = 96 * 1024;  // the 600 shape records in one read
// Each record holds an id at offset 0, level records of kLevelRecordBytes from offset 4, and the
// totals, centre and radius at offsets 124 to 148.
constexpr int kShapeRecordBytes = 156;
constexpr int kLevelRecordBytes = 40;

constexpr const char* kStartText = ">start VORK 3D initialization process";
constexpr const char* kEndText = ">VORK 3D initialization process completed";
constexpr const char* kStepOpenText = " :";
constexpr const char* kLoadingText = " :loading file";
constexpr const char* kCompletedText = " :loading completed";

// The loader's scratch space: record blocks on their way into the pools, and the plans made from them. It lives as
// long as the program, as the loader's statics did, and keeps the Console's steps free of large stack frames.
struct LoaderScratch {
    std::uint8_t chunk[kChunkBytes];
    StoredShape stored[kShapeCount];
    LevelPlan plan[kShapeCount][kShapeLevels];
    std::int32_t pointCounts[kPatternCount];
    PatternPlace places[kPatternCount];
};
// This is one object at namespace scope, shared by every Console in the process; the steps use its
// arrays one after another.
LoaderScratch scratch;

}  // namespace

GameState Console::processPowerOn()
{
    // subState is the number of the step; each call runs one step and then moves to the next.
    const int step = subState;
    if (step >= kLastStep) {
        log_.add(kEndText);
        subState = 0;
        return GameState::Title;
    }
    // Steps 3, 6, 9 and 12 close the loader file. After steps 2 and 5 no file is open, and
    // closeLoaderFile does nothing with a null file.
    switch (step) {
    case 0:
        log_.add(kStartText);
        loadPitchTable();
        objectGroupMode_ = kObjectGroupMode;
        break;
    case 1:
        log_.add(">load texture");
        log_.add(kStepOpenText);
        break;
    case 2:
        log_.replace(kLoadingText);
        // Before the objects are built: they count their translucent planes from these slots.
        for (const int set : kPowerOnTextureSets)
            stage.loadTextureSet(set);
        break;
    case 4:
        log_.add(">load sound");
        log_.add(kStepOpenText);
        break;
    case 5:
        log_.replace(kLoadingText);
        loadSounds();
        loadRollText();
        break;
    case 7:
        log_.add(">load shape");
        log_.add(kStepOpenText);
        openLoaderFile("Shape.dat");
        break;
    case 8:
        log_.replace(kLoadingText);
        loadShapes();
        break;
    case 10:
        log_.add(">load actor");
        log_.add(kStepOpenText);
        openLoaderFile("Actor.dat");
        break;
    case 11:
        log_.replace(kLoadingText);
        loadActors();
        break;
    default:  // 3, 6, 9, 12
        log_.replace(kCompletedText);
        closeLoaderFile();
        break;
    }
    // The step number is advanced before the log is drawn, so every step frame shows that step's
    // line.
    subState = step + 1;
    drawPowerOnLog();
    return GameState::PowerOn;
}

void Console::drawPowerOnLog()
{
    ConsoleGl& gl = *ports_.gl;
    gl.clearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ConsoleCanvas canvas(*this);
    canvas.enter2d();
    log_.draw(canvas, platform::programSettings().lowResolution == 1);
}

void Console::openLoaderFile(const char* name)
{
    // Any file left open is closed first, so opening a new one does not leave the old handle
    // behind.
    closeLoaderFile();
    loaderFile_ = host::openDataFile(name, "rb");
    // When the file cannot be opened, errorContext.terminate is called with its name.
    if (loaderFile_ == nullptr)
        errorContext.terminate("can't open file %s in processPowerOn()", name);
    // Only the pointer is kept; the callers pass string literals, and readLoaderBytes uses this
    // pointer in its error text.
    loaderFileName_ = name;
}

void Console::closeLoaderFile()
{
    if (loaderFile_ != nullptr)
        std::fclose(loaderFile_);
    loaderFile_ = nullptr;
}

void Console::readLoaderBytes(void* bytes, std::size_t size)
{
    // A short read is treated like a missing file: it terminates with the file's name.
    if (std::fread(bytes, 1, size, loaderFile_) != size)
        errorContext.terminate("can't read file %s in processPowerOn()", loaderFileName_);
}

// Reads `count` records of `recordBytes` each in blocks through the scratch buffer and hands each to `parse`.
template <typename Parse>
void Console::readRecords(int count, int recordBytes, Parse parse)
{
    // With count 0 the loop does no reads. The last block can be shorter: for 10000 twelve-byte
    // records, the blocks are 8192 and then 1808.
    const int perBlock = static_cast<int>(kChunkBytes) / recordBytes;
    for (int first = 0; first < count; first += perBlock) {
        const int n = std::min(perBlock, count - first);
        readLoaderBytes(scratch.chunk, static_cast<std::size_t>(n) * recordBytes);
        for (int i = 0; i < n; ++i)
            parse(first + i, scratch.chunk + static_cast<std::size_t>(i) * recordBytes);
    }
}

std::int32_t Console::readLoaderInt()
{
    std::uint8_t bytes[4];
    readLoaderBytes(bytes, sizeof bytes);
    return readInt32(bytes);
}

void Console::loadPitchTable()
{
    openLoaderFile("Table.dat");
    // The table is kPitchTableSize little-endian floats of 4 bytes each.
    readRecords(kPitchTableSize, 4, [&](int i, const std::uint8_t* p) { stage.pitchTable[i] = readFloat32(p); });
    closeLoaderFile();
}

void Console::loadSounds()
{
    char names[3][kSoundNameSize];
    for (int n = 0; n < kSoundNumbers; ++n) {
        for (int variant = 0; variant < 3; ++variant)
            std::snprintf(names[variant], sizeof names[variant], "Sound\\%02d-%d.wav", n, variant);
        // The value that loadSound returns is not used.
        ports_.sound->loadSound(names[0], names[1], names[2], volumeAttenuation);
    }
}

void Console::loadRollText()
{
    openLoaderFile("Material.dat");
    // Reads exactly sizeof rollText bytes, then unscrambles them in place once the file is closed.
    readLoaderBytes(rollText, sizeof rollText);
    closeLoaderFile();
    unscrambleRollText(rollText);
}

}  // namespace console

namespace console {

void Console::loadShapes()
{
    // Shape.dat holds, in order, a vertex count and its three-float vertices, a normal count and
    // its normals, a corner count followed by the vertex indices, the normal indices, one texture
    // id for every three corners and two-float UVs, then one more int, then the shape records.
    const std::int32_t vertices = readLoaderInt();
    // Each count is checked with checkCount before any record is read into its pool.
    checkCount(vertices, kVertexPool, 1, "Shape.dat", errorContext);
    readRecords(vertices, 12, [&](int i, const std::uint8_t* p) {
        stage.vertexPool[i].set(readFloat32(p), readFloat32(p + 4), readFloat32(p + 8));
    });
    const std::int32_t normals = readLoaderInt();
    checkCount(normals, kNormalPool, 1, "Shape.dat", errorContext);
    readRecords(normals, 12, [&](int i, const std::uint8_t* p) {
        stage.normalPool[i].set(readFloat32(p), readFloat32(p + 4), readFloat32(p + 8));
    });
    const std::int32_t corners = readLoaderInt();
    checkCount(corners, kCornerPool, 3, "Shape.dat", errorContext);
    readRecords(corners, 4, [&](int i, const std::uint8_t* p) { stage.vertexIndexPool[i] = readInt32(p); });
    readRecords(corners, 4, [&](int i, const std::uint8_t* p) { stage.normalIndexPool[i] = readInt32(p); });
    // There is one texture id per three corners: 300 corners give 100 ids.
    readRecords(corners / 3, 4, [&](int i, const std::uint8_t* p) { stage.textureIdPool[i] = readInt32(p); });
    readRecords(corners, 8, [&](int i, const std::uint8_t* p) { stage.uvPool[i].set(readFloat32(p), readFloat32(p + 4)); });
    // The value of this int is not used; reading it moves the file to the shape records.
    readLoaderInt();

    StoredShape (&stored)[kShapeCount] = scratch.stored;
    readRecords(kShapeCount, kShapeRecordBytes, [&](int s, const std::uint8_t* p) {
        engine::Shape& shape = stage.shapes[s];
        shape.id = readInt32(p);
        for (int l = 0; l < kShapeLevels; ++l) {
            const std::uint8_t* level = p + 4 + kLevelRecordBytes * l;
            // Of the 40 bytes for each level, only the words at offsets 0, 4, 12 and 20 are kept
            // for the plan.
            stored[s].levels[l] = {readInt32(level), readInt32(level + 4), readInt32(level + 12),
                                   readInt32(level + 20)};
        }
        shape.totalVertices = readInt32(p + 124);
        shape.totalNormals = readInt32(p + 128);
        shape.totalIndices = readInt32(p + 132);
        shape.centerPoint.set(readFloat32(p + 136), readFloat32(p + 140), readFloat32(p + 144));
        shape.radius = readFloat32(p + 148);
        stored[s].totalVertices = shape.totalVertices;
    });
    // These counts are set before placeShapeLevels, which passes them to planShapeLevels.
    stage.vertexCount = vertices;
    stage.normalCount = normals;
    stage.indexCount = corners;
    placeShapeLevels(stored);

    const engine::Vector3 zero(0.0f, 0.0f, 0.0f);
    stage.colorCount = 0;
    // colorPool is handed out in order: object s takes the slice that starts at the running
    // colorCount, and the count then grows by its elementCount. The total must come to exactly the
    // corner count.
    for (int s = 0; s < kShapeCount; ++s) {
        engine::Object& object = stage.objects[s];
        object.initBy(stage.textures, stage.shapes, s, &stage.colorPool[stage.colorCount], 0, 0, zero, zero, zero, 0,
                      0, 0);
        stage.colorCount += object.elementCount;
    }
    if (stage.colorCount != corners)
        errorContext.terminate("num of element mismatch in processPowerOn()");
    // The group mode is applied only after all the objects have been built.
    stage.setObjectGroupMode(objectGroupMode_);
}

void Console::placeShapeLevels(const StoredShape (&stored)[kShapeCount])
{
    LevelPlan (&plan)[kShapeCount][kShapeLevels] = scratch.plan;
    planShapeLevels(stored, stage.vertexCount, stage.normalCount, stage.indexCount, plan, errorContext);
    for (int s = 0; s < kShapeCount; ++s) {
        engine::ShapeImage* levels = stage.shapes[s].mutableLevels();
        // Levels with data of their own first, so that the aliases copy finished views.
        for (int l = 0; l < kShapeLevels; ++l) {
            const LevelPlan& p = plan[s][l];
            engine::ShapeImage& level = levels[l];
            // A level without data of its own keeps no stored view: it is cleared, or made an alias below.
            level.valid = 0;
            level.numVertices = 0;
            level.numNormals = 0;
            level.numIndices = 0;
            level.vertices = stage.vertexPool;
            level.normals = stage.normalPool;
            level.vertexIndex = stage.vertexIndexPool;
            level.normalIndex = stage.normalIndexPool;
            level.textureId = stage.textureIdPool;
            level.uv = stage.uvPool;
            // Only a level whose source is itself gets its own view; a negative source stays
            // cleared, and any other source becomes an alias in the second pass.
            if (p.source != l)
                continue;
            level.valid = 1;
            level.numVertices = stored[s].levels[l].numVertices;
            level.numNormals = stored[s].levels[l].numNormals;
            level.numIndices = stored[s].levels[l].numIndices;
            level.vertices = stage.vertexPool + p.vertex;
            level.normals = stage.normalPool + p.normal;
            level.vertexIndex = stage.vertexIndexPool + p.corner;
            level.normalIndex = stage.normalIndexPool + p.corner;
            // Offset by p.corner / 3, since there is one id per three corners: corner 90 maps to
            // id 30.
            level.textureId = stage.textureIdPool + p.corner / 3;
            level.uv = stage.uvPool + p.corner;
            // The indices are checked once the level's views point into the pools.
            if (!level.indicesInRange())
                errorContext.terminate("invalid index in level %d of shape %d in processPowerOn()", l, s);
        }
        for (int l = 0; l < kShapeLevels; ++l) {
            const std::int32_t source = plan[s][l].source;
            // A negative source means the level has no data and no alias, so it stays cleared.
            if (source >= 0 && source != l)
                levels[l].aliasBy(levels[source]);
        }
    }
}

void Console::loadActors()
{
    // Actor.dat holds, in order, the actor types, the point and state counts, the points, the two
    // value arrays, the point states, the patterns, the part tables, the shot types and the effect
    // types.
    readRecords(actors::kActorTypeCount, actors::kActorTypeFileBytes, [&](int i, const std::uint8_t* p) {
        stage::ByteReader in(p, actors::kActorTypeFileBytes);
        stage.actorTypes[i].readFrom(in);
    });
    const std::int32_t points = readLoaderInt();
    const std::int32_t states = readLoaderInt();
    // Both counts are read before either one is checked.
    checkCount(points, kPatternPointPool, 1, "Actor.dat", errorContext);
    checkCount(states, kPatternStatePool, 1, "Actor.dat", errorContext);
    stage.patternPointCount = points;
    readRecords(points, 12, [&](int i, const std::uint8_t* p) {
        stage.patternPoints[i].set(readFloat32(p), readFloat32(p + 4), readFloat32(p + 8));
    });
    readRecords(points, 4, [&](int i, const std::uint8_t* p) { stage.patternValuesA[i] = readFloat32(p); });
    readRecords(points, 4, [&](int i, const std::uint8_t* p) { stage.patternValuesB[i] = readFloat32(p); });
    readRecords(states, actors::kPointStateFileBytes, [&](int i, const std::uint8_t* p) {
        stage::ByteReader in(p, actors::kPointStateFileBytes);
        stage.pointStates[i].readFrom(in);
    });
    readRecords(actors::kPatternCount, actors::kPatternFileBytes, [&](int i, const std::uint8_t* p) {
        stage::ByteReader in(p, actors::kPatternFileBytes);
        stage.patterns[i].readFrom(in);
    });
    readRecords(actors::kActorTypeCount, actors::kPartTableFileBytes, [&](int i, const std::uint8_t* p) {
        stage::ByteReader in(p, actors::kPartTableFileBytes);
        stage.partTables[i].readFrom(in);
    });
    readRecords(actors::kShotTypeRows, actors::kShotTypeFileBytes, [&](int i, const std::uint8_t* p) {
        stage::ByteReader in(p, actors::kShotTypeFileBytes);
        stage.shotTypes[i].readFrom(in);
    });
    readRecords(actors::kEffectTypeCount, actors::kEffectTypeFileBytes, [&](int i, const std::uint8_t* p) {
        stage::ByteReader in(p, actors::kEffectTypeFileBytes);
        stage.effectTypes[i].readFrom(in);
    });

    std::int32_t (&pointCounts)[kPatternCount] = scratch.pointCounts;
    PatternPlace (&places)[kPatternCount] = scratch.places;
    // The point counts come from the pattern records that were just read.
    for (int i = 0; i < kPatternCount; ++i)
        pointCounts[i] = stage.patterns[i].pointCount;
    placePatterns(pointCounts, points, states, places, errorContext);
    for (int i = 0; i < kPatternCount; ++i) {
        actors::Pattern& pattern = stage.patterns[i];
        pattern.pointStart = places[i].point;
        // The two value arrays run in step with the points, so each pattern's three starts are the
        // same index.
        pattern.valueAStart = places[i].point;
        pattern.valueBStart = places[i].point;
        pattern.stateStart = places[i].state;
    }
    // This runs once every table has been read and placed, so every field it checks has been
    // loaded.
    checkActorRecords();
}

// The run-time code indexes shapes, effects, shot types and sounds with these fields; a record that would send an
// index past its table is refused here, with what is wrong with it.
void Console::checkActorRecords()
{
    for (int i = 0; i < actors::kActorTypeCount; ++i) {
        // check returns null for a good record and otherwise a text describing the fault; the
        // first fault found terminates, naming the table and the index.
        if (const char* fault = stage.actorTypes[i].check(kShapeCount))
            errorContext.terminate("invalid actor type %d (%s) in processPowerOn()", i, fault);
        if (const char* fault = stage.partTables[i].check())
            errorContext.terminate("invalid part table %d (%s) in processPowerOn()", i, fault);
        if (const char* fault = stage.effectTypes[i].check())
            errorContext.terminate("invalid effect type %d (%s) in processPowerOn()", i, fault);
    }
    for (int i = 0; i < actors::kPatternCount; ++i) {
        if (const char* fault = stage.patterns[i].check())
            errorContext.terminate("invalid pattern %d (%s) in processPowerOn()", i, fault);
    }
    for (int i = 0; i < actors::kShotTypeRows; ++i) {
        if (const char* fault = stage.shotTypes[i].check())
            errorContext.terminate("invalid shot type %d (%s) in processPowerOn()", i, fault);
    }
}

}  // namespace console
