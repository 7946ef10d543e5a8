/*
 * Keeps the EEPROM words in a 128-byte file, low byte first, and writes it from a background
 * thread. The constructor checks the image's folder and load reads the image once; either can turn
 * saving off through stopSaving, which reports the reason only once. save packs the words into
 * pending_ under mutex_ and bumps requested_. run, started by the first save, copies the newest
 * pending_ and writes it outside the lock through write, which replaces the file by way of a
 * temporary one. finished_ catching up with requested_ releases flush, and the destructor lets run
 * finish what is outstanding before joining it.
 */
#include "host/EepromImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace host {

namespace {

std::string errnoText(int error)
{
    return std::strerror(error);
}

// The rename is durable only once the folder's entry is.
void syncFolder(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // An image path with no folder part, such as a bare file name, lives in the working folder, so
    // "." is synced.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void reportSettingsInMemoryOnly(const std::string& reason)
{
    std::fprintf(stderr, "%s%s\n", kMemoryOnlyMessage, reason.c_str());
}

EepromImageFile::EepromImageFile(std::string path) : path_(std::move(path)), saving_(!path_.empty())
{
    if (!saving_)
        return;
    // Said at start, not at the first coin: the operator should know before the audit is lost.
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    const std::string shown = folder.empty() ? std::string(".") : folder.string();
    struct stat status {};
    int error = 0;
    // The folder must exist, be a folder, and allow both writing and searching, which creating and
    // renaming the temporary file need; each failure's errno goes into the one-time report.
    if (::stat(shown.c_str(), &status) != 0)
        error = errno;
    else if (!S_ISDIR(status.st_mode))
        error = ENOTDIR;
    else if (::access(shown.c_str(), W_OK | X_OK) != 0)
        error = errno;
    if (error != 0)
        stopSaving("cannot write to the folder " + shown + ": " + errnoText(error));
}

EepromImageFile::~EepromImageFile()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool EepromImageFile::saving() const
{
    std::lock_guard lock(mutex_);
    return saving_;
}

void EepromImageFile::setStepHook(StepHook hook)
{
    std::lock_guard lock(mutex_);
    hook_ = hook;
}

void EepromImageFile::stopSaving(const std::string& reason)
{
    // Called under mutex_ from load, or from the constructor before any thread exists; reported_
    // keeps a second reason off stderr.
    saving_ = false;
    if (!reported_) {
        reportSettingsInMemoryOnly(reason);
        reported_ = true;
    }
}

void EepromImageFile::load(std::uint16_t (&words)[kEepromWords])
{
    std::lock_guard lock(mutex_);
    if (path_.empty())
        return;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path_, error);
    // Tested before `error`, so a missing image leaves the erased words untouched and keeps saving
    // on, instead of counting as a read failure.
    if (status.type() == std::filesystem::file_type::not_found)
        return;  // no image yet: an erased chip
    if (error) {
        stopSaving("cannot read the EEPROM image " + path_ + ": " + error.message());
        return;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        stopSaving("the EEPROM image " + path_ + " is a folder, not a file");
        return;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        stopSaving("the EEPROM image " + path_ + " is not a regular file");
        return;
    }
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (!file) {
        stopSaving("cannot read the EEPROM image " + path_ + ": " + errnoText(errno));
        return;
    }
    // One byte more than an image, so a read that fills all of it shows the file is too long.
    std::uint8_t bytes[kEepromImageBytes + 1];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
    const bool failed = std::ferror(file) != 0;
    // errno is kept before fclose, which may change it.
    const int readError = errno;
    std::fclose(file);
    if (failed) {
        stopSaving("cannot read the EEPROM image " + path_ + ": " + errnoText(readError));
        return;
    }
    // Only whole words are taken: a 101-byte file gives kept 101, the loop stops at i = 100, and
    // words 0 to 49 are filled while 50 to 63 keep their values.
    const std::size_t kept = got < kEepromImageBytes ? got : kEepromImageBytes;
    for (std::size_t i = 0; i + 1 < kept; i += 2)
        words[i / 2] = static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8));
    // A wrong size is reported but saving stays on, so the next save writes a full 128-byte image
    // over it.
    if (got != kEepromImageBytes) {
        const std::uintmax_t size = std::filesystem::file_size(path_, error);
        // file_size gives the true length of a long file; if it fails, the count read is printed
        // instead.
        const std::uintmax_t found = error ? got : size;
        const std::size_t whole = kept / 2;
        if (got < kEepromImageBytes)
            std::fprintf(stderr,
                         "serial EEPROM image %s is damaged: it holds %ju bytes, not %d; the chip keeps its %zu whole "
                         "word%s and reads the rest as erased\n",
                         path_.c_str(), found, kEepromImageBytes, whole, whole == 1 ? "" : "s");
        else
            std::fprintf(stderr,
                         "serial EEPROM image %s is damaged: it holds %ju bytes, not %d; the chip takes its first %d "
                         "bytes\n",
                         path_.c_str(), found, kEepromImageBytes, kEepromImageBytes);
    }
}

