// Batches made on a second thread reach the taker whole and in order, an error of the
// producer reaches it after the batches made before, and a taker that leaves early
// stops the producer instead of waiting for it.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "services/import/BackgroundBatches.h"

namespace {

using TBatches = TBackgroundBatches<std::vector<int>>;

TEST(BackgroundBatchesTest, BatchesArriveWholeAndInOrder) {
  TBatches batches(
      [](const TBatches::HandOver& handOver) {
        for (int b = 0; b < 100; ++b) {
          std::vector<int> batch;
          for (int i = 0; i < 50; ++i) batch.push_back(b * 50 + i);
          handOver(std::move(batch));
        }
      },
      2);
  std::vector<int> all;
  while (std::optional<std::vector<int>> batch = batches.Take()) {
    EXPECT_EQ(batch->size(), 50u);
    all.insert(all.end(), batch->begin(), batch->end());
  }
  ASSERT_EQ(all.size(), 5000u);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(all[static_cast<size_t>(i)], i);
  EXPECT_FALSE(batches.Take());  // and stays finished
}

TEST(BackgroundBatchesTest, AnErrorComesAfterTheBatchesBeforeIt) {
  TBatches batches([](const TBatches::HandOver& handOver) {
    handOver({1});
    handOver({2});
    throw std::runtime_error("fila 3");
  });
  EXPECT_EQ(batches.Take(), std::vector<int>{1});
  EXPECT_EQ(batches.Take(), std::vector<int>{2});
  try {
    batches.Take();
    FAIL() << "the producer's error was lost";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "fila 3");
  }
}

TEST(BackgroundBatchesTest, LeavingEarlyStopsTheProducer) {
  std::atomic<int> made{0};
  std::atomic<bool> refused{false};
  {
    TBatches batches(
        [&](const TBatches::HandOver& handOver) {
          for (int b = 0; b < 1000000; ++b) {
            if (!handOver({b})) {
              refused = true;
              return;
            }
            ++made;
          }
        },
        1);
    EXPECT_EQ(batches.Take(), std::vector<int>{0});
  }  // the taker goes with batches still to come
  EXPECT_TRUE(refused);
  EXPECT_LE(made, 3);
}

}  // namespace
