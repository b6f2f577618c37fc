#pragma once

#include <cstddef>

namespace sorvel::test {

// Lets this process allocate at most `bytes` more memory than it holds now (heap and mappings
// alike, also under the sanitizers), the way a small device would stop a runaway allocation.
// Meant for the child of a death test (EXPECT_EXIT), since it cannot be undone safely.
bool capMemoryGrowth(std::size_t bytes);

}  // namespace sorvel::test