void EepromImageFile::save(const std::uint16_t (&words)[kEepromWords])
{
    std::lock_guard lock(mutex_);
    if (!saving_)
        return;
    for (int i = 0; i < kEepromWords; ++i) {
        pending_[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
        pending_[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
    }
    // A newer save overwrites pending_ before run copies it, so of several waiting saves only the
    // newest is written; requested_ still counts each one.
    ++requested_;
    // The thread starts with the first save, so a chip that is never programmed never writes.
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    wake_.notify_all();
}

void EepromImageFile::flush()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_ == requested_; });
}

void EepromImageFile::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // Wakes for a new request or for stop_; even with stop_ set it writes anything
        // outstanding, and it exits only once finished_ equals requested_.
        wake_.wait(lock, [this] { return stop_ || finished_ != requested_; });
        if (finished_ == requested_)
            return;
        const std::uint64_t generation = requested_;
        std::uint8_t bytes[kEepromImageBytes];
        std::memcpy(bytes, pending_, sizeof bytes);
        const StepHook hook = hook_;
        // The file is written with the lock released, so save and saving do not wait on the disk.
        lock.unlock();
        const std::string problem = write(bytes, hook);
        lock.lock();
        // The chip keeps its words either way; the operator hears of it once, not at every coin.
        if (!problem.empty() && !reported_) {
            reportSettingsInMemoryOnly(problem);
            reported_ = true;
        }
        // finished_ jumps to the generation copied; saves requested during the write leave it
        // below requested_, so the loop runs again. A failed write leaves saving_ on, so later
        // saves still try.
        finished_ = generation;
        done_.notify_all();
    }
}

std::string EepromImageFile::write(const std::uint8_t (&bytes)[kEepromImageBytes], StepHook hook) const
{
    const std::string temporary = path_ + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return "cannot write " + temporary + ": " + errnoText(errno);
    std::string problem;
    if (std::fwrite(bytes, 1, kEepromImageBytes, file) != kEepromImageBytes || std::fflush(file) != 0)
        problem = "cannot write " + temporary + ": " + errnoText(errno);
    // The hook runs after each step whether or not that step failed, so a test can stop the
    // process at every point.
    if (hook)
        hook(Step::temporaryWritten);
    if (problem.empty() && ::fsync(::fileno(file)) != 0)
        problem = "cannot sync " + temporary + ": " + errnoText(errno);
    if (hook)
        hook(Step::temporarySynced);
    // fclose runs even after an error so the stream is released; its own failure is recorded only
    // when nothing failed earlier.
    if (std::fclose(file) != 0 && problem.empty())
        problem = "cannot write " + temporary + ": " + errnoText(errno);
    if (problem.empty() && std::rename(temporary.c_str(), path_.c_str()) != 0)
        problem = "cannot replace " + path_ + ": " + errnoText(errno);
    if (!problem.empty()) {
        // On any failure the temporary file is removed and the image is left as it was, since
        // rename is the only step that touches it.
        std::remove(temporary.c_str());
        return problem;
    }
    syncFolder(path_);
    if (hook)
        hook(Step::replaced);
    return {};
}

// Returns an empty string with `problem` set on failure; create_directories reports no error when
// the folder already exists.
std::string userDataFolder(std::string& problem)
{
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            problem = "neither XDG_DATA_HOME nor HOME names an absolute folder";
            return {};
        }
        // For example, HOME=/home/u with no absolute XDG_DATA_HOME gives /home/u/.local/share.
        base = std::filesystem::path(home) / ".local" / "share";
    }
    const std::filesystem::path folder = base / "vork3d";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        problem = "cannot create the folder " + folder.string() + ": " + error.message();
        return {};
    }
    return folder.string();
}

}  // namespace host
