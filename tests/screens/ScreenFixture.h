#pragma once
// The real Console on the built data set for the screens' tests: frames driven with input words, the 2-D overlay read
// back from the recorded GL calls as texts, fades and quads, the sounds and music from the recorder, and the game
// state after each frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/FontTables.h"
#include "platform/SoundVoiceAllocator.h"
#include "tests/tools/BuiltDataConsole.h"

namespace screenstest {

// Input words.
inline constexpr std::uint32_t kLeft = 1u << 0, kUp = 1u << 1, kRight = 1u << 2, kDown = 1u << 3, kFire = 1u << 4,
                               kBomb = 1u << 5, kStart = 1u << 6, kCoin = 1u << 7, kTest = 1u << 8;

// One primitive of the overlay: a text (decoded from the panel's glyphs), or a quad or triangles with their colour,
// texture and corners (y from the top of the viewport).
struct OverlayOp {
    std::string text;  // empty unless a text
    int font = -1;
    int x = 0;
    int y = 0;
    float r = 0, g = 0, b = 0, a = 0;
    unsigned texture = 0;  // 0 untextured
    int mode = 0;
    std::vector<consoletest::Vertex> corners;
};

// Reads the recorded calls back into primitives.
inline std::vector<OverlayOp> decodeOverlay(const consoletest::RecordingGl& gl, unsigned panel, int height)
{
    std::vector<OverlayOp> ops;
    float colour[4] = {1, 1, 1, 1};
    bool textured = false;
    unsigned bound = 0;
    std::size_t primitive = 0;
    for (const std::string& call : gl.calls) {
        if (call.rfind("color4f ", 0) == 0) {
            std::sscanf(call.c_str() + 8, "%f %f %f %f", &colour[0], &colour[1], &colour[2], &colour[3]);
        } else if (call == "enable 3553") {
            textured = true;
        } else if (call == "disable 3553") {
            textured = false;
        } else if (call.rfind("bindTexture ", 0) == 0) {
            bound = static_cast<unsigned>(std::stoul(call.substr(12)));
        } else if (call.rfind("begin ", 0) == 0 && primitive < gl.primitives.size()) {
            OverlayOp op;
            op.mode = std::stoi(call.substr(6));
            op.r = colour[0];
            op.g = colour[1];
            op.b = colour[2];
            op.a = colour[3];
            op.texture = textured ? bound : 0;
            op.corners = gl.primitives[primitive++];
            for (consoletest::Vertex& v : op.corners)
                v.y = static_cast<float>(height) - v.y;
            if (op.texture == panel && op.mode == GL_QUADS && !op.corners.empty() && op.corners.size() % 4 == 0) {
                const int glyphHeight = static_cast<int>(std::lround((op.corners[2].t - op.corners[0].t) * 256));
                if (glyphHeight == console::kFont0Size || glyphHeight == console::kFont1Height) {
                    op.font = glyphHeight == console::kFont0Size ? 0 : 1;
                    const console::Font& font = console::fontOf(op.font);
                    for (std::size_t q = 0; q < op.corners.size(); q += 4) {
                        const int s = static_cast<int>(std::lround(op.corners[q].s * 256));
                        const int t = static_cast<int>(std::lround(op.corners[q].t * 256));
                        for (int g = 0; g < console::kFontGlyphs; ++g) {
                            if (font.glyphs[g].width > 0 && font.glyphs[g].x == s && font.glyphs[g].y == t) {
                                op.text += static_cast<char>(g + console::kFirstGlyphChar);
                                break;
                            }
                        }
                    }
                    op.x = static_cast<int>(std::lround(op.corners[0].x));
                    op.y = static_cast<int>(std::lround(op.corners[0].y));
                }
            }
            ops.push_back(op);
        }
    }
    return ops;
}

class ScreenFixture : public toolstest::BuiltDataConsole {
protected:
    void SetUp() override
    {
        BuiltDataConsole::SetUp();
        if (IsSkipped())
            return;
        platform::resetSoundVoiceState();
    }

