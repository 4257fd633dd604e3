/*
 * Stores a text inside the object or in a malloc'd block, the last byte telling which. Assign and
 * Append write in place while the text fits; otherwise NewBlock fills a fresh block, and Adopt
 * frees the old one and stores the new address. Texts carry their size and no closing zero.
 */
#include "db/CompactText.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace veltrano::db {

CompactText::Header* CompactText::Block() const {
    // Valid only while IsOnHeap holds; otherwise these bytes are text.
    Header* block = nullptr;
    std::memcpy(&block, m_bytes.data(), sizeof block);
    return block;
}

char* CompactText::Data() {
    return IsOnHeap() ? reinterpret_cast<char*>(Block() + 1) : m_bytes.data();
}

std::string_view CompactText::View() const {
    if (IsOnHeap()) {
        const Header* block = Block();
        return {reinterpret_cast<const char*>(block + 1), block->size};
    }
    return {m_bytes.data(), static_cast<std::size_t>(m_bytes[Inside])};
}

std::size_t CompactText::size() const {
    return IsOnHeap() ? Block()->size : static_cast<std::size_t>(m_bytes[Inside]);
}

std::size_t CompactText::capacity() const {
    return IsOnHeap() ? Block()->capacity : Inside;
}

void CompactText::FreeBlock() {
    if (IsOnHeap())
        std::free(Block());
}

CompactText::Header* CompactText::NewBlock(std::string_view text, std::size_t capacity) {
    // Checked before the casts below, which would cut a larger size to 32 bits.
    if (capacity > UINT32_MAX)
        throw std::length_error("a text of more than 4 GiB");
    void* memory = std::malloc(sizeof(Header) + capacity);
    if (memory == nullptr)
        throw std::bad_alloc();
    auto* block = static_cast<Header*>(memory);
    block->size = static_cast<std::uint32_t>(text.size());
    block->capacity = static_cast<std::uint32_t>(capacity);
    std::memcpy(block + 1, text.data(), text.size());
    return block;
}

void CompactText::Adopt(Header* block) {
    // Must come first: the copy below overwrites the only address of the old block.
    FreeBlock();
    std::memcpy(m_bytes.data(), &block, sizeof block);
    m_bytes[Inside] = static_cast<char>(OnHeap);
}

void CompactText::Assign(std::string_view text) {
    if (text.size() > capacity()) {
        // `text` may lie in the old block: that goes only once the new one holds it.
        Adopt(NewBlock(text, text.size()));
        return;
    }
    // memmove, because `text` may overlap the bytes being written.
    std::memmove(Data(), text.data(), text.size());
    SetSize(text.size());
}

void CompactText::Append(std::string_view text, std::size_t spare) {
    const std::string_view had = View();
    if (had.size() + text.size() <= capacity()) {
        std::memcpy(Data() + had.size(), text.data(), text.size());
        SetSize(had.size() + text.size());
        return;
    }
    // Ten bytes added to ten with 20 spare give a capacity of 40. NewBlock records size 10,
    // corrected to 20 below.
    Header* block = NewBlock(had, had.size() + text.size() + spare);
    // `text` may lie in the old block, which goes only after this copy.
    std::memcpy(reinterpret_cast<char*>(block + 1) + had.size(), text.data(), text.size());
    block->size = static_cast<std::uint32_t>(had.size() + text.size());
    Adopt(block);
}

void CompactText::SetSize(std::size_t size) {
    if (IsOnHeap())
        Block()->size = static_cast<std::uint32_t>(size);
    else
        m_bytes[Inside] = static_cast<char>(size);
}

void CompactText::Clear() {
    SetSize(0);
}

void CompactText::Release() {
    FreeBlock();
    MakeEmpty();
}

} // namespace veltrano::db
