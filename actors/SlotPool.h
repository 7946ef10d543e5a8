#pragma once
// The slot-pool discipline of the actors, shots and effects: a fixed array of records with an alive flag, a
// high-water mark and a first-free index. Invariants, with N the capacity: 0 <= first free <= mark <= N; no record
// below first free is free; records at and above the mark are never visited and count as free whatever their flag
// holds, and each is cleared as the mark grows past it. A full pool drops the request.
//
// The actor array holds one record more than its capacity (the no-target sentinel at index N), so the clearing at
// a new mark of N touches the sentinel, which stays free. The shot and effect arrays end at N - 1: index N counts as
// free without a record being read or written there.

#include <cstddef>

namespace actors {

// Takes the first free slot and returns it, or -1 when the pool is full. The caller fills the record, alive flag
// included.
template <int Capacity, typename Record, std::size_t Size>
int allocateSlot(Record (&records)[Size], int& highWater, int& firstFree)
{
    static_assert(Size == Capacity || Size == Capacity + 1);
    if (firstFree >= Capacity)
        return -1;
    if (firstFree == highWater) {
        ++highWater;
        if (highWater < static_cast<int>(Size))
            records[highWater].alive = 0;
    }
    const int slot = firstFree;
    int next = slot + 1;
    // The record at the mark is free by the invariant, and N counts as free: neither is read.
    while (next < highWater && next < Capacity && records[next].alive != 0)
        ++next;
    firstFree = next;
    return slot;
}

// Frees slot i: clears its flag, lowers first free to it, and when it was the top slot lowers the mark past every
// free slot below. Returns false when the slot was already free (or is not a slot of the pool).
template <int Capacity, typename Record, std::size_t Size>
bool freeSlot(Record (&records)[Size], int& highWater, int& firstFree, int i)
{
    static_assert(Size == Capacity || Size == Capacity + 1);
    if (i < 0 || i >= Capacity || records[i].alive == 0)
        return false;
    records[i].alive = 0;
    if (i < firstFree)
        firstFree = i;
    if (i == highWater - 1) {
        while (highWater > 0 && records[highWater - 1].alive == 0)
            --highWater;
    }
    return true;
}

// Every pass over a pool: i from 0 while below the mark, re-read before each record, acting on live records. A
// record created during the pass above the current index is visited in the same pass.
template <typename Record, std::size_t Size, typename Action>
void forEachLive(Record (&records)[Size], const int& highWater, Action action)
{
    for (int i = 0; i < highWater && i < static_cast<int>(Size); ++i) {
        if (records[i].alive == 1)
            action(i);
    }
}

}  // namespace actors
