#pragma once
// The serial EEPROM's contents on disk: a 128-byte file, each of the 64 words low byte first. A save replaces the
// whole file (a temporary file beside it, written, synced, then renamed over it) on a thread of its own, so it costs
// the caller a copy of 128 bytes and a killed process leaves either the previous image or the new one. A save asked
// for while another is being written is written after it; of several waiting, only the newest is.
//
// The file lives in the user's data folder. When that folder cannot be made or written, or the image there cannot be
// read, the contents are kept in memory only, and that is said once on stderr; a damaged image (a folder in its
// place, the wrong size) is described as found.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace host {

inline constexpr int kEepromWords = 64;
inline constexpr int kEepromImageBytes = kEepromWords * 2;
inline constexpr const char* kEepromImageName = "eeprom93c46.bin";
inline constexpr const char* kMemoryOnlyMessage = "settings are kept in memory only: ";

// Prints kMemoryOnlyMessage with the reason on stderr.
void reportSettingsInMemoryOnly(const std::string& reason);

class EepromImageFile {
public:
    // An empty path keeps the contents in memory only, silently.
    explicit EepromImageFile(std::string path);
    // Writes the saves already asked for, then stops the saving thread.
    ~EepromImageFile();
    EepromImageFile(const EepromImageFile&) = delete;
    EepromImageFile& operator=(const EepromImageFile&) = delete;

    // Fills `words` from the image; a missing image leaves them as they are (an erased chip), and so does one that
    // cannot be read, which also stops all saving: a save would replace settings that may still be good.
    void load(std::uint16_t (&words)[kEepromWords]);

    void save(const std::uint16_t (&words)[kEepromWords]);
    // Returns once every save asked for so far is on disk or has failed.
    void flush();

    // False when the contents are kept in memory only.
    bool saving() const;

    // The points of a save at which a test may stop the process, to show what a kill there leaves behind.
    enum class Step { temporaryWritten, temporarySynced, replaced };
    using StepHook = void (*)(Step step);
    void setStepHook(StepHook hook);

private:
    void run();
    // Returns why the image could not be replaced, or nothing.
    std::string write(const std::uint8_t (&bytes)[kEepromImageBytes], StepHook hook) const;
    void stopSaving(const std::string& reason);

    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::uint8_t pending_[kEepromImageBytes]{};
    std::uint64_t requested_ = 0;  // saves asked for
    std::uint64_t finished_ = 0;   // the newest of them written (or failed)
    bool saving_ = false;
    bool stop_ = false;
    bool reported_ = false;
    StepHook hook_ = nullptr;
    std::thread thread_;
};

// The folder for the user's persistent files: $XDG_DATA_HOME/vork3d (when absolute), else ~/.local/share/vork3d;
// created when missing. Empty when neither can be formed or the folder cannot be made; `problem` then says why.
std::string userDataFolder(std::string& problem);

}  // namespace host
