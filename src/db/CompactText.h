#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltrano::db {

// A text in 16 bytes: up to 15 bytes are kept inside, a longer text in a heap block that starts
// with its size and room. A std::string takes 32 bytes, and a grid holds one for every player's
// name and profit series: the half saved is a megabyte for every 65,536 texts.
class CompactText {
public:
    CompactText() noexcept { MakeEmpty(); }
    explicit CompactText(std::string_view text) : CompactText() { Assign(text); }
    CompactText(const CompactText& other) : CompactText() { Assign(other.View()); }
    CompactText(CompactText&& other) noexcept : m_bytes(other.m_bytes) { other.MakeEmpty(); }
    CompactText& operator=(const CompactText& other) {
        if (this != &other)
            Assign(other.View());
        return *this;
    }
    CompactText& operator=(CompactText&& other) noexcept {
        if (this != &other) {
            FreeBlock();
            m_bytes = other.m_bytes;
            other.MakeEmpty();
        }
        return *this;
    }
    ~CompactText() { FreeBlock(); }

    std::string_view View() const;
    std::size_t size() const;
    // The bytes the text can hold without a new block.
    std::size_t capacity() const;

    // Replaces the text, in the room it has when the new one fits. `text` may lie in this text.
    void Assign(std::string_view text);
    // Appends `text`; when there is no room, the new block has `spare` bytes to spare beyond it.
    void Append(std::string_view text, std::size_t spare);
    // Empties the text; Clear keeps its block for the next text, Release gives it back.
    void Clear();
    void Release();

private:
    static constexpr std::size_t Inside = 15;
    static constexpr unsigned char OnHeap = 0xFF;
    struct Header {
        std::uint32_t size;
        std::uint32_t capacity;
    };

    bool IsOnHeap() const { return static_cast<unsigned char>(m_bytes[Inside]) == OnHeap; }
    Header* Block() const;
    char* Data();
    void MakeEmpty() { m_bytes[Inside] = 0; }
    void SetSize(std::size_t size);
    void FreeBlock();
    // A new block holding `text` with room for `capacity` bytes; the old one stays.
    static Header* NewBlock(std::string_view text, std::size_t capacity);
    void Adopt(Header* block);

    // Inside: the text's bytes, its size in the last byte. On the heap: the block's address in
    // the first bytes, OnHeap in the last.
    alignas(8) std::array<char, 16> m_bytes{};
};

} // namespace veltrano::db
