// The grid file reader over arbitrary bytes: it must never crash or allocate without bound,
// and whatever it loads must save and load back unchanged.

#include "db/Errors.h"
#include "db/GridFile.h"
#include "db/TextGrid.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;

fs::path Scratch(const char* name) {
    const fs::path folder =
        fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return folder / ("veltrano-fuzz-" + std::to_string(getpid()) + "-" + name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path input = Scratch("input.dat");
    static const fs::path saved = Scratch("saved.dat");
    db::WriteFileAtomically(input, std::string_view(reinterpret_cast<const char*>(data), size));

    db::TextGrid grid;
    try {
        db::LoadGridFile(grid, input);
    } catch (const FileError&) {
        return 0;
    }
    db::SaveGridFile(grid, saved);
    db::TextGrid again(3, 3);
    db::LoadGridFile(again, saved);
    if (!(again == grid)) {
        std::fprintf(stderr, "a loaded grid does not read back the same after saving\n");
        std::abort();
    }
    return 0;
}
