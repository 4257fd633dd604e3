#include "db/GridFile.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "platform/Files.h"

#include <algorithm>
#include <climits>

namespace veltrano::db {

namespace fs = std::filesystem;

namespace {

std::string SystemError(const std::string& what, const fs::path& file, std::error_code error) {
    return what + " " + file.filename().string() + ": " + error.message();
}

class GridReader {
public:
    GridReader(std::string_view text, const fs::path& file) : m_text(text), m_file(file) {}

    // The next count: the first run of characters above the blank after blanks, tabs and line
    // breaks. The rest of its line is skipped. Throws FileError unless it is a whole number of
    // at least 1 (the end of the file reads as an empty run).
    long long ReadCount(const char* what) {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\r' || m_text[m_pos] == '\n')) {
            if (m_text[m_pos] == '\n')
                ++m_line;
            ++m_pos;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && m_pos - start < 32 &&
               static_cast<unsigned char>(m_text[m_pos]) > 0x20)
            ++m_pos;
        const std::string_view run = m_text.substr(start, m_pos - start);
        const int line = m_line;
        SkipRestOfLine();
        const auto value = base::TryParseWholeNumber(run);
        if (!value || *value < 1)
            throw FileError(m_file.filename().string() + " line " + std::to_string(line) + ": " +
                            what + " '" + std::string(run) + "' is not a positive whole number");
        return *value;
    }

    // The next cell line: the text before the first CR or LF; empty at the end of the file.
    std::string_view ReadCell() {
        if (m_pos >= m_text.size())
            return {};
        const std::size_t start = m_pos;
        std::size_t end = start;
        while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n')
            ++end;
        m_pos = end;
        SkipRestOfLine();
        return m_text.substr(start, end - start);
    }

    // Lines left from here to the end of the file, a last one without a line feed included.
    long long LinesLeft() const {
        if (m_pos >= m_text.size())
            return 0;
        const auto rest = m_text.substr(m_pos);
        return static_cast<long long>(std::ranges::count(rest, '\n')) + (rest.back() != '\n');
    }

    // True when the text ends with one empty line after a line that is not empty. An empty line
    // after an empty last cell is not taken for such an ending: it cannot be told from a line
    // inserted into the body.
    bool EndsWithExtraEmptyLine() const {
        std::string_view text = m_text;
        for (int i = 0; i < 2; ++i) {
            if (!text.ends_with('\n'))
                return false;
            text.remove_suffix(1);
            if (text.ends_with('\r'))
                text.remove_suffix(1);
        }
        return !text.empty() && text.back() != '\n';
    }

    int Line() const { return m_line; }

private:
    void SkipRestOfLine() {
        const std::size_t lf = m_text.find('\n', m_pos);
        m_pos = lf == std::string_view::npos ? m_text.size() : lf + 1;
        ++m_line;
    }

    std::string_view m_text;
    const fs::path& m_file;
    std::size_t m_pos = 0;
    int m_line = 1;
};

} // namespace

std::string ReadWholeFile(const fs::path& file) {
    platform::File in;
    std::error_code error;
    if (!in.OpenForReading(file, error))
        throw FileError(SystemError("cannot open", file, error));
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t n = in.Read(buffer, sizeof buffer, error))
        bytes.append(buffer, n);
    if (error)
        throw FileError(SystemError("cannot read", file, error));
    return bytes;
}

void LoadGridFile(TextGrid& grid, const fs::path& file) {
    const std::string bytes = ReadWholeFile(file);
    const std::string name = file.filename().string();
    if (bytes.empty())
        throw FileError(name + " is empty");
    GridReader reader(bytes, file);
    const long long columns = reader.ReadCount("column count");
    const long long rows = reader.ReadCount("row count");

    // The body must hold exactly one line per cell (and may end with one extra empty line): a body
    // that does not match its counts has lost or gained lines, which moves every later cell
    // into another row. Each count is checked alone first, so that the product cannot overflow.
    const long long lines = reader.LinesLeft();
    const bool fits = columns <= lines && rows <= lines && lines <= INT_MAX &&
                      (columns * rows == lines ||
                       (columns * rows == lines - 1 && reader.EndsWithExtraEmptyLine()));
    if (!fits)
        throw FileError(name + ": " + std::to_string(columns) + " columns of " +
                        std::to_string(rows) + " rows do not match the " + std::to_string(lines) +
                        " cell lines that follow the counts");

    grid.SetColumnCount(static_cast<int>(columns));
    grid.SetRowCount(static_cast<int>(rows));
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        for (int r = 0; r < grid.RowCount(); ++r)
            grid.SetCell(c, r, std::string(reader.ReadCell()));
    }
}

