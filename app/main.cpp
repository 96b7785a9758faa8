/*
 * Runs the app unless parsing yields an exit code, even 0.
 */
#include "app/app_options.h"

int main(int argc, char** argv) {
    brasslyn::AppOptions options;
    if (auto exitCode = brasslyn::ParseCommandLine(argc, argv, options)) return *exitCode;
    return brasslyn::RunApp(options);
}
