// veltrano-decks: draws the thirteen reference decks and writes them as PNG strips.
//
//   veltrano-decks OUTPUT_FOLDER [--preview FILE]
//
// Refuses to write a deck in which two cards show the same compared pixels. The preview is all
// decks one under the other, four times enlarged, for looking at.

#include "base/Errors.h"
#include "cards/Decks.h"
#include "cards/Png.h"
#include "cards/generator/DeckArt.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace {

using namespace veltrano::cards;

std::array<Pixel, KeyLength> KeyOf(const Image& strip, int card) {
    std::array<Pixel, KeyLength> key{};
    for (int i = 0; i < KeyLength; ++i)
        key[i] = strip.At(card * CornerWidth + KeyColumn, KeyTop + i);
    return key;
}

// Reports every pair of cards of the strip that the compared pixels cannot tell apart.
bool AllCardsDistinct(Deck deck, const Image& strip) {
    std::map<std::array<Pixel, KeyLength>, int> seen;
    bool distinct = true;
    for (int card = 0; card < DeckCards; ++card) {
        const auto [it, added] = seen.emplace(KeyOf(strip, card), card);
        if (!added) {
            std::cerr << DeckName(deck) << ": " << CardNames[it->second] << " and "
                      << CardNames[card] << " show the same compared pixels\n";
            distinct = false;
        }
    }
    return distinct;
}

Image Enlarged(const std::array<Image, DeckCount>& strips, int scale) {
    const int gap = 4;
    Image preview(CornerWidth * DeckCards * scale, DeckCount * (CornerHeight + gap) * scale,
                  Rgb(40, 110, 60));
    for (int d = 0; d < DeckCount; ++d) {
        const Image& strip = strips[d];
        for (int y = 0; y < strip.height * scale; ++y)
            for (int x = 0; x < strip.width * scale; ++x)
                preview.Set(x, d * (CornerHeight + gap) * scale + y,
                            strip.At(x / scale, y / scale));
    }
    return preview;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::cerr << "usage: veltrano-decks OUTPUT_FOLDER [--preview FILE]\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        std::array<Image, DeckCount> strips;
        bool distinct = true;
        for (int d = 0; d < DeckCount; ++d) {
            strips[d] = DrawDeckStrip(static_cast<Deck>(d));
            distinct = AllCardsDistinct(static_cast<Deck>(d), strips[d]) && distinct;
        }
        if (argc == 4)
            WritePng(argv[3], Enlarged(strips, 4));
        if (!distinct)
            return 1;
        for (int d = 0; d < DeckCount; ++d)
            WritePng(folder / (std::string(DeckNames[d]) + ".png"), strips[d]);
    } catch (const veltrano::Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
