#pragma once
// Loads the real tables for a test: writes "TRIGONOM.TBL" with our generator into a scratch folder and loads it, so
// rotations and angle lookups see exactly what the game sees.

#include <gtest/gtest.h>

#include "engine/Trigonom.h"
#include "tests/support/TestSupport.h"

namespace enginetest {

inline void loadGeneratedTables()
{
    testsupport::ScratchFolder folder;
    engine::Trigonom::tables().reset();
    engine::Trigonom::makeTableFile();
    engine::Trigonom::ensureLoaded();
}

class WithTables : public testing::Test {
protected:
    static void SetUpTestSuite() { loadGeneratedTables(); }
    static void TearDownTestSuite() { engine::Trigonom::tables().reset(); }
};

}  // namespace enginetest
