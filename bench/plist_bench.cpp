// Loading dictionaries: building a map of n keys and reading a property list of n keys must
// stay close to linear (a saved game padded with 100,000 keys once took 25 s to open).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Value.h"
#include "engine/io/Plist.h"

namespace {

void BM_ValueMapInsert(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::ValueMap map;
        for (int i = 0; i < keys; ++i) {
            map.set("padding_" + std::to_string(i), engine::Value(i));
        }
        benchmark::DoNotOptimize(map.find("padding_0"));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ValueMapInsert)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();

void BM_PlistParseDictionary(benchmark::State& state) {
    engine::ValueMap map;
    for (int i = 0; i < state.range(0); ++i) {
        map.set("padding_" + std::to_string(i), engine::Value("x"));
    }
    const std::string xml = engine::Plist::serialize(engine::Value(map)).value_or("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Plist::parse(xml));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlistParseDictionary)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
