#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "control/convert.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "convert") == 0)
        return orfiles::RunConvert(argc - 2, argv + 2);
    if (argc >= 2 && (std::strcmp(argv[1], "--version") == 0)) {
        std::printf("orfiles %s\n", ORFILES_VERSION);
        return 0;
    }
    if (argc >= 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        orfiles::PrintUsage(true);
        return 0;
    }
    if (argc >= 2) {
        std::fprintf(stderr, "orfiles: unknown command '%s'\n", argv[1]);
        orfiles::PrintUsage(false);
        return 2;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        std::fprintf(stderr, "orfiles: no terminal here; the menus need one.\n");
    else
        std::fprintf(stderr, "orfiles: the menu program is not in this build yet.\n");
    std::fprintf(stderr, "Translate files with `orfiles convert` (see `orfiles --help`).\n");
    return 2;
}
