/*
 * Test doubles for the Console's settings store, sound output and 2-D canvas, each turning what it
 * is asked into public members that tests inspect afterwards. FakeSettingsStore keeps
 * kSettingsWords values in memory, starting at -1 in each, and snapshots every write.
 * RecordingSound appends one text line per call and keeps a current music number and a status to
 * answer queries. RecordingCanvas turns draw calls into text lines and offers lookups over that
 * log. The only state reached outside these objects is the allocator's request list, which
 * clearSoundRequests empties.
 */
#pragma once
// Recorders standing in for the settings store, the sound voices and the 2-D drawing.

#include <cstdio>
#include <string>
#include <vector>

#include "console/CabinetPorts.h"
#include "console/Canvas2d.h"
#include "console/PlayerControls.h"
#include "platform/SoundVoiceAllocator.h"

namespace consoletest {

class FakeSettingsStore : public console::SettingsStore {
public:
    // Copies every stored word out and counts the read, so a test can tell whether the settings
    // were actually fetched.
    void readSettings(console::SettingsImage& values) override
    {
        for (int i = 0; i < console::kSettingsWords; ++i)
            values[i] = stored[i];
        ++reads;
    }
    void writeSettings(const console::SettingsImage& values) override
    {
        // Each write is kept whole and in order, so a test can compare the last image with
        // something like {1, coinType, 1, total}.
        std::vector<std::int32_t> image(values, values + console::kSettingsWords);
        writes.push_back(image);
        for (int i = 0; i < console::kSettingsWords; ++i)
            stored[i] = values[i];
    }

    // Every word starts at -1, which CabinetStateTests shows is range-checked into the defaults
    // {1, 2, 1, 0}.
    std::int32_t stored[console::kSettingsWords] = {-1, -1, -1, -1};
    std::vector<std::vector<std::int32_t>> writes;
    int reads = 0;
};

class RecordingSound : public console::SoundOutput {
public:
    // Logs only the first name and the attenuation, and answers 1 for every load.
    int loadSound(const char* a, const char*, const char*, int attenuation) override
    {
        log.push_back(std::string("loadSound(") + a + "," + std::to_string(attenuation) + ")");
        return 1;
    }
    void pollSoundVoices() override { ++polls; }
    void playSound(int sound, int variant) override { add("playSound", sound, variant); }
    void playMusic(int music) override
    {
        add("playMusic", music);
        // current follows the last playMusic or stopMusic, so currentMusic answers 0 after a stop.
        current = music;
    }
    void stopMusic() override
    {
        log.emplace_back("stopMusic");
        current = 0;
    }
    int currentMusic() override { return current; }
    void playTestSound(int sound) override { add("playTestSound", sound); }
    void stopTestSound() override { log.emplace_back("stopTestSound"); }
    int musicStatus() override
    {
        log.emplace_back("musicStatus");
        return status;
    }
    void restartMusic() override { log.emplace_back("restartMusic"); }
    // The tick's requests are the allocator's; the recorder notes the calls and clears them as the board would.
    void playRequestedSounds() override { log.emplace_back("playRequestedSounds"); }
    void clearSoundRequests() override
    {
        log.emplace_back("clearSoundRequests");
        // Empties the allocator's shared request list, so requests from one frame do not carry
        // into the next.
        platform::clearSoundRequests();
    }

    // These helpers build the logged text, e.g. playSound(26, 0) becomes "playSound(26,0)", the
    // exact line the coin tests count.
    void add(const char* name, int a) { log.push_back(std::string(name) + "(" + std::to_string(a) + ")"); }
    void add(const char* name, int a, int b)
    {
        log.push_back(std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }

    std::vector<std::string> log;
    int polls = 0;
    int current = 0;
    int status = 1;  // what musicStatus answers
};

// Records every call as a line of text, colours with two decimals; widths follow font 0 (8 per character) or a
// fixed 12 per character for font 1.
class RecordingCanvas : public console::Canvas2d {
public:
    RecordingCanvas(int w, int h) : w_(w), h_(h) {}

    void enter2d() override { calls.emplace_back("enter2d"); }
    void setColor(float r, float g, float b, float a) override
    {
        char text[64];
        // "%.2f" rounds each channel to two decimals, so 0.5 is logged as "0.50" and close values
        // compare equal.
        std::snprintf(text, sizeof text, "color %.2f %.2f %.2f %.2f", r, g, b, a);
        calls.emplace_back(text);
    }
    void printText(int x, int y, int font, const char* text) override
    {
        calls.push_back("print " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(font) + " " +
                        text);
    }
    int textWidth(const char* text, int font) override
    {
        // Example: "QUIT" is 4 * 8 = 32 wide in font 0, and 4 * 12 = 48 in any other font, not
        // only font 1.
        return static_cast<int>(std::string(text).size()) * (font == 0 ? 8 : 12);
    }
    void drawRect(int x0, int y0, int x1, int y1) override { rect("drawRect", x0, y0, x1, y1); }
    void fillRect(int x0, int y0, int x1, int y1) override { rect("fillRect", x0, y0, x1, y1); }
    int width() const override { return w_; }
    int height() const override { return h_; }

    // Matches whole logged lines only; use count for a prefix match.
    bool has(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }
    // The colour in force when `call` was made, or "" when it was not made.
    std::string colorAt(const std::string& call) const
    {
        std::string color;
        // Walks the log in order, remembering the latest colour line. For color A, print X, color
        // B, asking about print X gives A. A call made before any setColor also gives "", the same
        // answer as a missing call.
        for (const std::string& c : calls) {
            if (c.rfind("color ", 0) == 0)
                color = c;
            if (c == call)
                return color;
        }
        return "";
    }
    // rfind(prefix, 0) == 0 is a starts-with test, so "fillRect" counts every fillRect whatever
    // its coordinates.
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;

private:
    void rect(const char* name, int x0, int y0, int x1, int y1)
    {
        calls.push_back(std::string(name) + " " + std::to_string(x0) + " " + std::to_string(y0) + " " +
                        std::to_string(x1) + " " + std::to_string(y1));
    }

    // Fixed at construction; width and height answer these however the canvas is drawn on.
    int w_;
    int h_;
};

}  // namespace consoletest
