#include "tools/capture/ModelSheet.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "console/Console.h"
#include "engine/DepthKey.h"
#include "engine/Strip.h"
#include "tools/capture/Capture.h"
#include "tools/capture/HeadlessGame.h"

namespace capture {

namespace {

constexpr int kPlayPictureSet = 19;
constexpr float kFitRadius = 100.0f;
constexpr float kMargin = 1.08f;  // a little room around the sphere, so touching the cell's edge shows a misfit
// Tenths of a degree: the chase camera's view, looking down 20 degrees on a model that faces +z from behind, swung 30
// degrees to the side the course light falls on (as the camera swings when the ship flies to one side): the tail, a
// side and the top show.
constexpr std::int32_t kChasePitch = 200;
constexpr std::int32_t kChaseSwing = 300;
constexpr std::int32_t kSheetYaw = 1800 - kChaseSwing;
constexpr std::int32_t kSheetPitch = kChasePitch;
constexpr int kLabelFont = 0;
constexpr int kLabelGap = 3;

// The stage intro's loads for one course: the play pictures, the course with its light, its extra texture.
void loadCourse(stage::Stage& stage, int course)
{
    stage.loadTextureSet(kPlayPictureSet);
    stage.loadStage(course);
    stage.loadStageExtraTexture(course);
}

// The translucent planes one model captured, back to front as the renderer draws them after the scene: in eye
// space, blended, each with its own texture.
void drawStrips(engine::Strip* strips, int count, engine::DepthKey* keys)
{
    for (int i = 0; i < count; ++i)
        keys[i] = {&strips[i], strips[i].center.z};
    engine::Strip::sortByDepth(keys, 0, count - 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    for (int i = 0; i < count; ++i) {
        const engine::Strip& strip = *static_cast<const engine::Strip*>(keys[i].record);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(strip.texture->glName));
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < 3; ++k) {
            glColor4fv(&strip.color[k].r);
            glTexCoord2fv(&strip.uv[k].x);
            glVertex3fv(&strip.vertex[k].x);
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// Places the object of `slot` with its sphere's centre on the view axis, lights it as the renderer lights it and
// draws it scaled to fill the current viewport.
void drawModel(stage::Stage& stage, int slot, int level, engine::Strip* strips, engine::DepthKey* keys)
{
    engine::Object& object = stage.objects[slot];
    const engine::Shape& shape = stage.shapes[slot];
    const float scale = shape.radius > 0.0f ? kFitRadius / shape.radius : 1.0f;
    const float t = stage.fovTanY;
    const float distance = kMargin * kFitRadius * std::sqrt(1.0f + t * t) / t;

    object.placingType = engine::kPlaceYX;
    object.angleX = kSheetPitch;
    object.angleY = kSheetYaw;
    object.angleZ = 0;
    engine::Vector3 centre(shape.centerPoint.x * scale, shape.centerPoint.y * scale, shape.centerPoint.z * scale);
    object.rotateVector(centre);
    object.position.set(-centre.x, -centre.y, -distance - centre.z);
    object.updateCenter();
    // The light turned with the model into the sheet's view: the model is lit as on the course at heading 0, where the
    // chase camera looks along the course.
    if (object.fixedColor == 0) {
        engine::Vector3 light = stage.light.direction;
        object.rotateVector(light);
        object.computeParallelLightAll(stage.light.color, light);
    }

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    object.translate();
    // A model with more translucent planes than the list holds draws them in place rather than past its end.
    const bool capture = object.maxTranslucentPlanes <= stage::kRenderListCapacity;
    int stripCount = 0;
    object.drawScaled(level, 0, 1.0f, capture ? strips : nullptr, &stripCount, scale);
    glPopMatrix();
    drawStrips(strips, stripCount, keys);
}

// The whole page; the Console's resetViewport would keep the last cell's size.
void setPageViewport(console::Console& game) { game.setViewport(0, 0, kSheetWidth, kSheetPageHeight); }

void drawLabels(console::Console& game, const std::vector<int>& slots, std::size_t first, std::size_t count)
{
    setPageViewport(game);
    game.changeProjectionBy(1);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const int cell = static_cast<int>(i);
        char label[8];
        std::snprintf(label, sizeof label, "%d", slots[first + i]);
        const int centring = (kSheetCellWidth - game.textWidth(label, kLabelFont)) / 2;
        const int x = (cell % kSheetColumns) * kSheetCellWidth + centring;
        const int y = (cell / kSheetColumns) * kSheetCellHeight + kSheetModelSize + kLabelGap;
        game.printText(x, y, kLabelFont, label);
    }
    game.changeProjectionBy(0);
}

}  // namespace

bool drawModelSheet(console::Console& game, const ModelSheetOptions& options, RgbImage& sheet, std::string& error)
{
    if (!powerOn(game, error) || !checkGl("in power-on", error))
        return false;

    // The loader leaves the 2-D projection on.
    game.changeProjectionBy(0);
    stage::Stage& stage = *game.getStage();
    loadCourse(stage, options.course);
    std::vector<int> slots;
    for (int s = options.firstSlot; s <= options.lastSlot; ++s) {
        if (stage.shapes[s].totalVertices > 0)
            slots.push_back(s);
    }
    if (options.drawnSlots)
        *options.drawnSlots = slots;

    // One model's translucent planes at a time, in a list as long as the renderer's.
    std::vector<engine::Strip> strips(stage::kRenderListCapacity);
    std::vector<engine::DepthKey> keys(stage::kRenderListCapacity);
    constexpr std::size_t kPerPage = kSheetColumns * kSheetRowsPerPage;
    const int rows = static_cast<int>((slots.size() + kSheetColumns - 1) / kSheetColumns);
    sheet.width = kSheetWidth;
    sheet.height = std::max(rows, 1) * kSheetCellHeight;
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 0);
    for (std::size_t i = 0; i < sheet.rgb.size(); ++i)
        sheet.rgb[i] = kSheetBackground[i % 3];

    for (std::size_t first = 0; first < slots.size(); first += kPerPage) {
        const std::size_t count = std::min(kPerPage, slots.size() - first);
        setPageViewport(game);
        glClearColor(kSheetBackground[0] / 255.0f, kSheetBackground[1] / 255.0f, kSheetBackground[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (std::size_t i = 0; i < count; ++i) {
            const int cell = static_cast<int>(i);
            const int x = (cell % kSheetColumns) * kSheetCellWidth;
            const int top = (cell / kSheetColumns) * kSheetCellHeight;
            game.setViewport(x, kSheetPageHeight - top - kSheetModelSize, kSheetModelSize, kSheetModelSize);
            drawModel(stage, slots[first + i], options.level, strips.data(), keys.data());
        }
        drawLabels(game, slots, first, count);
        glFinish();
        if (!checkGl("drawing the model sheet", error))
            return false;

        const RgbImage page = readFrame(kSheetWidth, kSheetPageHeight);
        const int pageRow = static_cast<int>(first / kPerPage) * kSheetRowsPerPage * kSheetCellHeight;
        const int pageRows = std::min(kSheetPageHeight, sheet.height - pageRow);
        std::memcpy(sheet.rgb.data() + static_cast<std::size_t>(pageRow) * sheet.width * 3, page.rgb.data(),
                    static_cast<std::size_t>(pageRows) * sheet.width * 3);
    }
    setPageViewport(game);
    return true;
}

}  // namespace capture
