/*
 * Turns the assets of a manifest into files on disk. generateAssets first walks the manifest on
 * one thread and decides what has to be made, then lets a pool of workers render each job in
 * memory and move it into place through a temporary file. Files found in the resources directory
 * take precedence over generated ones. The workers share an atomic job index, an atomic count and
 * an error list behind a mutex; a failed job adds an error and the rest go on.
 */
#include "tools/ArtKit.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "tools/ArtPainter.h"
#include "tools/ParticleWriter.h"
#include "tools/SoundSynth.h"

namespace artkit {

namespace fs = std::filesystem;

namespace {

// The kind alone selects the painter in paintPicture, so this hand-made spec needs no manifest
// line.
std::vector<uint8_t> particleTexturePng() {
    AssetSpec dot;
    dot.name = kParticleTextureName;
    dot.kind = "particle";
    dot.width = dot.height = 32;
    std::string error;
    return encodePng(paintPicture(dot), error);
}

// Compares from the back, lowering only s: "A.JPG" ends with ".jpg", but a suffix with capitals
// would not match.
bool endsWith(const std::string& s, const char* suffix) {
    const std::string x = suffix;
    return s.size() >= x.size() && std::equal(x.rbegin(), x.rend(), s.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Temporary file beside the target, then rename: a reader never sees half a picture.
bool writeAtomically(const fs::path& target, const std::vector<uint8_t>& bytes, std::string& error) {
    // The process id keeps two running generators from sharing a temporary file. Staying in the
    // target's folder keeps the rename within one file system.
    const fs::path tmp = target.string() + ".tmp" + std::to_string(::getpid());
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        error = "cannot rename into " + target.string();
        return false;
    }
    return true;
}

}  // namespace

// An empty result means failure to the caller. Pictures become JPEG when the name ends in ".jpg"
// and PNG for any other ending.
std::vector<uint8_t> renderAsset(const AssetSpec& assetSpec, std::string& error, bool labels) {
    switch (assetSpec.type) {
        case AssetType::Picture: {
            const Picture pic = paintPicture(assetSpec, labels);
            return endsWith(assetSpec.name, ".jpg") ? encodeJpeg(pic, 85, error) : encodePng(pic, error);
        }
        case AssetType::Sound:
            return encodeWav(synthesize(assetSpec));
        case AssetType::Particle: {
            // Built once and shared; C++ makes the initialization of a local static thread-safe,
            // which matters because workers call this at the same time.
            static const std::vector<uint8_t> texture = particleTexturePng();
            const std::string text = writeParticlePlist(assetSpec, texture, error);
            return std::vector<uint8_t>(text.begin(), text.end());
        }
        case AssetType::Runtime:
            break;
    }
    error = "'" + assetSpec.name + "' is written by the game, not generated";
    return {};
}

bool realAssetExists(const std::string& resourcesDir, const std::string& name) {
    // Without this check an empty directory would turn into a lookup relative to the working
    // directory.
    if (resourcesDir.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(resourcesDir) / "images" / name, ec) ||
           fs::is_regular_file(fs::path(resourcesDir) / name, ec);
}

std::string outputPath(const std::string& outDir, const AssetSpec& assetSpec) {
    // Sounds sit at the root: the launch routine starts the music before it adds the "images" search path,
    // and the roots are always searched.
    if (assetSpec.type == AssetType::Sound) return (fs::path(outDir) / assetSpec.name).string();
    return (fs::path(outDir) / "images" / assetSpec.name).string();
}

GenerateReport generateAssets(const Manifest& manifest, const GenerateOptions& options) {
    GenerateReport report;
    const fs::path images = fs::path(options.outDir) / "images";
    std::error_code ec;
    // Creates outDir too, where the sounds go.
    fs::create_directories(images, ec);
    if (ec) {
        report.errors.push_back("cannot create " + images.string() + ": " + ec.message());
        return report;
    }
    // Pointers into manifest.assets, which must not change until the workers have joined.
    std::vector<const AssetSpec*> jobs;
    for (const auto& assetSpec : manifest.assets) {
        if (assetSpec.type == AssetType::Runtime) continue;
        const fs::path target = outputPath(options.outDir, assetSpec);
        if (realAssetExists(options.resourcesDir, assetSpec.name)) {
            ++report.keptReal;
            // A placeholder from before the real file arrived would only confuse whoever looks at the tree.
            if (fs::remove(target, ec)) ++report.removedShadowed;
            continue;
        }
        // Comes after the check for a real asset, so an outdated placeholder is removed even with
        // onlyMissing.
        if (options.onlyMissing && fs::exists(target, ec)) {
            ++report.keptExisting;
            continue;
        }
        jobs.push_back(&assetSpec);
    }

    std::atomic<size_t> next{0}, written{0};
    std::mutex errorsMutex;
    auto worker = [&] {
        // next++ hands each index to exactly one thread. With 3 jobs and 2 threads, both finally
        // draw an index past the end (3 and 4) and stop.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::string error;
            const auto bytes = renderAsset(*jobs[i], error, options.labels);
            if (!bytes.empty() && writeAtomically(outputPath(options.outDir, *jobs[i]), bytes, error)) {
                ++written;
                continue;
            }
            std::lock_guard<std::mutex> lock(errorsMutex);
            report.errors.push_back(jobs[i]->name + ": " + error);
        }
    };
    unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // No more threads than jobs, but at least one.
    threads = std::min<unsigned>(threads, unsigned(std::max<size_t>(1, jobs.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well: 4 threads means 3 spawned.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    report.written = written;
    // Workers fail in no fixed order; sorting makes the report repeatable.
    std::sort(report.errors.begin(), report.errors.end());
    return report;
}

}  // namespace artkit
