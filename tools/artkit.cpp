// artkit: makes the placeholder pictures, sounds and particle definitions that the build puts beside the
// real resources. Usage:
//   artkit --manifest tools/assets.manifest --resources resources --out <build>/generated-resources
//          [--only-missing] [--jobs N] [--labels] [--stamp FILE]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/ArtKit.h"

// Fontconfig (behind cairo's text) keeps its configuration until exit; that is not a leak of ours.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    // LeakSanitizer reads this string at run time and drops reports whose allocation stack has a
    // frame matching the pattern; nothing here calls the function, so the used attribute keeps it
    // from being discarded.
    return "leak:libfontconfig\n";
}

namespace {

// Hands back 2 so that main can return the call directly, which keeps a bad command line distinct
// from the 1 given for manifest or generation errors.
int usage(const char* why) {
    std::fprintf(
        stderr,
        "artkit: %s\nusage: artkit --manifest FILE --resources DIR --out DIR [--only-missing] [--jobs N] "
        "[--stamp FILE]\n",
        why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestPath, stamp;
    artkit::GenerateOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // An option that needs a value but comes last fails its own test and falls to the final
        // else: "artkit --out" is reported as incomplete.
        const bool hasValue = i + 1 < argc;
        // The extra ++i consumes the value: with the option at 1 and its value at 2, the loop goes
        // on at 3.
        if (!std::strcmp(a, "--manifest") && hasValue)
            manifestPath = argv[++i];
        else if (!std::strcmp(a, "--resources") && hasValue)
            options.resourcesDir = argv[++i];
        else if (!std::strcmp(a, "--out") && hasValue)
            options.outDir = argv[++i];
        else if (!std::strcmp(a, "--stamp") && hasValue)
            stamp = argv[++i];
        else if (!std::strcmp(a, "--jobs") && hasValue)
            options.threads = unsigned(std::atoi(argv[++i]));
        else if (!std::strcmp(a, "--labels"))
            options.labels = true;
        else if (!std::strcmp(a, "--only-missing"))
            options.onlyMissing = true;
        else
            return usage((std::string("unknown or incomplete argument ") + a).c_str());
    }
    if (manifestPath.empty() || options.outDir.empty()) return usage("--manifest and --out are required");

    const auto start = std::chrono::steady_clock::now();
    const artkit::Manifest manifest = artkit::loadManifest(manifestPath);
    for (const auto& e : manifest.errors) std::fprintf(stderr, "%s\n", e.c_str());
    // Stops only after every collected error is printed, and before anything is generated.
    if (!manifest.ok()) return 1;

    const artkit::GenerateReport report = artkit::generateAssets(manifest, options);
    for (const auto& e : report.errors) std::fprintf(stderr, "artkit: %s\n", e.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "artkit: %zu placeholders written, %zu real assets kept, %zu already there, %zu stale removed (%.1f "
        "s)\n",
        report.written, report.keptReal, report.keptExisting, report.removedShadowed, seconds);
    if (!report.ok()) return 1;
    // Reached only on success, so a failed run leaves an earlier stamp untouched; opening
    // truncates, so the file is rewritten even when no placeholder was needed.
    if (!stamp.empty()) std::ofstream(stamp) << "artkit\n";
    return 0;
}
