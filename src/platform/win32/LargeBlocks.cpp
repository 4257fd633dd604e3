// The program's allocation functions in Windows builds. Under Wine the process heap hands every
// large block back to the system when it is freed and takes about 8 ms to get a 2 MB block again
// (0.14 ms on Linux), and the programs here free and take such blocks many times a second: the
// table pictures, the screen copies, the long dealer texts. Freed blocks of a megabyte or more are
// therefore kept, up to a bound, and handed out again to requests of nearly their size.

#include <cstdlib>
#include <mutex>
#include <new>

namespace {

constexpr std::size_t LargeBlock = std::size_t{1} << 20;
constexpr std::size_t MaxKept = 16;
constexpr std::size_t MaxKeptBytes = std::size_t{96} << 20;
// Every block starts with its size, kept in a header that leaves the user part aligned as
// malloc aligns.
constexpr std::size_t Header = 16;

struct Kept {
    void* block = nullptr;
    std::size_t size = 0;
};

struct Cache {
    std::mutex mutex;
    Kept kept[MaxKept];
    std::size_t count = 0;
    std::size_t bytes = 0;
};

Cache& TheCache() {
    // Never destroyed: blocks may be freed after static destruction has begun.
    static Cache* cache = new (std::malloc(sizeof(Cache))) Cache();
    return *cache;
}

// A kept block of at least size bytes and at most a quarter more, or nothing.
void* TakeKept(std::size_t size) {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    for (std::size_t i = 0; i < cache.count; ++i) {
        Kept& kept = cache.kept[i];
        if (kept.size >= size && kept.size - size <= size / 4) {
            void* block = kept.block;
            cache.bytes -= kept.size;
            kept = cache.kept[--cache.count];
            return block;
        }
    }
    return nullptr;
}

bool Keep(void* block, std::size_t size) {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    if (cache.count == MaxKept || cache.bytes + size > MaxKeptBytes)
        return false;
    cache.kept[cache.count++] = {block, size};
    cache.bytes += size;
    return true;
}

void* Allocate(std::size_t size) {
    if (size == 0)
        size = 1;
    void* block = size >= LargeBlock ? TakeKept(size) : nullptr;
    if (block == nullptr) {
        if (size > static_cast<std::size_t>(-1) - Header)
            return nullptr;
        block = std::malloc(size + Header);
        if (block == nullptr)
            return nullptr;
        *static_cast<std::size_t*>(block) = size;
    }
    return static_cast<char*>(block) + Header;
}

void Release(void* pointer) {
    if (pointer == nullptr)
        return;
    void* block = static_cast<char*>(pointer) - Header;
    const std::size_t size = *static_cast<std::size_t*>(block);
    if (size >= LargeBlock && Keep(block, size))
        return;
    std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
    while (true) {
        if (void* pointer = Allocate(size))
            return pointer;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return AllocateOrThrow(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return AllocateOrThrow(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* pointer) noexcept {
    Release(pointer);
}

void operator delete[](void* pointer) noexcept {
    Release(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
    Release(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept {
    Release(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}
