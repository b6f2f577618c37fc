#include "model/TableOutput.h"

#include <unistd.h>

#include <cstdio>

void bufferTableOutput() {
    if (isatty(STDOUT_FILENO) != 0) {
        return;
    }
    // Static: stdout keeps using it until the program's last flush at exit.
    static char buffer[kTableOutputBuffer];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}
