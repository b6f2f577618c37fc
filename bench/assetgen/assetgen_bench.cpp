// How long the build waits for the resource tree. The goal: well under 10 s on one core.
#include <benchmark/benchmark.h>

#include "Manifest.h"
#include "Type.h"

namespace {

// Once: the families keep what several files share (the ball sheet, the font pages), so only the
// first pass is what a build pays.
void WholeTree(benchmark::State& state) {
    assetgen::Typeface::setFiles(SORVEL_FONT_BOOK, SORVEL_FONT_BOLD);
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const assetgen::Resource& resource : assetgen::manifest()) {
            bytes += resource.make().size();
        }
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1024 * 1024);
}
BENCHMARK(WholeTree)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
