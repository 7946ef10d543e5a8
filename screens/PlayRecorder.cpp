/*
 * beginRecording writes the header and zeroes every input row. recordFrame then writes player 1's
 * pressed and held values into two rows per input at the frame's index. Once kAutoPlayFrames
 * frames are in, it saves the record and sets recording to 0, so later calls do nothing until
 * recording is set to 1 again.
 */
#include "screens/PlayRecorder.h"

#include <algorithm>
#include <iterator>

namespace screens {

void beginRecording(console::Console& console)
{
    if (console.recording != 1)
        return;
    const stage::Stage& stage = console.stage;
    const stage::PlayerStatus& first = stage.playerStatus(0);
    console::ConsoleAutoPlayInput& record = console.autoPlay;
    record.header[0] = 0;
    record.header[1] = stage.getPlayStartStep();
    record.header[2] = first.shipType;
    record.header[3] = first.powerLevel;
    for (auto& row : record.input)
        std::fill(std::begin(row), std::end(row), 0);
    console.playScreen.recordedFrames = 0;
}

void recordFrame(console::Console& console)
{
    PlayScreen& play = console.playScreen;
    // The index is checked at both ends, so it is always a valid column of the input rows.
    if (console.recording != 1 || play.recordedFrames < 0 || play.recordedFrames >= console::kAutoPlayFrames)
        return;
    const stage::PlayerStatus& first = console.stage.playerStatus(0);
    console::ConsoleAutoPlayInput& record = console.autoPlay;
    for (int k = 0; k < console::kAutoPlayValues / 2; ++k) {
        // Input k's pressed edge goes in row 2k and its held state in row 2k + 1.
        record.input[2 * k][play.recordedFrames] = first.inputs[k].pressed;
        record.input[2 * k + 1][play.recordedFrames] = first.inputs[k].held;
    }
    play.recordedFrames += 1;
    if (play.recordedFrames < console::kAutoPlayFrames)
        return;
    char name[32];
    // The file name takes the stage index and the aircraft stored in header[2].
    platform::detail::formatInto(name, sizeof name, console::kAutoPlayNameFormat, console.stage.stageIndex,
                                 record.header[2]);
    record.saveOn(name);
    console.recording = 0;
}

}  // namespace screens
