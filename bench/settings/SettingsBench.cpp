// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Time the stored options take at the window's creation and first show, and at its closing.
#include "settings/IniFile.h"
#include "settings/SettingsStorage.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace vorlund {
namespace {

constexpr char StoredFile[] = "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=FALSE\nCheckBoxSound2_Checked=TRUE\n";

void IniReadAndWrite(benchmark::State& state)
{
    for (auto _ : state) {
        TIniDocument document = TIniDocument::Parse(StoredFile);
        document.SetValue("Form1", "FormVersion", "0");
        benchmark::DoNotOptimize(document.Serialize());
    }
}
BENCHMARK(IniReadAndWrite);

// Creation and first show: the file is read once, at Load.
void LoadAndApplyAtFirstShow(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vorlund.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(StoredFile) < 0)
        state.SkipWithError("cannot write the settings file");
    file.close();
    for (auto _ : state) {
        TSettingsStorage storage(path);
        storage.Load();
        benchmark::DoNotOptimize(storage.ApplyAtFirstShow());
    }
}
BENCHMARK(LoadAndApplyAtFirstShow)->Unit(benchmark::kMicrosecond);

// Closing: the three values set and the file written once through a replacing file, flushed to disk before it
// is renamed over the old one.
void SaveAtClosing(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vorlund.ini"));
    for (auto _ : state) {
        TSettingsStorage storage(path);
        storage.Save(true, true, false);
    }
}
BENCHMARK(SaveAtClosing)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vorlund

BENCHMARK_MAIN();
