// Feeds arbitrary text to the model reader as "m.obj", with the part after a line "%%" as "m.tex" and the part after
// a second "%%" as the sub-model "s.obj". Terminations become exceptions and reports are answered with O, so every
// path of the reader runs; none may read or write outside its storage.
//
// The files live in a scratch folder of their own, the data folder and the error log's folder, which is removed when
// the run ends. The working folder stays where it was, so corpus and artifact paths may be relative.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/ShapeImage.h"
#include "host/ConsoleKeyReader.h"
#include "host/DataPath.h"
#include "host/Exit.h"
#include "platform/ErrorContext.h"

namespace {

struct Pools {
    std::vector<engine::Vector3> vertices = std::vector<engine::Vector3>(engine::kVertexPoolSize);
    std::vector<engine::Vector3> normals = std::vector<engine::Vector3>(engine::kNormalPoolSize);
    std::vector<std::int32_t> vertexIndex = std::vector<std::int32_t>(engine::kCornerPoolSize);
    std::vector<std::int32_t> normalIndex = std::vector<std::int32_t>(engine::kCornerPoolSize);
    std::vector<std::int32_t> textureId = std::vector<std::int32_t>(engine::kTextureIdPoolSize);
    std::vector<engine::Vector2> uv = std::vector<engine::Vector2>(engine::kCornerPoolSize);
};

char scratchFolder[] = "/tmp/vork3d-fuzz-XXXXXX";

void removeScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}

std::string scratchFile(const char* name)
{
    return std::string(scratchFolder) + "/" + name;
}

void writeFile(const char* name, const std::string& text)
{
    if (std::FILE* file = std::fopen(scratchFile(name).c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

// One scratch folder for the whole run, the data folder and the error log's; the messages go nowhere.
Pools& setUp()
{
    static Pools* pools = [] {
        if (!::mkdtemp(scratchFolder) || std::atexit(removeScratchFolder) != 0)
            std::abort();
        host::setDataFolder(scratchFolder);
        platform::setErrorLogFolder(scratchFolder);
        host::setExitHandler(host::throwOnExit);
        host::setConsoleKeyReader([] { return 'o'; });
        if (!std::freopen("/dev/null", "w", stdout))
            std::abort();
        return new Pools;
    }();
    return *pools;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Pools& pools = setUp();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    std::size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        const std::size_t end = part < 2 ? input.find("\n%%\n", start) : std::string::npos;
        parts[part] = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) {
            start = input.size();
            continue;
        }
        start = end + 4;
    }
    writeFile("m.obj", parts[0]);
    std::remove(scratchFile("m.tex").c_str());
    std::remove(scratchFile("m.tex.bak").c_str());
    if (!parts[1].empty())
        writeFile("m.tex", parts[1]);
    writeFile("s.obj", parts[2]);

    engine::ShapeImage level{};
    try {
        level.initBy("m", {pools.vertices.data(), pools.normals.data(), pools.vertexIndex.data(),
                           pools.normalIndex.data(), pools.textureId.data(), pools.uv.data()});
        if (!level.indicesInRange())
            std::abort();
        level.smoothNormals();
        level.sortPlanesByTexture();
        level.saveBy("out.obj");
    } catch (const host::ExitCalled&) {
    }
    return 0;
}
