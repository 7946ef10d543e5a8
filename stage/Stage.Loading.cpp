// Loading a stage: course and matrix files, sky, fog and light, the stage's texture set, the cloud billboards, the
// collision radii of the actor parts and the ships, the objects' colours. Also the texture sets of the screens, the
// object group mode and the fog and light setters.

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "engine/Trigonom.h"
#include "stage/Stage.h"
#include "stage/TextureSets.h"

namespace stage {

namespace {

constexpr int kFileNameSize = 32;

void loadSlot(engine::Texture& texture, int file, int mipmap, int linear)
{
    char name[kFileNameSize];
    std::snprintf(name, sizeof name, "Texture\\Tex%02d.dat", file);
    texture.initBy(name, mipmap, linear);
}

// The bound of a cloud's altitude draw, trunc(h / 3 + 0.5). A height outside any sane range (or NaN) must not reach
// the conversion to int, where it would be undefined.
int cloudAltitudeBound(float height)
{
    double h = static_cast<double>(height);
    if (!(h > -kCloudHeightLimit))
        h = -kCloudHeightLimit;
    else if (h > kCloudHeightLimit)
        h = kCloudHeightLimit;
    return static_cast<int>(h / 3.0 + 0.5);
}

}  // namespace

void Stage::loadTextureSet(int set)
{
    textureSet = set;
    if (set >= 0 && set < kFirstExtraTextureSet) {
        loadSlot(textures[kStageGroundSlot], kStageGroundFile + set, textureMipmap, textureLinear);
        // The course is loaded first; only the ground slot ever gets a planar scale.
        textures[kStageGroundSlot].planarScale = course.planarScale;
        loadSlot(textures[kStageCloudSlot], kStageCloudFile + set, textureMipmap, textureLinear);
        loadSlot(textures[kStageBandSlot], kStageBandFile + set, textureMipmap, textureLinear);
        loadSlot(textures[kStageTunnelSlot], kStageTunnelFile + set, textureMipmap, textureLinear);
        return;
    }
    if (set >= kFirstExtraTextureSet && set < kFirstFixedTextureSet) {
        loadSlot(textures[kExtraTextureSlot], set + kExtraTextureFileOffset, textureMipmap, textureLinear);
        return;
    }
    if (set < kFirstFixedTextureSet || set >= kFirstFixedTextureSet + kFixedTextureSetCount)
        return;
    const FixedTextureSet& fixed = kFixedTextureSets[set - kFirstFixedTextureSet];
    for (int i = 0; i < fixed.count; ++i)
        loadSlot(textures[fixed.loads[i].slot], fixed.loads[i].file, textureMipmap, textureLinear);
    // Loading clears the flag, so the marked slots turn translucent only after every load.
    for (int i = 0; i < fixed.count; ++i) {
        if (fixed.loads[i].translucent)
            textures[fixed.loads[i].slot].translucent = 1;
    }
}

void Stage::loadStage(int k)
{
    char name[kFileNameSize];
    stageIndex = k;
    std::snprintf(name, sizeof name, kCourseFileFormat, k + 1);
    course.loadFrom(name);
    scenerySelector = k;
    skyTopColor = course.skyTopColor;
    skyHorizonColor = course.skyHorizonColor;
    skyMiddleColor = course.skyMiddleColor;
    setFogColor(course.fogColor);
    setFogRange(course.fogStart, course.fogEnd);
    setFogDensity(0.0f);
    enableFog();
    setLight(course.light);
    loadTextureSet(k);

    cloudWidth = course.cloudWidth;
    cloudHeight = course.cloudHeight;
    cloudBase = course.cloudBase;
    horizonBand = course.horizonBand;
    commands = course.commands;
    commandCount = course.commandCount;
    sideViewYaw = course.sideViewYaw;

    // Two shared random draws per cloud, the strip first; the altitude draw takes none when its bound is 0. Their x
    // and z come with the course set-up.
    const float w = cloudWidth;
    const float h = cloudHeight;
    const int altitudeBound = cloudAltitudeBound(h);
    for (engine::Sprite& cloud : clouds) {
        const int strip = engine::randomGlobal(kCloudStrips);
        cloud.texture = &textures[kStageCloudSlot];
        cloud.color.set(1.0f, 1.0f, 1.0f, 1.0f);
        cloud.uv0.set(0.0f, static_cast<float>(strip * 0.25));
        cloud.uv1.set(1.0f, static_cast<float>(strip * 0.25 + 0.25));
        cloud.offset0.set(-w * 0.5f, -h * 0.5f);
        cloud.offset1.set(w * 0.5f, h * 0.5f);
        const float raised = static_cast<float>(engine::randomGlobal(altitudeBound)) + cloudBase;
        cloud.position.y = static_cast<float>(static_cast<double>(raised) - static_cast<double>(h) / 6.0);
    }

    // A part whose shape lies outside the shape pool gets radius 0: "Actor.dat" is checked at power-on, this keeps a
    // bad record from reading past the pool all the same.
    for (actors::ActorType& type : actorTypes) {
        const int parts = type.usedParts();
        for (int p = 0; p < parts; ++p) {
            const int shape = type.partShape[p];
            type.partRadius[p] = shape >= 0 && shape < engine::kShapeCount
                                     ? shapes[shape].radius * static_cast<float>(type.partSizePercent[p]) / 100.0f
                                     : 0.0f;
        }
    }
    for (int i = 0; i < actors::kShipCount; ++i)
        shipRadii[i] = static_cast<float>(static_cast<double>(actorTypes[i].partRadius[0]) * kShipRadiusFactor * kShipRadiusShrink);

    lightObjects();
    std::snprintf(name, sizeof name, "Stage\\Matrix%d.dat", k + 1);
    hitMatrix.loadFrom(name);
    clearRenderLists();
    playStartStep = k == 0 ? kStage0PlayStartStep : k == 1 ? kStage1PlayStartStep : 0;
}

void Stage::loadStageExtraTexture(int k)
{
    extraTextureStage = k;
    if (k >= 0)
        loadTextureSet(k + kFirstExtraTextureSet);
}

void Stage::setObjectGroupMode(int mode)
{
    if (mode == objectGroupMode)
        return;
    objectGroupMode = mode;
    for (engine::Object& object : objects)
        object.fixedColor = 1;
    if (mode == 1 || mode == 3) {
        for (int i = kObjectGroupSize; i < 2 * kObjectGroupSize; ++i)
            objects[i].fixedColor = 0;
    }
    if (mode == 2 || mode == 3) {
        for (int i = 0; i < kObjectGroupSize; ++i)
            objects[i].fixedColor = 0;
    }
    lightObjects();
}

void Stage::lightObjects()
{
    engine::Color shade = light.color;
    shade.r = static_cast<float>(shade.r * kLightShadeFactor);
    shade.g = static_cast<float>(shade.g * kLightShadeFactor);
    shade.b = static_cast<float>(shade.b * kLightShadeFactor);
    for (int i = 0; i < 2 * kObjectGroupSize; ++i) {
        if (objects[i].fixedColor == 1)
            objects[i].setShadingAll(shade);
    }
    for (int i = 2 * kObjectGroupSize; i < engine::kShapeCount; ++i)
        objects[i].setShadingAll(engine::kWhite);
}

void Stage::setFogColor(const engine::Color& color)
{
    fogColor = color;
    const GLfloat components[4] = {color.r, color.g, color.b, color.a};
    glFogfv(GL_FOG_COLOR, components);
}

void Stage::setFogRange(float start, float end)
{
    fogStart = start;
    fogEnd = end;
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
}

void Stage::setFogDensity(float density)
{
    fogDensity = density;
    glFogf(GL_FOG_DENSITY, density);
}

void Stage::enableFog()
{
    fogOn = 1;
}

void Stage::setLight(const engine::ParallelLight& stageLight)
{
    light.color = stageLight.color;
    light.direction = stageLight.direction;
}

void Stage::clearRenderLists()
{
    drawEntryCount = 0;
    spriteCount = 0;
    plateCount = 0;
    stripCount = 0;
    shadowCount = 0;
}

}  // namespace stage
