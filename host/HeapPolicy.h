#pragma once
// How the C library's heap treats freed memory. Mesa's software rasteriser builds each frame's scene from 64 KB
// blocks (one or more per state change, so a busy frame takes 100 MB and more) and frees them once the frame is
// drawn. By default the heap hands freed memory at its top back to the system, and the next frame faults every page
// in again: on a busy frame that costs more than the drawing. Keeping it makes the next frame reuse the same pages.

namespace host {

// The heap keeps up to this much free memory at its top instead of returning it.
inline constexpr int kKeptHeapBytes = 256 * 1024 * 1024;
// Blocks up to this size come from the heap rather than from mappings of their own.
inline constexpr int kHeapBlockLimit = 32 * 1024 * 1024;

// Called once at start-up, before the first frame.
void keepFreedHeap();

}  // namespace host