namespace {

// Gathers small pieces into blocks for a writer.
class BlockWriter {
public:
    explicit BlockWriter(const TextWriter& write) : m_write(write) { m_block.reserve(Block); }
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;
    ~BlockWriter() = default;

    void Add(std::string_view text) {
        if (text.size() >= Block) {
            // A long piece (a player's whole series) goes out as it is, not through a copy.
            Finish();
            m_write(text);
            return;
        }
        m_block += text;
        if (m_block.size() >= Block) {
            m_write(m_block);
            m_block.clear();
        }
    }
    // Hands out what is left; called once at the end (a writer may throw, so not from the
    // destructor).
    void Finish() {
        if (!m_block.empty())
            m_write(m_block);
        m_block.clear();
    }

private:
    static constexpr std::size_t Block = 1 << 16;
    const TextWriter& m_write;
    std::string m_block;
};

} // namespace

void WriteGridText(const TextGrid& grid, const TextWriter& write) {
    BlockWriter out(write);
    out.Add(std::to_string(grid.ColumnCount()));
    out.Add("\r\n");
    out.Add(std::to_string(grid.RowCount()));
    out.Add("\r\n");
    TextGrid::CellBuffer buffer;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        for (int r = 0; r < grid.RowCount(); ++r) {
            out.Add(grid.CellText(c, r, buffer));
            out.Add("\r\n");
        }
    }
    out.Finish();
}

std::string GridFileText(const TextGrid& grid) {
    std::string text;
    WriteGridText(grid, [&](std::string_view piece) { text += piece; });
    return text;
}

void SaveGridFile(const TextGrid& grid, const fs::path& file) {
    WriteFileAtomically(file, GridFileText(grid));
}

LineList LoadLineList(const fs::path& file) {
    const std::string bytes = ReadWholeFile(file);
    LineList lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(bytes, start, i - start);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes, start, bytes.size() - start);
    return lines;
}

std::string LineListText(const LineList& lines) {
    std::string text;
    WriteLineListText(
        lines.size(), [&](std::size_t i) -> std::string_view { return lines[i]; },
        [&](std::string_view piece) { text += piece; });
    return text;
}

void WriteLineListText(std::size_t count, const std::function<std::string_view(std::size_t)>& line,
                       const TextWriter& write) {
    BlockWriter out(write);
    for (std::size_t i = 0; i < count; ++i) {
        out.Add(line(i));
        out.Add("\r\n");
    }
    out.Finish();
}

void SaveLineList(const LineList& lines, const fs::path& file) {
    WriteFileAtomically(file, LineListText(lines));
}

void WriteFileDurably(const fs::path& file, std::string_view bytes) {
    WriteFileDurably(file, [&](const TextWriter& write) { write(bytes); });
}

void WriteFileDurably(const fs::path& file, const FileContents& contents) {
    platform::File out;
    std::error_code error;
    if (!out.Create(file, error))
        throw FileError(SystemError("cannot create", file, error));
    const char* failed = nullptr;
    contents([&](std::string_view piece) {
        if (failed == nullptr && !out.WriteAll(piece, error))
            failed = "cannot write";
    });
    if (failed == nullptr && !out.Sync(error))
        failed = "cannot flush";
    else if (failed == nullptr && !out.Close(error))
        failed = "cannot close";
    if (failed != nullptr) {
        std::error_code ignored;
        out.Close(ignored);
        platform::RemoveFile(file);
        throw FileError(SystemError(failed, file, error));
    }
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    fs::path temporary = file;
    temporary += ".tmp";
    WriteFileDurably(temporary, bytes);
    if (const std::error_code error = platform::RenameOver(temporary, file)) {
        platform::RemoveFile(temporary);
        throw FileError(SystemError("cannot replace", file, error));
    }
}

void SyncFolder(const fs::path& folder) {
    if (const std::error_code error = platform::SyncFolder(folder))
        throw FileError(SystemError("cannot flush the folder", folder, error));
}

} // namespace veltrano::db
