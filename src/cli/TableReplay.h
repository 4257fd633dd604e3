#pragma once

#include "capture/TableDiscovery.h"
#include "history/LineHelpers.h"
#include "history/RoomKeywords.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "sim/TableWindows.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace veltrano::cli {

// The table window a recorded dealer text is played into, opened as the practice table opens
// its own.
using ReplayTable = sim::TableWindowSpec;

// The command-line options that describe a table window: --room, --title, --status,
// --chat-mode and --alias.
struct TableOptions {
    ReplayTable table;
    bool roomGiven = false;
    bool titleGiven = false;

    static bool Names(std::string_view arg) {
        return arg == "--room" || arg == "--title" || arg == "--status" || arg == "--chat-mode" ||
               arg == "--alias";
    }

    // Takes one option's value; false, with the reason in error, for an unknown room.
    bool Take(std::string_view arg, const std::string& value, std::string& error) {
        if (arg == "--room") {
            const auto room = capture::RoomFamilyByName(value);
            if (!room) {
                error = "unknown room '" + value + "'";
                return false;
            }
            table.room = *room;
            roomGiven = true;
        } else if (arg == "--title") {
            table.title = value;
            titleGiven = true;
        } else if (arg == "--status") {
            table.status = value;
        } else if (arg == "--chat-mode") {
            table.chatMode = value;
        } else {
            table.alias = value;
        }
        return true;
    }
};

// Plays recorded dealer text into a program as a table window of the room would show it: the
// window's text grows line by line and the capture tick runs as it grows. Only ticks that can
// count a hand are run (the one after each hand-start line, and one at the end), and the window
// keeps only the newest lines, more than the scan ever reaches.
class TableReplay {
public:
    // The scan looks at no more than the last 151 lines.
    static constexpr std::size_t KeptLines = 256;

    TableReplay(program::Program& program, platform::SimulatedDesktop& desktop,
                const ReplayTable& table)
        : m_program(program), m_desktop(desktop), m_room(table.room) {
        const sim::TableWindows windows = sim::OpenTableWindows(desktop, table);
        m_window = windows.table;
        m_dealer = windows.dealer;
        // Capturing runs, as after the program's start-up.
        program.capture.timers.timer1 = true;
    }

    // True when the title makes this window a table of its room with a table name.
    bool TableFound() const {
        capture::RoomFamily family = m_room;
        return capture::FindTableWindow(m_desktop, capture::TableMarker, family) == m_window &&
               family == m_room &&
               !capture::CutTableName(m_desktop.WindowTitle(m_window), m_room).empty();
    }

    // Asked before every tick; when it answers true the replay stops there, between ticks.
    void StopWhen(std::function<bool()> stop) { m_stop = std::move(stop); }

    // Appends the text line by line. `counted` is told the game id of every hand counted.
    // False when capturing was switched off and not switched on again, or when asked to stop.
    bool Play(std::string_view text, const std::function<void(const std::string&)>& counted) {
        const std::string_view handStart = history::KeywordsOf(m_room).handStart;
        while (!text.empty()) {
            std::size_t end = text.find_first_of("\r\n");
            if (end == std::string_view::npos) {
                end = text.size();
            } else {
                end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
            }
            const std::string_view line = text.substr(0, end);
            text.remove_prefix(end);
            m_lines.emplace_back(line);
            if (m_lines.size() > KeptLines)
                m_lines.pop_front();
            if (history::Pos(handStart, line) > 0 && !Tick(counted))
                return false;
        }
        return Tick(counted);
    }

private:
    bool Tick(const std::function<void(const std::string&)>& counted) {
        if (m_stop && m_stop())
            return false;
        std::string shown;
        for (const std::string& line : m_lines)
            shown += line;
        m_desktop.SetText(m_dealer, std::move(shown));
        const std::size_t before = m_program.data.newgamesscanned.size();
        program::RunGuarded(m_program, [&] { program::CaptureTick(m_program); });
        const db::LineList& ids = m_program.data.newgamesscanned;
        for (std::size_t i = before; i < ids.size(); ++i)
            counted(ids[i]);
        return m_program.capture.timers.timer1;
    }

    program::Program& m_program;
    platform::SimulatedDesktop& m_desktop;
    capture::RoomFamily m_room;
    platform::WindowId m_window = 0;
    platform::WindowId m_dealer = 0;
    std::deque<std::string> m_lines;
    std::function<bool()> m_stop;
};

} // namespace veltrano::cli
