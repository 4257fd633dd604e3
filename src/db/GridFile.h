#pragma once

#include "db/LineList.h"
#include "db/TextGrid.h"

#include <filesystem>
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

// The file's bytes for a grid.
std::string GridFileText(const TextGrid& grid);

// Writes the grid to the file through a temporary file beside it that is flushed and renamed
// over the target, so a failed save leaves the old file whole. Throws FileError.
void SaveGridFile(const TextGrid& grid, const std::filesystem::path& file);

// Line list file: one entry per line, each ended by CR LF; an empty list is an empty file.
// Loading splits at CR LF, lone LF and lone CR; a break at the very end adds no entry.
LineList LoadLineList(const std::filesystem::path& file);
std::string LineListText(const LineList& lines);
void SaveLineList(const LineList& lines, const std::filesystem::path& file);

// Writes bytes to a file, creating or truncating it, and flushes it to disk. On a fault the
// file is removed and FileError thrown.
void WriteFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Writes bytes to a file through a flushed temporary file renamed over it. Throws FileError.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Flushes a folder's entries (names created, renamed or removed) to disk. Throws FileError.
void SyncFolder(const std::filesystem::path& folder);

// The whole contents of a file. Throws FileError.
std::string ReadWholeFile(const std::filesystem::path& file);

} // namespace veltrano::db
