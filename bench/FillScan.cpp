/*
 * Plays a course once with an occlusion query around every frame, keeps the unfaded frames with
 * their fragment count and the world vertices they sent, then chooses from that list the frames to
 * time. scanCourse switches the world calls to counting and drawing for the whole scan and puts
 * the real calls back before returning. pickCandidates works on its own copy of the scan, so its
 * sorting leaves the caller's list as it was. It returns candidates in frame order with medianMs
 * left at zero.
 */
#include "bench/FillScan.h"

#include <algorithm>
#include <cstdlib>

#include "bench/FillQuery.h"

namespace bench {

namespace {

// The scan stops after this many frames even while play goes on.
constexpr int kScanFrames = 12000;
// At most this many fill candidates; the vertex frame can add one more, so at most five come back.
constexpr int kFillCandidates = 4;
constexpr int kMomentFrames = 32;  // fill candidates lie a second of play apart

}  // namespace

std::vector<ScannedFrame> scanCourse(CoursePlay& play, int course, int& framesScanned)
{
    std::vector<ScannedFrame> frames;
    enterPlay(play, course);
    countAndDrawWorldCalls(play);
    FillQuery query;
    for (int frame = 0; frame < kScanFrames; ++frame) {
        // Reset before each frame, so the count read below is this frame's alone.
        worldVertices() = 0;
        // The query brackets the whole played frame, so the count covers everything it drew.
        query.begin();
        const bool playing = playFrame(play);
        const std::uint64_t fragments = query.end();
        // The frame that ends play is dropped and not counted; if the very first frame ends it,
        // framesScanned keeps the caller's value.
        if (!playing)
            break;
        framesScanned = frame + 1;
        // Faded frames still count in framesScanned but are not kept.
        if (unfaded(play))
            frames.push_back({frame, play.game->stage.getCurrentStep(), fragments, worldVertices()});
    }
    realCalls(play);
    return frames;
}

std::vector<Candidate> pickCandidates(std::vector<ScannedFrame> frames)
{
    std::vector<Candidate> picked;
    // A frame is taken when it lies within 31 frames of a picked one: with 100 picked, 131 is
    // taken and 132 is free.
    const auto taken = [&picked](int frame) {
        return std::any_of(picked.begin(), picked.end(), [frame](const Candidate& c) {
            return std::abs(c.scanned.frame - frame) < kMomentFrames;
        });
    };
    const auto mostVertices = std::max_element(frames.begin(), frames.end(), [](const auto& a, const auto& b) {
        return a.vertices < b.vertices;
    });
    // An empty scan yields frame -1, which the check below skips.
    const ScannedFrame vertexFrame = mostVertices != frames.end() ? *mostVertices : ScannedFrame{};
    // Stable, so among equal fill the earlier frame comes first and wins.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto& a, const auto& b) { return a.fragments > b.fragments; });
    for (const ScannedFrame& f : frames) {
        if (static_cast<int>(picked.size()) == kFillCandidates)
            break;
        if (!taken(f.frame))
            picked.push_back({f});
    }
    // The vertex frame is not checked against kMomentFrames, so it may sit close to a fill
    // candidate.
    const bool vertexFrameTaken = std::any_of(picked.begin(), picked.end(), [&](const Candidate& c) {
        return c.scanned.frame == vertexFrame.frame;
    });
    if (vertexFrame.frame >= 0 && !vertexFrameTaken)
        picked.push_back({vertexFrame});
    std::sort(picked.begin(), picked.end(),
              [](const auto& a, const auto& b) { return a.scanned.frame < b.scanned.frame; });
    return picked;
}

}  // namespace bench
