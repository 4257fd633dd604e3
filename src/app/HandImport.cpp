#include "app/HandImport.h"

#include "handhistory/HandCount.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace veltrano::app {

HandImport::HandImport(std::vector<std::filesystem::path> paths)
    : m_reader([this, paths = std::move(paths)] { Read(paths); }) {}

HandImport::~HandImport() {
    Stop();
}

void HandImport::Read(const std::vector<std::filesystem::path>& paths) {
    handhistory::ImportSummary read;
    try {
        std::vector<std::string> missing;
        const std::vector<std::filesystem::path> files = handhistory::HistoryFiles(paths, missing);
        handhistory::ImportCallbacks callbacks;
        callbacks.onHand = [this](const handhistory::HandHistory& hand) {
            std::unique_lock lock(m_mutex);
            m_room.wait(lock, [this] { return m_queue.size() < QueueLimit || m_stop; });
            if (!m_stop)
                m_queue.push_back(hand);
        };
        callbacks.stop = [this] { return m_stop.load(); };
        callbacks.progress = [this](const handhistory::ImportProgress& progress) {
            const std::lock_guard lock(m_mutex);
            m_progress = progress;
        };
        read = handhistory::ReadHistoryFiles(files, callbacks);
        for (std::string& path : missing)
            read.unreadable.push_back(std::move(path));
    } catch (const std::exception& error) {
        // Only a fault of the system (memory, a folder walk that broke off) comes here: the
        // import ends and the summary says why.
        read.unreadable.push_back(error.what());
        read.stopped = true;
    }
    const std::lock_guard lock(m_mutex);
    m_read = std::move(read);
    m_readingDone = true;
}

bool HandImport::CountSome(db::DataTables& tables, int playmoney, std::chrono::nanoseconds budget,
                           std::uint64_t& handsCounted) {
    const auto end = std::chrono::steady_clock::now() + budget;
    for (;;) {
        std::optional<handhistory::HandHistory> hand;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                return true;
            if (m_queue.empty())
                return m_readingDone;
            hand = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_room.notify_one();
        std::string reason;
        const handhistory::CountOutcome outcome =
            handhistory::CountHandHistory(tables, *hand, playmoney, nullptr, &reason);
        m_counts.Add(outcome, reason);
        if (outcome == handhistory::CountOutcome::Counted)
            ++handsCounted;
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
}

void HandImport::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        // Hands read and not counted yet make the import stop short of its end even when the
        // reading itself is done.
        if (!m_stop && (!m_readingDone || !m_queue.empty()))
            m_counts.stopped = true;
        m_stop = true;
        m_queue.clear();
    }
    m_room.notify_all();
    if (m_reader.joinable())
        m_reader.join();
}

handhistory::ImportProgress HandImport::Progress() const {
    const std::lock_guard lock(m_mutex);
    return m_progress;
}

handhistory::ImportSummary HandImport::Summary() const {
    const std::lock_guard lock(m_mutex);
    handhistory::ImportSummary summary = m_read;
    summary.Merge(m_counts);
    return summary;
}

} // namespace veltrano::app
