/*
 * Loads one sound asset through the asset database and writes its samples to a WAV file. Loading
 * problems return ExitAssets and a failed write ExitFailure, each after a message on stderr; the
 * summary goes to stdout only once the file is written.
 */
#include "apps/lodestone/SoundCommands.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Sound.h"
#include "engine/audio/WavFile.h"
#include "engine/core/AssetError.h"

#include <fmt/format.h>

namespace lodestone {

int RunSoundBake(const CommandLine& line) {
    engine::AssetDatabase database(line.play.assetsDirectory);
    std::shared_ptr<engine::Sound> sound;
    try {
        sound = database.Load<engine::Sound>(line.soundAsset);
    } catch (const engine::AssetError& error) {
        fmt::print(stderr, "lodestone: asset error: {}\n", error.what());
        return ExitAssets;
    }
    // A load can also give null without throwing, which is reported as the wrong kind of asset.
    if (!sound) {
        fmt::print(stderr, "lodestone: {} is not a Sound asset\n", line.soundAsset);
        return ExitAssets;
    }
    // Only the last extension is replaced: an asset `sfx/hit.json` under `assets` goes to
    // `assets/sfx/hit.wav`.
    const std::filesystem::path target =
        line.soundOutput ? std::filesystem::path(*line.soundOutput)
                         : (line.play.assetsDirectory / line.soundAsset).replace_extension(".wav");
    if (const engine::Result<void> written = engine::WriteWav(target, *sound->Samples(), 1); !written) {
        fmt::print(stderr, "lodestone: {}\n", written.Error().message);
        return ExitFailure;
    }
    fmt::print("baked {} ({:.3f} s, {} bytes in memory) into {}\n", line.soundAsset, sound->DurationSeconds(),
               sound->MemoryBytes(), target.string());
    return ExitOk;
}

} // namespace lodestone
