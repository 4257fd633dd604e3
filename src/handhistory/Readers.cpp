#include "handhistory/Readers.h"

#include "handhistory/HistoryText.h"

namespace veltrano::handhistory {

namespace {

struct Format {
    Site site;
    bool (*isHandStart)(std::string_view);
    HandReadFunction readHand;
};

constexpr Format Formats[] = {
    {Site::PokerStars, IsPokerStarsHandStart, ReadPokerStarsHand},
    {Site::Party, IsPartyHandStart, ReadPartyHand},
    {Site::FullTilt, IsFullTiltHandStart, ReadFullTiltHand},
    {Site::Pacific, IsPacificHandStart, ReadPacificHand},
};

const Format& FormatOf(Site site) {
    return Formats[static_cast<std::size_t>(site)];
}

// The file's owner: every format names him on its "Dealt to Name [cards]" line.
std::string HeroOf(std::string_view text, const std::vector<Seat>& seats) {
    constexpr std::string_view Dealt = "Dealt to ";
    for (std::size_t at = text.find(Dealt); at != std::string_view::npos;
         at = text.find(Dealt, at + 1)) {
        if (at > 0 && text[at - 1] != '\n')
            continue;
        const std::string_view line = text.substr(at, text.find('\n', at) - at);
        const std::size_t bracket = line.rfind(" [");
        if (bracket == std::string_view::npos || bracket < 9)
            continue;
        const std::string_view name = Trim(line.substr(9, bracket - 9));
        for (const Seat& seat : seats) {
            if (seat.name == name)
                return seat.name;
        }
    }
    return {};
}

} // namespace

bool IsHandStart(Site site, std::string_view line) {
    return FormatOf(site).isHandStart(line);
}

ReadResult ReadHand(Site site, std::string_view text, int firstLine,
                    std::span<const std::string_view> lines) {
    ReadResult result = FormatOf(site).readHand(text, firstLine, lines);
    if (result.status == ReadStatus::Counted && result.hand.hero.empty())
        result.hand.hero = HeroOf(text, result.hand.seats);
    return result;
}

std::optional<Site> DetectSite(std::string_view text) {
    std::vector<std::string_view> lines;
    for (const std::string_view line : SplitLines(text.substr(0, 64 * 1024))) {
        if (!Trim(line).empty())
            lines.push_back(Trim(line));
        if (lines.size() > 50)
            break;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const Format& format : Formats) {
            if (!format.isHandStart(lines[i]))
                continue;
            // Party writes the "#Game No : N" line that opens an 888 hand too, followed by its
            // own start line.
            if (format.site == Site::Pacific && i + 1 < lines.size() &&
                IsPartyHandStart(lines[i + 1]))
                return Site::Party;
            return format.site;
        }
    }
    return std::nullopt;
}

} // namespace veltrano::handhistory
