// The frame cache and the seek table on their own.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frame_cache.h"
#include "seek_table.h"

extern "C" {
#include <libavutil/avutil.h>
}

namespace {

// Commits frame n with a picture of its own, as the decode context does after decoding.
void CommitFrame(FrameCache* cache, int64_t n) {
  // The cache lends its spare frame, which stays out of the slots until the commit. Format and
  // size must be set before av_frame_get_buffer, which computes the allocation from them. The
  // first pixel holds the low 8 bits of n, so a test can tell whose picture it got back.
  AVFrame* frame = frameCacheSpare(cache, n);
  frame->format = AV_PIX_FMT_GRAY8;
  frame->width = 4;
  frame->height = 4;
  ASSERT_EQ(av_frame_get_buffer(frame, 0), 0);
  frame->data[0][0] = uint8_t(n);
  frameCacheCommit(cache);
}

class FrameCacheTest : public testing::Test {
 protected:
  // 32 slots and one spare make 33 entries. Frame n belongs to slot n mod 32, which the frame
  // numbers in the tests rely on.
  void SetUp() override { ASSERT_EQ(frameCacheCreate(&cache, 32), 0); }
  void TearDown() override {
    frameCacheDestroy(&cache);
    EXPECT_EQ(cache, nullptr);
  }
  // Every slot and the spare name a different entry, and together all 33 of them.
  void ExpectEntriesNamedOnce() {
    std::set<FrameCacheEntry*> named(cache->slots, cache->slots + cache->size);
    named.insert(cache->spare);
    // A set drops duplicates, so 33 distinct pointers mean that no entry is named twice and none
    // is lost by the exchanges between slots and spare.
    EXPECT_EQ(named.size(), cache->size + 1);
    for (FrameCacheEntry* entry : named) {
      // The upper bound is inclusive because the array has one entry more than there are slots.
      EXPECT_GE(entry, cache->frames);
      EXPECT_LE(entry, cache->frames + cache->size);
    }
  }
  FrameCache* cache = nullptr;
};

// 41 frames go into 32 slots: 32 to 40 land on the slots of 0 to 8 and replace them, which leaves
// 9 to 40.
TEST_F(FrameCacheTest, KeepsTheLastFrameOfEachResidue) {
  for (int64_t n = 0; n <= 40; n++) CommitFrame(cache, n);
  for (int64_t n = 0; n <= 8; n++) EXPECT_EQ(frameCacheGet(cache, n), nullptr) << n;
  for (int64_t n = 9; n <= 40; n++) {
    AVFrame* frame = frameCacheGet(cache, n);
    ASSERT_NE(frame, nullptr) << n;
    EXPECT_EQ(frame->data[0][0], uint8_t(n));
  }
  ExpectEntriesNamedOnce();
}

// 37 and 5 share a slot, since 37 = 32 + 5.
TEST_F(FrameCacheTest, CommitReplacesAndReleasesTheFrameOfTheSameSlot) {
  CommitFrame(cache, 37);
  AVFrame* old = frameCacheGet(cache, 37);
  ASSERT_NE(old, nullptr);
  CommitFrame(cache, 5);
  EXPECT_EQ(frameCacheGet(cache, 37), nullptr);
  ASSERT_NE(frameCacheGet(cache, 5), nullptr);
  EXPECT_EQ(frameCacheGet(cache, 5)->data[0][0], 5);
  // The evicted entry became the spare and holds no picture any more.
  EXPECT_EQ(cache->spare->frame, old);
  EXPECT_EQ(cache->spare->frameID, -1);
  EXPECT_EQ(old->buf[0], nullptr);
  ExpectEntriesNamedOnce();
}

// 35 would take slot 3, where frame 3 is. Borrowing the spare and filling it must not evict frame
// 3; only a commit does that. The discard frees the picture the spare was given.
TEST_F(FrameCacheTest, DiscardLeavesTheSlotsAsTheyWere) {
  CommitFrame(cache, 3);
  AVFrame* spare = frameCacheSpare(cache, 35);
  spare->format = AV_PIX_FMT_GRAY8;
  spare->width = spare->height = 2;
  ASSERT_EQ(av_frame_get_buffer(spare, 0), 0);
  frameCacheDiscard(cache);
  EXPECT_EQ(spare->buf[0], nullptr);
  EXPECT_EQ(frameCacheGet(cache, 35), nullptr);
  ASSERT_NE(frameCacheGet(cache, 3), nullptr);
  EXPECT_EQ(frameCacheGet(cache, 3)->data[0][0], 3);
}

TEST_F(FrameCacheTest, AnotherNumberInTheSlotOrAnEmptySlotIsAMiss) {
  CommitFrame(cache, 1);
  EXPECT_EQ(frameCacheGet(cache, 33), nullptr);  // slot 1 holds frame 1
  EXPECT_EQ(frameCacheGet(cache, 2), nullptr);   // slot 2 is empty (-1)
  // The empty slot 0 must not pass for frame 0, which is why an empty slot is marked with -1 and
  // not with zero.
  EXPECT_EQ(frameCacheGet(cache, 0), nullptr);
}

TEST_F(FrameCacheTest, FrameObjectsKeepTheirAddressesWhileCached) {
  std::set<AVFrame*> objects;
  // The inclusive bound takes in the spare's frame as well. Committing moves entries between the
  // slots and the spare but never replaces the AVFrame objects, so every spare lent out is one of
  // these 33.
  for (uint64_t i = 0; i <= cache->size; i++) objects.insert(cache->frames[i].frame);
  for (int64_t n = 0; n < 100; n++) {
    AVFrame* spare = frameCacheSpare(cache, n);
    EXPECT_EQ(objects.count(spare), 1u);
    CommitFrame(cache, n);
  }
}

// Frames of 64 x 64 gray (about 4 KiB of picture each) under a limit of three of them.
class BoundedFrameCacheTest : public FrameCacheTest {
 protected:
  // The size of a frame is measured from the cache after one commit, because av_frame_get_buffer
  // allocates more than the 64 * 64 = 4096 bytes of pixels. Frame 0 stays cached, so each test
  // starts with one of the three places taken.
  void SetUp() override {
    FrameCacheTest::SetUp();
    CommitSized(0, 64);
    frameBytes = cache->bytes;
    ASSERT_GT(frameBytes, 64u * 64u);
    frameCacheSetByteLimit(cache, 3 * frameBytes);
  }
  void CommitSized(int64_t n, int side) {
    AVFrame* frame = frameCacheSpare(cache, n);
    frame->format = AV_PIX_FMT_GRAY8;
    frame->width = frame->height = side;
    ASSERT_EQ(av_frame_get_buffer(frame, 0), 0);
    frame->data[0][0] = uint8_t(n);
    frameCacheCommit(cache);
  }
  std::vector<int64_t> Cached(int64_t upTo) {
    std::vector<int64_t> cached;
    for (int64_t n = 0; n <= upTo; n++) {
      if (frameCacheGet(cache, n)) cached.push_back(n);
    }
    return cached;
  }
  uint64_t frameBytes = 0;
};

// The byte limit evicts here, not the slots: eleven frames would fit in 32 slots, yet only the
// last three committed remain.
TEST_F(BoundedFrameCacheTest, KeepsTheNewestFramesThatFitAndReleasesTheOthers) {
  for (int64_t n = 1; n <= 10; n++) {
    CommitSized(n, 64);
    EXPECT_LE(cache->bytes, 3 * frameBytes) << n;
  }
  EXPECT_EQ(Cached(10), (std::vector<int64_t>{8, 9, 10}));
  for (int64_t n : {8, 9, 10}) EXPECT_EQ(frameCacheGet(cache, n)->data[0][0], uint8_t(n));
  int held = 0;
  // All 33 entries are inspected, the spare included, so a picture kept by an entry that no slot
  // names any more would be counted too.
  for (uint64_t i = 0; i <= cache->size; i++) held += cache->frames[i].frame->buf[0] != nullptr;
  EXPECT_EQ(held, 3);  // released pictures are freed at once
  ExpectEntriesNamedOnce();
}

TEST_F(BoundedFrameCacheTest, TheSpareMakesRoomForAFrameAsLargeAsTheLast) {
  CommitSized(1, 64);
  CommitSized(2, 64);
  EXPECT_EQ(Cached(2), (std::vector<int64_t>{0, 1, 2}));
  // Asking for the spare already evicts: a fourth frame as large as the last would exceed three,
  // so frame 0 goes before anything is decoded. The discard afterwards does not bring it back.
  frameCacheSpare(cache, 3);
  EXPECT_EQ(Cached(3), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(cache->bytes, 2 * frameBytes);
  frameCacheDiscard(cache);
  EXPECT_EQ(Cached(3), (std::vector<int64_t>{1, 2}));
}

// A frame above the limit is still kept, since the newest frame is never evicted by its own
// commit. The next spare expects another frame of that size, 16 against a limit of 3, and so
// empties the cache.
TEST_F(BoundedFrameCacheTest, AFrameLargerThanTheLimitStaysAloneUntilTheNext) {
  CommitSized(1, 256);  // 16 times the picture of the others
  EXPECT_EQ(Cached(1), (std::vector<int64_t>{1}));
  EXPECT_GT(cache->bytes, 3 * frameBytes);
  frameCacheSpare(cache, 2);  // no room is left for it: frame 1 goes too
  EXPECT_EQ(Cached(2), std::vector<int64_t>{});
  EXPECT_EQ(cache->bytes, 0u);
  frameCacheDiscard(cache);
  CommitSized(2, 64);
  CommitSized(3, 64);
  EXPECT_EQ(Cached(3), (std::vector<int64_t>{2, 3}));
}

// Lowering the limit evicts right away instead of at the next commit, and even a limit of 0 spares
// the frame committed last.
TEST_F(BoundedFrameCacheTest, ALowerLimitReleasesTheOldestAtOnce) {
  CommitSized(1, 64);
  CommitSized(2, 64);
  frameCacheSetByteLimit(cache, frameBytes);
  EXPECT_EQ(Cached(2), std::vector<int64_t>{2});
  frameCacheSetByteLimit(cache, 0);
  EXPECT_EQ(Cached(2), std::vector<int64_t>{2});  // the newest stays
}

// An entry learns where its GOP ends only from the next add and holds -1 until then. Finalize
// takes the number of the last frame, 30, and stores 31, so nextKeyframeID is an exclusive end for
// every entry.
TEST(SeekTable, AddLinksEachEntryToTheNextAndFinalizeClosesTheLast) {
  SeekTable* table = nullptr;
  ASSERT_EQ(seekTableCreate(&table, 1024), 0);
  ASSERT_EQ(seekTableAdd(table, 0, 0), 0);
  ASSERT_EQ(seekTableAdd(table, 12, 100), 0);
  ASSERT_EQ(seekTableAdd(table, 24, 200), 0);
  ASSERT_EQ(table->size, 3);
  EXPECT_EQ(table->entries[0].nextKeyframeID, 12);
  EXPECT_EQ(table->entries[1].nextKeyframeID, 24);
  EXPECT_EQ(table->entries[2].nextKeyframeID, -1);
  seekTableFinalize(table, 30);
  EXPECT_EQ(table->entries[2].nextKeyframeID, 31);
  EXPECT_EQ(table->entries[1].timestamp, 100);
  seekTableDestroy(&table);
  EXPECT_EQ(table, nullptr);
}

TEST(SeekTable, CheckAcceptsOnlyStrictlyLaterEntries) {
  SeekTable* table = nullptr;
  ASSERT_EQ(seekTableCreate(&table, 4), 0);
  // An empty table has no last entry to compare with, so even the lowest timestamp above
  // AV_NOPTS_VALUE, or a negative one, is accepted.
  EXPECT_EQ(seekTableCheck(table, 0, AV_NOPTS_VALUE + 1), 1);
  EXPECT_EQ(seekTableCheck(table, 99, -5), 1);
  ASSERT_EQ(seekTableAdd(table, 24, 1000), 0);
  // Both values must grow: a later frame with an equal timestamp is refused, and so is a later
  // timestamp with an equal frame number.
  EXPECT_EQ(seekTableCheck(table, 25, 1000), 0);
  EXPECT_EQ(seekTableCheck(table, 24, 2000), 0);
  EXPECT_EQ(seekTableCheck(table, 25, 1001), 1);
  seekTableDestroy(&table);
}

// The number given at creation is both the first capacity and the growth step, so 1024 entries fit
// and the next one makes it 2048.
TEST(SeekTable, GrowsByItsIncrementWithZeroedEntries) {
  SeekTable* table = nullptr;
  ASSERT_EQ(seekTableCreate(&table, 1024), 0);
  EXPECT_EQ(table->capacity, 1024);
  for (int64_t i = 0; i < 1024; i++) ASSERT_EQ(seekTableAdd(table, i * 10, i), 0);
  EXPECT_EQ(table->capacity, 1024);
  ASSERT_EQ(seekTableAdd(table, 10240, 1024), 0);  // entry 1025
  EXPECT_EQ(table->capacity, 2048);
  EXPECT_EQ(table->size, 1025);
  for (int i = 1025; i < 2048; i++) {
    const SeekTableEntry& unused = table->entries[i];
    ASSERT_TRUE(unused.keyframeID == 0 && unused.nextKeyframeID == 0 && unused.timestamp == 0) << i;
  }
  // The link into the added entry is written across the growth: the last old entry must point to
  // 10240 in the enlarged array.
  EXPECT_EQ(table->entries[1023].nextKeyframeID, 10240);
  seekTableDestroy(&table);
}

// With no key frames known, frame 7 is answered as the range 7 to 8, with its own number as the
// timestamp.
TEST(SeekTable, FindOnAnEmptyTableTreatsTheFrameAsItsOwnGop) {
  SeekTable* table = nullptr;
  ASSERT_EQ(seekTableCreate(&table, 8), 0);
  const SeekTableEntry* entry = seekTableFind(table, 7);
  EXPECT_EQ(entry->keyframeID, 7);
  EXPECT_EQ(entry->nextKeyframeID, 8);
  EXPECT_EQ(entry->timestamp, 7);
  seekTableDestroy(&table);
}

TEST(SeekTable, FindAnswersTheGopHoldingTheFrame) {
  SeekTable* table = nullptr;
  ASSERT_EQ(seekTableCreate(&table, 8), 0);
  ASSERT_EQ(seekTableAdd(table, 0, 0), 0);
  ASSERT_EQ(seekTableAdd(table, 12, 12), 0);
  ASSERT_EQ(seekTableAdd(table, 24, 24), 0);
  seekTableFinalize(table, 30);
  for (int64_t n = 0; n <= 40; n++) {
    // A key frame belongs to the GOP it starts, so 12 gives entry 1, not 0. Frames 31 to 40 lie
    // past the finalized end and still get the last entry.
    int expected = n < 12 ? 0 : n < 24 ? 1 : 2;
    EXPECT_EQ(seekTableFind(table, n), &table->entries[expected]) << n;
  }
  seekTableDestroy(&table);
}

TEST(SeekTable, FindWalksFromItsGuessOverUnevenGops) {
  // Key frames far from evenly spaced, so the interpolated start is off in both directions.
  const int64_t keys[] = {0, 1, 2, 3, 200, 201, 202, 600, 998, 999};
  SeekTable* table = nullptr;
  // A step of 3 for ten keys also makes the table grow three times, to 6, 9 and 12, while entries
  // are being linked.
  ASSERT_EQ(seekTableCreate(&table, 3), 0);
  for (int64_t key : keys) ASSERT_EQ(seekTableAdd(table, key, key * 2), 0);
  seekTableFinalize(table, 1000);
  for (int64_t n = 0; n <= 1000; n++) {
    const SeekTableEntry* entry = seekTableFind(table, n);
    // The range is half open. Frame 1000 is covered because finalizing with 1000 sets the last end
    // to 1001.
    ASSERT_TRUE(entry->keyframeID <= n && n < entry->nextKeyframeID) << n;
  }
  seekTableDestroy(&table);
}

// Assertions stay active in this optimised build and name the file and the line.
TEST(ContractDeathTest, BrokenCallerContractsStopWithFileAndLine) {
  SeekTable* table = nullptr;
  ASSERT_EQ(seekTableCreate(&table, 8), 0);
  ASSERT_EQ(seekTableAdd(table, 12, 100), 0);
  // EXPECT_DEATH runs its statement in a child process, so the failed calls leave this table as it
  // was, with its one entry, and it can be destroyed normally at the end.
  EXPECT_DEATH(seekTableAdd(table, 24, 100), "seek_table\\.c:[0-9]+: assertion failed: ");
  EXPECT_DEATH(seekTableAdd(table, 24, AV_NOPTS_VALUE), "timestamp != AV_NOPTS_VALUE");
  // Creation insists on a null pointer, since overwriting a live table would lose it.
  EXPECT_DEATH(seekTableCreate(&table, 8), "table != NULL && \\*table == NULL");
  FrameCache* cache = nullptr;
  EXPECT_DEATH(frameCacheCreate(&cache, 1024), "frame_cache\\.c:[0-9]+: .*size < 1024");
  EXPECT_DEATH(frameCacheGet(nullptr, 0), "cache != NULL");
  seekTableDestroy(&table);
}

}  // namespace
