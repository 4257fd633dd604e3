#pragma once

#include "handhistory/HandHistory.h"
#include "handhistory/Import.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace veltrano::db {
struct DataTables;
}

namespace veltrano::app {

// One import of hand-history files, in two halves: a reader thread finds the files the paths
// name and reads them hand by hand into a queue, and the owner's thread counts the queued hands
// a slice at a time, so that the database is only ever touched by its owner. The reader waits
// while the queue holds `QueueLimit` hands.
class HandImport {
public:
    static constexpr std::size_t QueueLimit = 1000;

    // Starts reading at once.
    explicit HandImport(std::vector<std::filesystem::path> paths);
    // Stops the reader and waits for it.
    ~HandImport();
    HandImport(const HandImport&) = delete;
    HandImport& operator=(const HandImport&) = delete;

    // Counts queued hands into `tables` until `budget` has passed or the queue is empty, adding
    // one to `handsCounted` for each hand counted. Gives true once the import is over: every
    // hand read has been counted, or it was stopped. Throws what CountHandHistory throws; the
    // hand that threw is not counted again.
    bool CountSome(db::DataTables& tables, int playmoney, std::chrono::nanoseconds budget,
                   std::uint64_t& handsCounted);

    // Stops the reading between two hands and drops the hands queued, so that nothing more is
    // counted; waits for the reader. The import is over then.
    void Stop();

    // How far the reading has come.
    handhistory::ImportProgress Progress() const;
    // What the import did so far; whole once it is over.
    handhistory::ImportSummary Summary() const;

private:
    void Read(const std::vector<std::filesystem::path>& paths);

    mutable std::mutex m_mutex;
    std::condition_variable m_room; // the reader waits here for room in the queue
    std::deque<handhistory::HandHistory> m_queue;
    handhistory::ImportProgress m_progress;
    handhistory::ImportSummary m_read; // the reader's part, once it is done
    bool m_readingDone = false;
    std::atomic<bool> m_stop = false;
    handhistory::ImportSummary m_counts; // the owner's part: the outcomes of counting
    std::thread m_reader;
};

} // namespace veltrano::app
