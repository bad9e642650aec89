// What the window benchmarks share: a silent sound back end, the dialogs' font, and percentiles of samples.
#pragma once

#include "sound/SoundBackend.h"

#include <QFontDatabase>
#include <QString>

#include <algorithm>
#include <vector>

namespace vorlund::bench {

class TSilentSoundBackend final : public ISoundBackend {
public:
    void StartLoop(const QString&) override {}
    void StopLoop() override {}
    void PlayEffect(const QString&) override {}
    void StopEffect() override {}
};

// The program registers it at start-up too, so start-up is timed with it.
inline void EnsureDialogFont()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
}

// The sample at the given fraction (0..1) of the sorted samples, nearest rank.
inline double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

} // namespace vorlund::bench
