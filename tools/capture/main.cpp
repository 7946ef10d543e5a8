// vork_capture: pictures of the real game without a display, for tests and for the README.

#include <cstdio>
#include <string>

#include "tools/capture/Capture.h"

int main(int argc, char** argv)
{
    capture::CaptureOptions options;
    std::string error;
    if (argc < 2) {
        std::fputs(capture::usage(), stderr);
        return 2;
    }
    if (!capture::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "vork_capture: %s\n%s", error.c_str(), capture::usage());
        return 2;
    }
    if (!capture::runCapture(options, error)) {
        std::fprintf(stderr, "vork_capture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
