#pragma once

#include <cstdint>
#include <string_view>

namespace veltrano::db {

// The 64-bit FNV-1a hash of a text's bytes. Hand keys of long hand numbers are made of it, so it
// never changes.
inline constexpr std::uint64_t Fnv1aStart = 14695981039346656037ULL;

// Goes on from `hash`, the hash of the bytes before `text`.
constexpr std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash = Fnv1aStart) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// FNV-1a with its high bits folded into the low ones, for tables indexed by the low bits.
constexpr std::uint64_t TableHash(std::string_view text) {
    const std::uint64_t hash = Fnv1a(text);
    return hash ^ (hash >> 29);
}

} // namespace veltrano::db
