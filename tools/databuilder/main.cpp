// The data builder: compiles the readable sources in data/ into the files the game opens, and dumps those files back
// to readable form.
//
//   vork_databuilder <kind> <source> <output file>     compile one source
//   vork_databuilder --dump <kind> <file>              print a data file as source text
//   vork_databuilder --dump shapes <file> [--into <folder>]
//                                                      the models of "Shape.dat" as model files, into <folder> or
//                                                      else "Shape.dat.models" in the working folder
//
// A bad source entry fails with "file:line: error: message" and exit code 1; nothing is written then.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/databuilder/Commands.h"
#include "tools/databuilder/SourceText.h"

int main(int argc, char** argv)
{
    try {
        const bool into = argc == 6 && std::strcmp(argv[4], "--into") == 0;
        if ((argc == 4 || into) && std::strcmp(argv[1], "--dump") == 0) {
            const std::string text = tools::dumpFile(argv[2], argv[3], into ? argv[5] : "");
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
        if (argc >= 4 && argv[1][0] != '-') {
            tools::compileCommand(argv[1], argv[2], argv[3], argc - 4, argv + 4);
            return 0;
        }
        std::fprintf(stderr, "usage: %s <kind> <source> <output> [options]\n"
                             "       %s --dump <kind> <file>\n"
                             "       %s --dump shapes <file> [--into <folder>]\n"
                             "kinds: %s\n",
                     argv[0], argv[0], argv[0], tools::kindList().c_str());
        return 2;
    } catch (const tools::SourceError& error) {
        std::fprintf(stderr, "%s\n", tools::describe(error).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
    }
    return 1;
}
