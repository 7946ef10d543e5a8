#pragma once
// A picture of every model the data set holds, drawn by the game itself: after the real power-on the stage intro's
// texture loads for one course put the stage and play pictures in their slots, and each shape slot that holds a
// model is placed, lit by the stage's light and drawn in a cell of its own, seen from behind and above as the chase
// camera sees it and scaled so that its bounding sphere just fills the cell, with the slot number below it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/EngineLimits.h"
#include "tools/capture/PngFile.h"

namespace console {
class Console;
}

namespace capture {

inline constexpr int kSheetColumns = 12;
inline constexpr int kSheetRowsPerPage = 8;  // cells drawn per screenful; pages are stacked into one picture
inline constexpr int kSheetModelSize = 80;   // the square a model is drawn in
inline constexpr int kSheetLabelHeight = 14; // the slot number under it
inline constexpr int kSheetCellWidth = kSheetModelSize;
inline constexpr int kSheetCellHeight = kSheetModelSize + kSheetLabelHeight;
inline constexpr int kSheetWidth = kSheetColumns * kSheetCellWidth;
inline constexpr int kSheetPageHeight = kSheetRowsPerPage * kSheetCellHeight;
inline constexpr std::uint8_t kSheetBackground[3] = {48, 48, 64};

struct ModelSheetOptions {
    std::string path;  // empty: no model sheet
    int level = 0;     // level of detail
    int course = 0;    // whose textures and light the models take
    int firstSlot = 0;
    int lastSlot = engine::kShapeCount - 1;
    // Tests learn here which slot each cell shows, row by row.
    std::vector<int>* drawnSlots = nullptr;
};

// Powers `game` on, draws the sheet on its screen page by page and returns the whole picture. False and `error` when
// power-on does not finish or OpenGL reports an error.
bool drawModelSheet(console::Console& game, const ModelSheetOptions& options, RgbImage& sheet, std::string& error);

}  // namespace capture
