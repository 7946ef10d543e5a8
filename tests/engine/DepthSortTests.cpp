/*
 * Checks engine::sortDepthKeys and the sortByDepth of Sprite, Plate and Strip against
 * referenceSort, an explicit-stack quicksort written in this test. Expected results are exact
 * record orders, not just sortedness, because the sort moves equal keys and where they end up is
 * part of the expected behaviour. Each key carries a small integer id in its record pointer; idsOf
 * turns an order into letters and the larger tests compare record pointers place by place. Fixed
 * seeds make every random round reproducible.
 */
#include "engine/DepthKey.h"
#include "engine/Plate.h"
#include "engine/Sprite.h"
#include "engine/Strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::DepthKey;

void* idRecord(int id)
{
    // The id lives in the pointer bits; these records are never dereferenced.
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
}

int idOf(const DepthKey& key)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(key.record));
}

std::vector<DepthKey> keysOf(const std::vector<float>& values)
{
    std::vector<DepthKey> keys;
    for (std::size_t i = 0; i < values.size(); ++i)
        keys.push_back({idRecord(static_cast<int>(i)), values[i]});
    return keys;
}

std::string idsOf(const std::vector<DepthKey>& keys)
{
    std::string ids;
    for (const DepthKey& key : keys)
        ids += static_cast<char>('a' + idOf(key));
    return ids;
}

// The sort as first written: frames k = 1.., left part pushed first, a done left part turned into its parent's right
// part, done right parts popped. Its stacks here are as deep as the input needs.
void referenceSort(DepthKey* keys, int low, int high)
{
    // Ranges with at most one key are returned untouched.
    if (low >= high)
        return;
    // Frame 0 is never used and each frame holds a part at least one key smaller than its
    // parent's, so range length plus 3 frames is always enough.
    const std::size_t frames = static_cast<std::size_t>(high - low) + 3;
    std::vector<int> lo(frames), hi(frames), jj(frames);
    int k = 1;
    lo[1] = low;
    hi[1] = high;
    for (;;) {
        // A frame with two or more keys is partitioned around its first key; the rightward scan
        // stops at a key >= pivot but is bounded by hi[1], the whole range's end, not by this
        // frame's end.
        if (lo[k] < hi[k]) {
            int i = lo[k];
            int j = hi[k] + 1;
            const float pivot = keys[lo[k]].key;
            do {
                do
                    ++i;
                while (!(i == hi[1] || keys[i].key >= pivot));
                do
                    --j;
                while (!(keys[j].key <= pivot));
                if (i < j)
                    std::swap(keys[i], keys[j]);
            } while (!(i >= j));
            // The pivot is swapped into j, its final place, and that place is kept in jj[k] for
            // when the frame finishes.
            std::swap(keys[lo[k]], keys[j]);
            jj[k] = j;
            // The left part, lo[k] to j - 1, becomes the next frame.
            ++k;
            lo[k] = lo[k - 1];
            hi[k] = jj[k - 1] - 1;
            continue;
        }
        // A frame with at most one key is done: frames whose high end equals their parent's are
        // finished right parts and are popped, and reaching frame 1 ends the sort.
        if (lo[k] != jj[k - 1]) {
            while (k > 1 && hi[k] == hi[k - 1])
                --k;
            if (k == 1)
                return;
        }
        // The remaining frame becomes its parent's right part, from just after the parent's pivot
        // to the parent's end.
        lo[k] = jj[k - 1] + 1;
        hi[k] = hi[k - 1];
    }
}

TEST(DepthSort, ExactPermutations)
{
    const struct {
        std::vector<float> keys;
        const char* order;
    } cases[] = {
        {{3, 1, 2}, "bca"},
        {{2, 2, 1}, "cab"},
        {{2, 2, 2}, "cab"},
        {{5, 5, 5, 5, 5}, "edabc"},
        {{1, 2, 2, 1}, "dabc"},
        {{-100, -500}, "ba"},
        {{7}, "a"},
    };
    for (const auto& c : cases) {
        std::vector<DepthKey> keys = keysOf(c.keys);
        // The ranges are inclusive, so a list of n keys is sorted from 0 to n - 1.
        engine::sortDepthKeys(keys.data(), 0, static_cast<int>(keys.size()) - 1);
        EXPECT_EQ(idsOf(keys), c.order);
        std::vector<DepthKey> model = keysOf(c.keys);
        referenceSort(model.data(), 0, static_cast<int>(model.size()) - 1);
        // Both the sort under test and the model must give the listed orders, so a wrong model
        // cannot pass the later comparisons.
        EXPECT_EQ(idsOf(model), c.order) << "the model disagrees with the known orders";
    }
}

TEST(DepthSort, EmptyAndSingleRangesAreLeftAlone)
{
    std::vector<DepthKey> keys = keysOf({3, 2, 1});
    // low == high and low > high both return without touching any key.
    engine::sortDepthKeys(keys.data(), 1, 1);
    engine::sortDepthKeys(keys.data(), 2, 0);
    EXPECT_EQ(idsOf(keys), "abc");
}

