/*
 * Reads the game's state after each frame into a TraceRow and turns that row, with the frame's
 * sound calls, into one text line. traceRow only reads the game, and traceLine only formats.
 * FrameTrace keeps the last row it wrote as its only state and writes a line only when the new row
 * differs from it or the frame made any sound call. last_ starts as an all -1 row, so the first
 * frame is compared against that.
 */
#include "tools/capture/FrameTrace.h"

#include "screens/ScreenPeek.h"

namespace capture {

namespace {

// Gives the state alone, or "state:countdown" when a countdown is shown: state 2 with countdown 5
// gives "2:5", and countdown -1 gives "2".
std::string player(int state, int countdown)
{
    std::string text = std::to_string(state);
    if (countdown >= 0)
        text.append(":").append(std::to_string(countdown));
    return text;
}

// " word n n ..." with the numbers of the calls of one kind, or nothing when the frame made none.
std::string calls(const SoundLog& sound, SoundCallKind kind, const char* word)
{
    std::string text;
    for (int i = 0; i < sound.count(); ++i) {
        if (sound.call(i).kind == kind)
            text.append(" ").append(std::to_string(sound.call(i).number));
    }
    // The word goes in front only when some call matched, so sounds 4 and 9 give " sound 4 9" and
    // no match gives an empty string.
    return text.empty() ? text : std::string(" ").append(word).append(text);
}

// Music and its stops are gathered in one pass so that they keep their order, as in " music 11
// stop".
std::string music(const SoundLog& sound)
{
    std::string text;
    for (int i = 0; i < sound.count(); ++i) {
        const SoundCall& call = sound.call(i);
        if (call.kind == SoundCallKind::Music)
            text.append(" ").append(std::to_string(call.number));
        else if (call.kind == SoundCallKind::MusicStop)
            text += " stop";
    }
    return text.empty() ? text : std::string(" music").append(text);
}

}  // namespace

TraceRow traceRow(const console::Console& game)
{
    TraceRow row;
    row.gameState = static_cast<int>(game.getGameState());
    row.subState = game.subState;
    row.menuOpen = game.getOperatorMenuOpen();
    row.menuScreen = game.operatorMenu().subScreen();
    for (int p = 0; p < 2; ++p) {
        row.players[p] = game.stage.playerStatus(p).state;
        row.countdowns[p] = screens::shownCountdown(game, p);
    }
    row.credits = game.credits;
    row.coins = game.coinRemainder;
    row.fade = screens::shownFade(game);
    return row;
}

std::string traceLine(int frame, const TraceRow& row, const SoundLog& sound)
{
    std::string line = "frame " + std::to_string(frame) + " state " + std::to_string(row.gameState) + " sub " +
                       std::to_string(row.subState) + " menu " + std::to_string(row.menuOpen) + " screen " +
                       std::to_string(row.menuScreen) + " players " + player(row.players[0], row.countdowns[0]) +
                       " " + player(row.players[1], row.countdowns[1]) + " credits " + std::to_string(row.credits) +
                       " coins " + std::to_string(row.coins) + " fade " +
                       (row.fade >= 0 ? std::to_string(row.fade) : std::string("-"));
    return line + music(sound) + calls(sound, SoundCallKind::Sound, "sound") +
           calls(sound, SoundCallKind::Requested, "requested");
}

// last_ changes only when a line is written.
void FrameTrace::afterFrame(int frame, const console::Console& game, const SoundLog& sound)
{
    const TraceRow row = traceRow(game);
    // An unchanged row is skipped only when the frame also made no sound call.
    if (row == last_ && sound.count() == 0)
        return;
    last_ = row;
    std::fprintf(file_, "%s\n", traceLine(frame, row, sound).c_str());
}

}  // namespace capture
