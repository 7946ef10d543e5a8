#include "stage/StageHitCheckingMatrix.h"

#include "host/DataPath.h"
#include "stage/RunLengthCodec.h"

namespace stage {

const platform::ErrorContext StageHitCheckingMatrix::errors("struct StageHitCheckingMatrix");

void StageHitCheckingMatrix::setDefault()
{
    for (int row = 0; row < kMatrixRows; ++row) {
        for (int column = 0; column < kMatrixColumns; ++column) {
            floor[row][column] = kOpenFloor;
            ceiling[row][column] = kOpenCeiling;
        }
    }
}

void StageHitCheckingMatrix::loadFrom(const char* name)
{
    std::FILE* file = host::openDataFile(name, "rb");
    if (!file) {
        setDefault();
        return;
    }
    // Decoded in place: a damaged file is replaced by the default as a whole, so nothing of the previous stage's
    // matrix survives either way.
    const TokenDecodeResult result = decodeTokens<MatrixTokenFormat>(file, kMatrixValues, [this](int index, std::uint16_t value) {
        const int cell = index % kMatrixCells;
        std::int16_t (&heights)[kMatrixRows][kMatrixColumns] = index < kMatrixCells ? floor : ceiling;
        heights[cell / kMatrixColumns][cell % kMatrixColumns] = static_cast<std::int16_t>(value);
    });
    std::fclose(file);
    if (result != TokenDecodeResult::Complete) {
        errors.message("broken file %s in loadFrom()", name);
        setDefault();
    }
}

void StageHitCheckingMatrix::saveOn(const char* name) const
{
    std::FILE* file = host::openDataFile(name, "wb");
    if (!file)
        errors.terminate("can't save file %s in saveOn()", name);
    const bool written = encodeTokens<MatrixTokenFormat>(file, kMatrixValues, [this](int index) {
        const int cell = index % kMatrixCells;
        const std::int16_t (&heights)[kMatrixRows][kMatrixColumns] = index < kMatrixCells ? floor : ceiling;
        return static_cast<std::uint16_t>(heights[cell / kMatrixColumns][cell % kMatrixColumns]);
    });
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        errors.terminate("can't write file %s in saveOn()", name);
}

MatrixCell StageHitCheckingMatrix::cellAt(float x, float z)
{
    // Clamped before the conversion: a huge or NaN coordinate must not reach the float-to-int conversion.
    if (!(x > -kMatrixHalfWidth))
        x = -kMatrixHalfWidth;
    else if (x > kMatrixHalfWidth)
        x = kMatrixHalfWidth;
    const float farZ = kMatrixCellSize * kMatrixRows;
    if (!(z > 0.0f))
        z = 0.0f;
    else if (z > farZ)
        z = farZ;
    int column = static_cast<int>((x + kMatrixHalfWidth) / kMatrixCellSize);
    int row = static_cast<int>(z / kMatrixCellSize);
    if (column > kMatrixColumns - 1)
        column = kMatrixColumns - 1;
    if (row > kMatrixRows - 1)
        row = kMatrixRows - 1;
    return {row, column};
}

bool StageHitCheckingMatrix::touches(float x, float y, float z) const
{
    // The truncated indices decide, as the lookup always did: -20 < z < 0 is still row 0. The comparisons come
    // before the conversions, so a huge or NaN coordinate is simply outside.
    const float row = z / kMatrixCellSize;
    const float column = (x + kMatrixHalfWidth) / kMatrixCellSize;
    if (!(row > -1.0f && row < static_cast<float>(kMatrixRows) && column > -1.0f &&
          column < static_cast<float>(kMatrixColumns)))
        return false;
    const int r = static_cast<int>(row);
    const int c = static_cast<int>(column);
    return floor[r][c] > y || ceiling[r][c] < y;
}

}  // namespace stage