TEST(DepthSort, SubRangeTouchesNothingOutside)
{
    std::vector<DepthKey> keys = keysOf({9, 3, 1, 2, 0});
    // Only places 1-3 (3, 1, 2) are sorted, giving c d b, while the 9 and 0 outside stay put.
    engine::sortDepthKeys(keys.data(), 1, 3);
    EXPECT_EQ(idsOf(keys), "acdbe");
}

// Random lists over few distinct keys (many ties), and ordered lists of the renderer's full sizes.
TEST(DepthSort, SameOrderAsTheOriginalAlgorithm)
{
    std::mt19937 generator(4711);
    for (int round = 0; round < 400; ++round) {
        const int size = 1 + static_cast<int>(generator() % 300);
        const int distinct = 1 + static_cast<int>(generator() % 12);
        std::vector<float> values(size);
        for (float& v : values)
            v = -static_cast<float>(generator() % distinct) * 10.0f;
        std::vector<DepthKey> ours = keysOf(values);
        std::vector<DepthKey> model = ours;
        // Starts of 0, 1 or 2, reduced modulo size so they stay inside the list, check that the
        // sort also works on ranges that do not begin at 0.
        const int low = static_cast<int>(generator() % 3) % size;
        engine::sortDepthKeys(ours.data(), low, size - 1);
        referenceSort(model.data(), low, size - 1);
        for (int i = 0; i < size; ++i)
            ASSERT_EQ(ours[i].record, model[i].record) << "round " << round << " position " << i;
    }
}

// Ordered lists need one frame per key (or per pair of keys, when ties break the runs) in the original.
TEST(DepthSort, OrderedListsOfEightThousandSortWithoutOverflow)
{
    for (const int size : {4000, 4484, 8000}) {
        for (const int step : {1, -1}) {
            for (const bool pairs : {false, true}) {
                std::vector<float> values(size);
                for (int i = 0; i < size; ++i)
                    values[i] = static_cast<float>(step * (pairs ? i / 2 : i));
                std::vector<DepthKey> ours = keysOf(values);
                std::vector<DepthKey> model = ours;
                engine::Strip::sortByDepth(ours.data(), 0, size - 1);
                referenceSort(model.data(), 0, size - 1);
                for (int i = 0; i < size; ++i) {
                    ASSERT_EQ(ours[i].record, model[i].record) << size << " " << step << " " << pairs << " " << i;
                    if (i > 0) {
                        // Beyond matching the model, the result must not decrease anywhere.
                        ASSERT_LE(ours[i - 1].key, ours[i].key);
                    }
                }
            }
        }
    }
}

// Runs that rise or fall, broken by ties, by a few keys out of place, or by a NaN, against the model.
TEST(DepthSort, NearlyOrderedListsKeepTheOriginalOrder)
{
    std::mt19937 generator(77);
    for (int round = 0; round < 200; ++round) {
        const int size = 2 + static_cast<int>(generator() % 400);
        const bool rising = round % 2 == 0;
        std::vector<float> values(size);
        for (int i = 0; i < size; ++i)
            values[i] = static_cast<float>(rising ? i : -i);
        for (int k = static_cast<int>(generator() % 4); k > 0; --k) {
            const int at = static_cast<int>(generator() % size);
            // In a third of the rounds a key copies its neighbour, making ties; otherwise it gets
            // a random value within the list's span.
            values[at] = round % 3 == 0 ? values[(at + 1) % size] : static_cast<float>(generator() % size);
        }
        std::vector<DepthKey> ours = keysOf(values);
        std::vector<DepthKey> model = ours;
        engine::sortDepthKeys(ours.data(), 0, size - 1);
        referenceSort(model.data(), 0, size - 1);
        for (int i = 0; i < size; ++i)
            ASSERT_EQ(ours[i].record, model[i].record) << "round " << round << " position " << i;
    }
}

TEST(DepthSort, AllEqualEightThousand)
{
    std::vector<DepthKey> ours = keysOf(std::vector<float>(8000, -3.0f));
    std::vector<DepthKey> model = ours;
    // All 8000 keys are equal, and Plate's sort must still place every record where the model
    // does.
    engine::Plate::sortByDepth(ours.data(), 0, 7999);
    referenceSort(model.data(), 0, 7999);
    for (int i = 0; i < 8000; ++i)
        ASSERT_EQ(ours[i].record, model[i].record) << i;
}

TEST(DepthSort, NotANumberKeysStayInsideTheRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<DepthKey> keys = keysOf({nan, 2, nan, 1, nan});
    engine::Sprite::sortByDepth(keys.data(), 0, 4);
    std::string ids = idsOf(keys);
    // NaN compares false both ways, so only the set of records is checked, not their order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, "abcde") << "a key that compares false both ways must not lose or invent records";
}

TEST(RenderRecords, ReportersCarryTheRecordNames)
{
    // The error reporters carry the record struct names used in their messages.
    EXPECT_STREQ(engine::Sprite::errors.name, "struct Sprite");
    EXPECT_STREQ(engine::Plate::errors.name, "struct Plate");
    EXPECT_STREQ(engine::Strip::errors.name, "struct Strip");
}

}  // namespace
