// What one settings write (a coin, or leaving the operator menu) costs the frame: the driver's 16-byte record into the
// emulated 93C46 on the port bus, with the chip's image in a file (its save runs on the image's own thread) and in
// memory only. The difference is what the save still costs the main thread.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/EmulatedEeprom.h"
#include "host/PortBus.h"
#include "platform/OperatorSettings.h"
#include "platform/SerialEeprom.h"

namespace {

void writeRecords(benchmark::State& state, const std::string& image)
{
    host::EmulatedEeprom chip(image);
    host::PortBus bus;
    chip.map(bus);
    host::setPortBus(&bus);
    platform::SerialEeprom::reset();
    platform::SerialEeprom::init();
    platform::OperatorSettings settings{1, 3, 1, 0, 0};
    for (auto _ : state) {
        ++settings.totalCoins;
        benchmark::DoNotOptimize(platform::writeSettings(settings, platform::kConsoleSettingsBytes));
    }
    chip.flush();
    host::setPortBus(nullptr);
}

void BM_SettingsWriteSavedToFile(benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "vork3d-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    writeRecords(state, folder + "/" + host::kEepromImageName);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsWriteSavedToFile)->Unit(benchmark::kMicrosecond);

void BM_SettingsWriteInMemory(benchmark::State& state)
{
    writeRecords(state, {});
}
BENCHMARK(BM_SettingsWriteInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
