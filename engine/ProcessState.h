#pragma once
// Process-wide state, in one place.
//
// Everything that outlives a frame and is not owned by a node lives in ProcessState: the objects the
// accessors hand out (SceneManager::instance(), SettingsStore::instance(), Files::instance(),
// Audio::instance(), ReleasePool::instance(), PngWriter::instance()), what a host installs (HostInstall:
// resource roots, writable folder, view, renderer, dialogs, share, ads, URL opener, log sink, audio backend,
// seed) and the engine's small memories (the random state, render-texture saves, once-only log lines). The
// accessors read processState(); the engine keeps no other static that changes.
//
// The layers above the engine keep their globals and services as parts: processPart<T>() is a T made on first
// use and kept at one address for the whole process (so a global may be a reference to one of its members).
//
// resetProcessState() is the one reset, called by every host (through startEngine and stopEngine) and every
// test fixture. In this order it waits for pictures being written, drops pending render-texture saves, tears
// the scene tree down while its subsystems exist, resets every part in place (newest first; a part with a
// beforeReset() member has it called first, while the host's crossings are still installed), shuts the audio
// down, drops the settings store, and replaces the engine's state with a default one. Only the application
// (registered by its constructor, and owned here when an entry point made it) and the parts themselves are
// carried over.
//
// A new process-wide object is a member here or a part; tests/layering fails on a mutable static elsewhere.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/RefCounted.h"
#include "engine/ScreenView.h"
#include "engine/render/Renderer.h"

namespace engine {

class AppDelegate;
class Files;
class PngWriter;
class RenderTexture;
class SceneManager;
class SettingsStore;

inline constexpr uint64_t kRandomStartState = 0x853c49e6748fea9bULL;

// A render texture's save between saveToFile and its call-back. The save keeps its render texture alive.
struct PendingRenderTextureSave {
    RefPtr<RenderTexture> owner;
    std::string path;
    std::function<void(RenderTexture*, const std::string&)> done;
};

// Filled by the PNG worker, emptied on the main thread: the worker never reaches into the scene manager.
// Shared with the worker's call-backs, so it outlives a save still being written.
struct RenderTextureSaveResults {
    struct Result {
        std::string path;
        std::string error;
    };
    std::mutex mutex;
    std::map<uint64_t, Result> results;
};

// Upper layers' state kept by the process; see processPart<T>().
class ProcessPart {
public:
    virtual ~ProcessPart() = default;
    virtual void reset() = 0;
};

struct ProcessState {
    ProcessState();
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    // Installed by the host (see HostInstall); empty until then.
    HostServices host;
    std::function<bool(const std::string&)> urlOpener;
    // The pages the game named as the only ones it opens (empty: any https address).
    std::vector<std::string> allowedUrls;
    LogSink logSink;
    std::function<void(const std::string& alertId, int buttonIndex)> alertDismissHandler;
    std::function<void(const std::string& cause)> progressNotSavedHandler;
    SurfaceAttributes surface;
    uint64_t randomState = kRandomStartState;

    // The singletons, each made on first use. Files may first be asked for on any thread.
    std::mutex filesMutex;
    std::unique_ptr<Files> files;
    // Writers of one file are serialised, since they share its temporary file.
    std::mutex fileWriteGuard;
    std::map<std::string, std::unique_ptr<std::mutex>> fileWriteMutexes;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Audio> audio;
    // Owned, but deleted only by SceneManager::reset(), which tears the tree down in order first.
    SceneManager* sceneManager = nullptr;
    std::unique_ptr<PngWriter> pngWriter;
    ReleasePool releasePool;

    // What the engine remembers between frames.
    unsigned nodeArrivals = 0;
    uint64_t lastRenderTextureSave = 0;
    std::map<uint64_t, PendingRenderTextureSave> renderTextureSaves;
    std::shared_ptr<RenderTextureSaveResults> renderTextureResults;
    bool loggedNoRenderer = false;
    bool loggedRadialTimer = false;

    // Carried over by every reset: the application outlives the runs of hosts (a host may be made after it).
    AppDelegate* app = nullptr;
    // The application an entry point made (and owns for the process), of whatever type it is.
    std::shared_ptr<void> ownedApp;
    std::vector<std::unique_ptr<ProcessPart>> parts;
};

ProcessState& processState();

void resetProcessState();

// What a host installs when it starts the engine for a run.
struct HostInstall {
    // Lookup order: the real resources first, then generated placeholders.
    std::vector<std::string> resourceRoots;
    // Empty: the engine's default.
    std::string writableDir;
    std::string viewName = "Zumbara";
    int screenWidth = 640;
    int screenHeight = 1136;
    float frameSeconds = 1.f / 60.f;
    // Null: a cairo renderer of the screen's size.
    std::unique_ptr<Renderer> renderer;
    DialogHost* dialogs = nullptr;
    ShareHost* share = nullptr;
    AdNetwork* ads = nullptr;
    std::function<bool(const std::string&)> urlOpener;
    // Empty: standard error.
    LogSink logSink;
    // Null: silence.
    std::unique_ptr<AudioBackend> audio;
    // None: the random source starts as in a fresh process.
    std::optional<uint64_t> seed;
};

// The start-up routine of every host and scene fixture: resetProcessState(), then the files, the view, the
// renderer and frame interval, the log sink, the seed, the audio backend, the URL opener and the host's
// crossings, in that order. A host takes the engine down again with resetProcessState().
void installHost(HostInstall install);

namespace detail {
ProcessPart& addProcessPart(std::unique_ptr<ProcessPart> part);

template <class T>
class ProcessPartOf final : public ProcessPart {
public:
    void reset() override {
        if constexpr (requires(T & t) { t.beforeReset(); }) value.beforeReset();
        value = T{};
    }
    T value{};
};
}  // namespace detail

// The part of type T (its members default-initialised on first use), reset in place by resetProcessState().
template <class T>
T& processPart() {
    static T& part = static_cast<detail::ProcessPartOf<T>&>(
                         detail::addProcessPart(std::make_unique<detail::ProcessPartOf<T>>()))
                         .value;
    return part;
}

}  // namespace engine
