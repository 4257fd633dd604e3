/*
 * Allocates the odds model and fills its starting scores during construction.
 */
#include "play/PlayState.h"

namespace veltrano::play {

PlayState::PlayState() : odds(std::make_unique<eval::OddsModel>()) {
    eval::FillStartingScores(*odds);
}

} // namespace veltrano::play
