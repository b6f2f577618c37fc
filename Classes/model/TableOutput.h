#pragma once

#include <cstddef>

// findPath prints its distance table on standard output at every search. A program whose output
// is not a terminal gives stdout this much buffer, so the tables leave in a few large writes:
// glibc's own buffer for /dev/null or a pipe is 4 KiB here, one write call per sixteen tables,
// and on this kind of machine a write call costs more than the search itself.
inline constexpr std::size_t kTableOutputBuffer = 64 * 1024;

// Gives stdout that buffer unless it is a terminal (which keeps its line buffering, so a player
// watching sees each table at once). Call before anything is printed.
void bufferTableOutput();
