#pragma once

#include "db/LineList.h"
#include "db/TextGrid.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace veltrano::db {

// Grid file: line 1 the column count C, line 2 the row count R, then the C·R cells column by
// column (all rows of column 0 first), every line ended by CR LF.

// Replaces the grid's size and cells by the file's. Count lines may carry blanks around the
// count and text after it; lines may end with CR LF or a lone LF, and the last one may lack its
// break. Throws FileError, leaving the grid as it was, when the file cannot be read, is empty,
// has a count that is not a whole number of at least 1, or has a body of other than
// columns × rows lines (one empty line more at the end is allowed).
void LoadGridFile(TextGrid& grid, const std::filesystem::path& file);

// A file's bytes handed out piece by piece, in order, so that a big file is written without
// its whole text in memory.
using TextWriter = std::function<void(std::string_view)>;
// What writes a file's bytes into a writer.
using FileContents = std::function<void(const TextWriter&)>;

// The file's bytes for a grid, whole or in pieces.
std::string GridFileText(const TextGrid& grid);
void WriteGridText(const TextGrid& grid, const TextWriter& write);

// Writes the grid to the file through a temporary file beside it that is flushed and renamed
// over the target, so a failed save leaves the old file whole. Throws FileError.
void SaveGridFile(const TextGrid& grid, const std::filesystem::path& file);

// Line list file: one entry per line, each ended by CR LF; an empty list is an empty file.
// Loading splits at CR LF, lone LF and lone CR; a break at the very end adds no entry.
LineList LoadLineList(const std::filesystem::path& file);
std::string LineListText(const LineList& lines);
// Gives the lines `line(0)` .. `line(count - 1)` as a line list file's bytes.
void WriteLineListText(std::size_t count, const std::function<std::string_view(std::size_t)>& line,
                       const TextWriter& write);
void SaveLineList(const LineList& lines, const std::filesystem::path& file);

// Writes bytes to a file, creating or truncating it, and flushes it to disk. On a fault the
// file is removed and FileError thrown.
void WriteFileDurably(const std::filesystem::path& file, std::string_view bytes);
void WriteFileDurably(const std::filesystem::path& file, const FileContents& contents);

// Writes bytes to a file through a flushed temporary file renamed over it. Throws FileError.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Flushes a folder's entries (names created, renamed or removed) to disk. Throws FileError.
void SyncFolder(const std::filesystem::path& folder);

// The whole contents of a file. Throws FileError.
std::string ReadWholeFile(const std::filesystem::path& file);

} // namespace veltrano::db
