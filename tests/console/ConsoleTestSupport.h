#pragma once
// Observing terminations: the shared helper, and the text a class reporter prints when it ends the program.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace consoletest {

using testsupport::Termination;
using testsupport::terminationOf;

inline std::string terminationText(const char* reporter, const std::string& text)
{
    return std::string("Error in ") + reporter + " - Termination\n\t" + text + "\n";
}

}  // namespace consoletest
