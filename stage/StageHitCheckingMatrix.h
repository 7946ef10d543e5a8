#pragma once
// The terrain matrix: a floor and a ceiling height for every cell of 20 x 20 course units, 40 columns across
// x -400..400 and 10000 rows along z 0..200000. Every terrain collision of ships and shots and the shadows' floor use
// it; the ground the scenery draws is visual only.

#include <cstdint>

#include "platform/ErrorContext.h"
#include "stage/StageConstants.h"

namespace stage {

struct MatrixCell {
    int row;
    int column;
};

struct StageHitCheckingMatrix {
    std::int16_t floor[kMatrixRows][kMatrixColumns];
    std::int16_t ceiling[kMatrixRows][kMatrixColumns];

    // Every floor -20000, every ceiling 20000: no terrain collisions.
    void setDefault();

    // A missing file gives the default matrix without a word; a damaged one gives it with a message.
    void loadFrom(const char* name);
    // The data builder's writer. Failing to open or write the file ends the program.
    void saveOn(const char* name) const;

    // The one cell lookup of the matrix: row trunc(z / 20), column trunc((x + 400) / 20), both clamped into the
    // matrix, so a point on or past an edge takes the edge cell (x = 400 lies inside the matrix but would give column
    // 40, the next row's first cell).
    static MatrixCell cellAt(float x, float z);
    std::int16_t floorAt(MatrixCell cell) const { return floor[cell.row][cell.column]; }
    std::int16_t ceilingAt(MatrixCell cell) const { return ceiling[cell.row][cell.column]; }

    // The terrain test of ships, actors and shots: whether a course point lies below its cell's floor or above its
    // ceiling. The cell is row trunc(z / 20), column trunc((x + 400) / 20); a point whose cell lies outside the
    // matrix touches nothing (no edge cell stands in for it, and nothing outside the matrix is read).
    bool touches(float x, float y, float z) const;

    static const platform::ErrorContext errors;
};

static_assert(sizeof(StageHitCheckingMatrix) == 2 * kMatrixCells * sizeof(std::int16_t));

}  // namespace stage
