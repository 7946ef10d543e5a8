#pragma once
// A port bus that records every access before passing it on to the devices mapped on it, installed as the
// game's bus for the lifetime of the object.

#include <cstdint>
#include <string>
#include <vector>

#include "host/PortBus.h"

namespace testsupport {

struct PortAccess {
    bool write;
    std::uint16_t port;
    std::uint16_t value;
    bool operator==(const PortAccess&) const = default;
};

class RecordingPortBus : public host::PortBus {
public:
    RecordingPortBus() { host::setPortBus(this); }
    ~RecordingPortBus() override { host::setPortBus(nullptr); }
    RecordingPortBus(const RecordingPortBus&) = delete;
    RecordingPortBus& operator=(const RecordingPortBus&) = delete;

    std::uint16_t in16(std::uint16_t port) override
    {
        const std::uint16_t value = host::PortBus::in16(port);
        accesses.push_back({false, port, value});
        return value;
    }
    void out16(std::uint16_t port, std::uint16_t value) override
    {
        accesses.push_back({true, port, value});
        host::PortBus::out16(port, value);
    }

    std::vector<PortAccess> writes() const
    {
        std::vector<PortAccess> result;
        for (const PortAccess& a : accesses)
            if (a.write)
                result.push_back(a);
        return result;
    }

    std::vector<PortAccess> accesses;
};

// The byte writes (the PC timer's programming) as "port<value " text, installed as the game's bus while it lives.
class ByteWriteLog final : public host::PortBus {
public:
    ByteWriteLog() { host::setPortBus(this); }
    ~ByteWriteLog() override { host::setPortBus(nullptr); }
    ByteWriteLog(const ByteWriteLog&) = delete;
    ByteWriteLog& operator=(const ByteWriteLog&) = delete;

    void out8(std::uint16_t port, std::uint8_t value) override
    {
        log += std::to_string(port) + "<" + std::to_string(value) + " ";
    }

    std::string log;
};

}  // namespace testsupport