    stage::Stage& world() { return console->stage; }
    stage::PlayerStatus& player(int p) { return console->stage.playerStatuses[p]; }
    console::GameState state() const { return console->gameState; }

    // Powers on and stops on the title's first frame (its set-up comes next).
    void toTitle()
    {
        powerOn();
        ASSERT_EQ(state(), console::GameState::Title);
    }

    // From power-on, `credits` on the title and player 1 starting on its 13th frame; stops before the aircraft
    // select's set-up frame.
    void toSelect(int credits = 1)
    {
        toTitle();
        console->credits = credits;
        run(12);
        step(kStart);
        while (state() == console::GameState::Title)
            step();
        ASSERT_EQ(state(), console::GameState::AircraftSelect);
    }

    // On from the start: player 1 confirms aircraft 0 once the select has faded in; stops before the set-up frame of
    // the stage intro of `course`.
    void toIntro(int course = 0, int credits = 1)
    {
        toSelect(credits);
        run(13);
        step(kFire);
        while (state() == console::GameState::AircraftSelect)
            step();
        ASSERT_EQ(state(), console::GameState::StageIntro);
        console->stageIndex = course;
    }

    // On from the start: the stage intro of `course` skipped with fire held; stops before the play screen's set-up
    // frame.
    void toPlay(int course = 0, int credits = 1)
    {
        toIntro(course, credits);
        while (state() == console::GameState::StageIntro)
            step(kFire);
        ASSERT_EQ(state(), console::GameState::Play);
        ASSERT_EQ(console->subState, 0);
    }

    // One frame, its overlay kept for `overlay()`.
    void step(std::uint32_t word1 = 0, std::uint32_t word2 = 0)
    {
        gl.calls.clear();
        gl.primitives.clear();
        frame(word1, word2);
    }
    void run(int frames, std::uint32_t word1 = 0, std::uint32_t word2 = 0)
    {
        for (int i = 0; i < frames; ++i)
            step(word1, word2);
    }
    // Frames until the state changes, at most `limit`; the frames run.
    int runUntilStateChanges(int limit = 100000)
    {
        const console::GameState from = state();
        int frames = 0;
        while (state() == from && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }

    std::vector<OverlayOp> overlay() const
    {
        return decodeOverlay(gl, static_cast<unsigned>(console->panel.glName), console->viewportHeight);
    }
    // The texts of the last frame, each as "text@x,y".
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const OverlayOp& op : overlay()) {
            if (op.font >= 0)
                out.push_back(op.text + "@" + std::to_string(op.x) + "," + std::to_string(op.y));
        }
        return out;
    }
    bool shows(const std::string& text) const
    {
        for (const OverlayOp& op : overlay()) {
            if (op.font >= 0 && op.text == text)
                return true;
        }
        return false;
    }
    // The last frame's fade quad in percent, -1 when it drew none.
    int fade() const
    {
        int value = -1;
        const float w = static_cast<float>(console->viewportWidth);
        const float h = static_cast<float>(console->viewportHeight);
        for (const OverlayOp& op : overlay()) {
            if (op.texture == 0 && op.mode == GL_QUADS && op.corners.size() == 4 && op.r == 0 && op.g == 0 &&
                op.b == 0 && op.corners[1].x == w && op.corners[2].y == h && op.corners[0].x == 0 &&
                op.corners[0].y == 0)
                value = static_cast<int>(std::lround(op.a * 100.0f));
        }
        return value;
    }

    // The sound log from index `from` on, and how many entries equal `entry`.
    std::vector<std::string> soundsSince(std::size_t from) const
    {
        std::vector<std::string> out;
        for (std::size_t i = from; i < sound.log.size(); ++i) {
            const std::string& s = sound.log[i];
            if (s != "playRequestedSounds" && s != "clearSoundRequests" && s != "musicStatus")
                out.push_back(s);
        }
        return out;
    }
    int countSound(const std::string& entry) const
    {
        int n = 0;
        for (const std::string& s : sound.log)
            n += s == entry ? 1 : 0;
        return n;
    }
};

}  // namespace screenstest
