#pragma once
// Work made on a second thread a batch at a time and taken in order on this one: the
// producer hands over each batch as it fills it, and waits while `depth` batches are
// still to be taken. The producer must not touch what the taker uses meanwhile (the
// database connection, the progress window). An exception in the producer reaches
// the taker at its next Take(); a taker that stops early (an error, a cancel) stops
// the producer at its next hand-over, and the destructor waits for it.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

template <typename Batch>
class TBackgroundBatches {
public:
  // `produce` calls `handOver` for each batch in order; handOver returns false when
  // the taker has gone, and the producer should then return.
  using HandOver = std::function<bool(Batch&&)>;
  explicit TBackgroundBatches(std::function<void(const HandOver&)> produce, std::size_t depth = 4)
      : m_depth(depth) {
    m_thread = std::thread([this, produce = std::move(produce)] {
      try {
        produce([this](Batch&& batch) { return Put(std::move(batch)); });
      } catch (...) {
        const std::lock_guard lock(m_mutex);
        m_error = std::current_exception();
      }
      const std::lock_guard lock(m_mutex);
      m_done = true;
      m_changed.notify_all();
    });
  }
  ~TBackgroundBatches() {
    {
      const std::lock_guard lock(m_mutex);
      m_stopped = true;
      m_changed.notify_all();
    }
    m_thread.join();
  }
  TBackgroundBatches(const TBackgroundBatches&) = delete;
  TBackgroundBatches& operator=(const TBackgroundBatches&) = delete;

  // The next batch; none once the producer has finished and every batch was taken.
  // Raises what the producer raised, after the batches it handed over before.
  std::optional<Batch> Take() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_batches.empty() || m_done; });
    if (m_batches.empty()) {
      if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
      return std::nullopt;
    }
    Batch batch = std::move(m_batches.front());
    m_batches.pop_front();
    m_changed.notify_all();
    return batch;
  }

private:
  bool Put(Batch&& batch) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_batches.size() < m_depth || m_stopped; });
    if (m_stopped) return false;
    m_batches.push_back(std::move(batch));
    m_changed.notify_all();
    return true;
  }

  std::size_t m_depth;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Batch> m_batches;
  bool m_done = false, m_stopped = false;
  std::exception_ptr m_error;
  std::thread m_thread;  // last: started once everything it uses is made
};
