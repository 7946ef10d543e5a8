// The sound board's interactive test, run from the console: the keys come from the console key reader, one at a
// time, and the board plays what they ask for on voice 0.
#include <cstdio>

#include "host/ConsoleKeyReader.h"
#include "platform/SoundBoard.h"

namespace platform {

void SoundBoard::soundTest()
{
    setUpCard();
    std::fprintf(stderr, "outpw( 0x2b2, 0x0000 )\n");
    std::printf("1 KEY : Play\n");
    std::printf("2 KEY : Key Off\n");
    std::printf("3 KEY : Force Play\n");
    std::printf("4 KEY : Left\n");
    std::printf("5 KEY : Right\n");
    std::printf("6 KEY : Volumn Up\n");
    std::printf("7 KEY : Volumn Down\n");
    std::fflush(stdout);
    init();
    loadSoundList();

    int sound = 0;
    int level = kSoundTestFullLevel;
    bool keyOffNext = true;
    for (;;) {
        const int key = host::nextConsoleKey();
        // A console whose input has ended can send no Esc: the test ends as if it had.
        if (key == host::kConsoleInputEnded || key == kSoundTestEscape) {
            restoreMark();
            return;
        }
        switch (key) {
        case kSoundTestPlay:
            play(1, sound, 0);
            keyOffNext = true;
            break;
        case kSoundTestKeyOffOn:
            if (keyOffNext) {
                keyOff(sound);
                std::printf("KeyOff\n");
            } else {
                keyOn(sound);
                std::printf("KeyOn\n");
            }
            keyOffNext = !keyOffNext;
            break;
        case kSoundTestPlayNext:
            play(1, sound, 0);
            std::printf("play no : %d\n", sound);
            sound = (sound + 1) % kSoundListRecords;
            break;
        // The pan keys act on sound 0 whichever sound is current, as the test always did.
        case kSoundTestPanLeft:
            setPan(0, kSoundTestPanLeftValue);
            break;
        case kSoundTestPanRight:
            setPan(0, kSoundTestPanRightValue);
            break;
        case kSoundTestLevelUp:
            level = level == kSoundTestFullLevel ? 0 : level + 1;
            setLevel(sound, level);
            break;
        case kSoundTestLevelDown:
            level = level == 0 ? kSoundTestFullLevel : level - 1;
            setLevel(sound, level);
            break;
        default:
            break;
        }
        std::fflush(stdout);
    }
}

}  // namespace platform
