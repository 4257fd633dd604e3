// The grid file reader over arbitrary bytes: it must never crash or allocate without bound,
// and whatever it loads must save and load back unchanged.

#include "FuzzSupport.h"
#include "base/Errors.h"
#include "db/GridFile.h"
#include "db/TextGrid.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static const std::filesystem::path input = fuzz::ScratchFolder() / "input.dat";
    static const std::filesystem::path saved = fuzz::ScratchFolder() / "saved.dat";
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
