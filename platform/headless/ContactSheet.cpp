/*
 * Plays one tour script on several screen shapes and turns the frames it asks for into one
 * labelled PNG per shape. runContactSheet parses the tour once and hands it to runShape for each
 * shape, in a forked child or one after another. runShape sizes the grid from the script's shot
 * count, starts the game on a HeadlessHost, and lets a ScriptRunner drive it through SheetHost,
 * which passes calls on but keeps shots as thumbnails in memory. Once that host is gone,
 * writeSheet draws the collected moments in shot order. Run statuses travel back as return values
 * or child exit codes, and the worst one wins.
 */
#include "platform/headless/ContactSheet.h"

#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/SceneManager.h"
#include "engine/Screenshot.h"
#include "engine/render/cairo/KeyFrameRenderer.h"
#include "platform/common/Script.h"
#include "platform/common/ScriptRunner.h"
#include "platform/common/TemporaryDir.h"
#include "platform/headless/HeadlessHost.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The height is fixed and the width follows the shape: 640 x 1136 gives 225, 768 x 1024 gives 300,
// and both tall phones give 185.
constexpr int kThumbHeight = 400;
// With padding, a 185 wide thumbnail needs 205, so this minimum applies; a 225 wide one needs 245
// and is not affected.
constexpr int kMinCellWidth = 230;  // room for a label under the narrow shapes
constexpr int kPadding = 10;
// Holds two text lines whose baselines writeSheet puts 20 and 39 below the thumbnail; a larger
// font or a third line needs this raised too.
constexpr int kLabelHeight = 46;
constexpr int kTitleHeight = 56;
constexpr int kColumns = 10;

// One captured shot, already scaled to the grid's thumbnail size, with the two label lines drawn
// under it.
struct Moment {
    std::string scene, moment;
    engine::PixelBuffer thumb;
};

// "Spa - fresh start.png" → ("Spa", "fresh start").
void splitLabel(const std::string& fileName, std::string& scene, std::string& moment) {
    // Drops the last four characters as the extension without looking at them. For a name shorter
    // than that, the count wraps to a huge value and substr keeps the whole name.
    const std::string name = fileName.substr(0, fileName.size() - 4);
    // The first spaced dash splits the name, so a later one stays in the moment, and a hyphen
    // without spaces does not split at all. With no dash the whole name is the scene and the
    // second label line is empty.
    const size_t dash = name.find(" - ");
    scene = dash == std::string::npos ? name : name.substr(0, dash);
    moment = dash == std::string::npos ? "" : name.substr(dash + 3);
}

// Owns one reference to a cairo surface and drops it at the end of the scope. The surfaces here
// wrap pixel memory they do not own, so the buffer has to outlive the wrapper and must not be
// resized meanwhile. Copying is off because two owners would release the same reference twice.
struct Surface {
    cairo_surface_t* surface;
    explicit Surface(cairo_surface_t* s) : surface(s) {}
    ~Surface() { cairo_surface_destroy(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// Owns a drawing context. Declared after its Surface in each function, it is destroyed first,
// while the target still exists.
struct Context {
    cairo_t* cr;
    explicit Context(cairo_surface_t* s) : cr(cairo_create(s)) {}
    ~Context() { cairo_destroy(cr); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
};

// Returns a resampled copy of the frame. The frame must not be empty, because its width and height
// are divisors here; takeScreenshot checks that first.
engine::PixelBuffer scaled(const engine::PixelBuffer& frame, int width, int height) {
    engine::PixelBuffer out;
    out.width = width;
    out.height = height;
    // Opaque black lies under the picture, so edge pixels the filter blends partly still end up
    // opaque. The fill must come before the target surface is made, since that surface keeps a
    // pointer into this storage.
    out.argb.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    // Cairo's function takes a writable pointer, hence the const_cast; the surface serves only as
    // a source, so the frame's pixels are not changed. The stride of width * 4 means rows are
    // packed with no gap.
    Surface source(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(frame.argb.data())), CAIRO_FORMAT_ARGB32,
        frame.width, frame.height, frame.width * 4));
    Surface target(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.argb.data()),
                                                       CAIRO_FORMAT_ARGB32, width, height, width * 4));
    Context c(target.surface);
    // The scale has to precede the source, because cairo fixes a source to the coordinates in
    // force when it is set. For 640 x 1136 to 225 x 400 the factors are about 0.3516 and 0.3521,
    // slightly apart because the width was rounded.
    cairo_scale(c.cr, static_cast<double>(width) / frame.width, static_cast<double>(height) / frame.height);
    cairo_set_source_surface(c.cr, source.surface, 0, 0);
    // The filter belongs to the pattern that the line above created; set earlier, it would apply
    // to the context's previous source.
    cairo_pattern_set_filter(cairo_get_source(c.cr), CAIRO_FILTER_GOOD);
    cairo_paint(c.cr);
    cairo_surface_flush(target.surface);
    return out;
}

// The script's host with its shots turned into thumbnails.
class SheetHost final : public HostControl {
public:
    // Keeps references to the host and the renderer, so both must outlive this object; the grid is
    // copied.
    SheetHost(HeadlessHost& host, engine::KeyFrameRenderer& renderer, const SheetGrid& grid)
        : host_(host), renderer_(renderer), grid_(grid) {}

    // Apart from screenshots, calls go straight to the wrapped host, so waits, dialogs, ads and
    // trace entries act on the real run.
    bool stepFrame() override { return host_.stepFrame(); }
    double frameInterval() const override { return host_.frameInterval(); }
    bool takeScreenshot(const std::string& fileName, std::string* error) override {
        // One frame more, drawn: the shot shows the game one frame on.
        renderer_.setPaintFrames(true);
        // Stepping through the host also moves the trace time and the ad clock, so each shot costs
        // the tour one frame of game time. Painting is turned on just around this step, which
        // spares the other frames the drawing.
        host_.stepFrame();
        renderer_.setPaintFrames(false);
        const engine::PixelBuffer frame = engine::captureFrame();
        // On failure nothing is added to moments_, and the message is written only if the caller
        // passed a place for it.
        if (frame.empty()) {
            if (error) *error = "no frame has been drawn yet";
            return false;
        }
        Moment m;
        splitLabel(fileName, m.scene, m.moment);
        // Scaled at once so that full frames don't pile up: a 1440 x 3120 frame takes about 18 MB,
        // its 185 x 400 thumbnail about 0.3 MB.
        m.thumb = scaled(frame, grid_.thumbWidth, grid_.thumbHeight);
        moments_.push_back(std::move(m));
        return true;
    }
    std::vector<DialogInfo> openDialogs() const override { return host_.openDialogs(); }
    bool answerDialog(DialogAnswer answer, std::string* error) override {
        return host_.answerDialog(answer, error);
    }
    void enterBackground() override { host_.enterBackground(); }
    void enterForeground() override { host_.enterForeground(); }
    SimAdNetwork& ads() override { return host_.ads(); }
    Trace& trace() override { return host_.trace(); }

    // The reference dies with this object, so runShape copies the list before leaving the block.
    const std::vector<Moment>& moments() const { return moments_; }

private:
    HeadlessHost& host_;
    engine::KeyFrameRenderer& renderer_;
    SheetGrid grid_;
    // In the order the shots were taken; the position decides both the cell and the number printed
    // on the sheet.
    std::vector<Moment> moments_;
};

// Draws one line of text, cut from the end and closed with an ellipsis if it is wider than
// maxWidth. Widths are measured with the font currently selected in cr, so select the font and
// size before calling. The loop keeps at least one byte, so it ends even when nothing fits.
void showText(cairo_t* cr, const std::string& text, double x, double baseline, double maxWidth) {
    std::string shown = text;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, shown.c_str(), &extents);
    while (shown.size() > 1 && extents.x_advance > maxWidth) {
        shown.pop_back();
        // Never half a character of UTF-8.
        while (shown.size() > 1 && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80)
            shown.pop_back();
        // Measured together with the ellipsis, so the line still fits once that is added.
        cairo_text_extents(cr, (shown + "…").c_str(), &extents);
    }
    if (shown != text) shown += "…";
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, shown.c_str());
}

// Draws title, thumbnails and labels into one buffer and saves it. It also works for an empty
// list, which gives just the title on the background; cells of shots a stopped tour did not reach
// stay blank.
bool writeSheet(const ScreenShape& shape, const SheetGrid& grid, const std::vector<Moment>& moments,
                const std::string& note, const std::string& path, std::string& error) {
    engine::PixelBuffer sheet;
    sheet.width = grid.width;
    sheet.height = grid.height;
    sheet.argb.assign(static_cast<size_t>(grid.width) * grid.height, 0xFF2B2B2Bu);
    {
        // The inner block makes the context and surface go away before the buffer they point into
        // is handed to the PNG writer.
        Surface surface(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(sheet.argb.data()), CAIRO_FORMAT_ARGB32, grid.width, grid.height,
            grid.width * 4));
        Context c(surface.surface);
        cairo_t* cr = c.cr;
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 28);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Large enough for the widest values: two 11 character ints and a 20 digit count come to
        // 66 characters.
        char title[96];
        std::snprintf(title, sizeof title, "Zumbara on %d x %d: %zu moments", shape.width, shape.height,
                      moments.size());
        showText(cr, title + note, kPadding, kTitleHeight - 18, grid.width - 2 * kPadding);
        for (size_t i = 0; i < moments.size(); ++i) {
            // Cells fill row by row. With 10 columns, index 12 falls in column 2 of row 1; on 640
            // x 1136 its thumbnail starts at x = 2 * 245 + 10 = 500 and y = 56 + 456 + 10 = 522.
            const int column = static_cast<int>(i) % grid.columns;
            const int row = static_cast<int>(i) / grid.columns;
            const double x = column * grid.cellWidth + (grid.cellWidth - grid.thumbWidth) / 2.0;
            const double y = grid.titleHeight + row * grid.cellHeight + kPadding;
            const Moment& m = moments[i];
            // Wraps the thumbnail's own pixels without copying; they belong to the moments list,
            // which outlives the drawing.
            Surface thumb(cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(m.thumb.argb.data())),
                CAIRO_FORMAT_ARGB32, m.thumb.width, m.thumb.height, m.thumb.width * 4));
            // The offset places the picture, and as an image source is transparent beyond its
            // edges, the paint below touches only the thumbnail's rectangle.
            cairo_set_source_surface(cr, thumb.surface, x, y);
            cairo_paint(cr);
            // The screen's edge, so a black bar of the game shows as one.
            cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
            cairo_set_line_width(cr, 1);
            // A one pixel line is centred on its path, so moving out by half a pixel puts it just
            // outside the picture instead of over its edge pixels, when x is whole.
            cairo_rectangle(cr, x - 0.5, y - 0.5, grid.thumbWidth + 1, grid.thumbHeight + 1);
            cairo_stroke(cr);
            // Labels use the cell's width, not the thumbnail's, so a 185 wide picture in a 230
            // wide cell still gets 220 for its text.
            const double left = column * grid.cellWidth + kPadding / 2.0;
            const double width = grid.cellWidth - kPadding;
            const double labelTop = y + grid.thumbHeight;
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 17);
            showText(cr, std::to_string(i + 1) + ". " + m.scene, left, labelTop + 20, width);
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 15);
            showText(cr, m.moment, left, labelTop + 39, width);
        }
        // Makes cairo finish its pending drawing, so the pixels in the buffer are complete before
        // they are read directly.
        cairo_surface_flush(surface.surface);
    }
    return engine::savePixelsAsPng(sheet, path, &error);
}

// Counts the shot commands written in the script, before anything runs. The grid has to be known
// by then, because SheetHost scales each shot to it as it arrives.
size_t shotCount(const Script& script) {
    return static_cast<size_t>(std::count_if(script.commands().begin(), script.commands().end(),
                                             [](const Command& c) { return c.type == CommandType::Shot; }));
}

// Runs the whole tour on one shape and writes its sheet. A missing temporary folder or a host that
// fails to start gives kRunBadScript; a failed launch, a tour that stops early or a sheet that
// can't be written gives kRunFailed.
int runShape(const ScreenShape& shape, const ContactSheetOptions& options, const Script& tour,
             const std::function<engine::AppDelegate*()>& makeApp, std::ostream& err) {
    const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const SheetGrid grid = contactSheetGrid(shape, static_cast<int>(shotCount(tour)));
    // Lives outside the block below so that it outlasts the host, which uses it as the game's
    // writable folder. Each shape gets its own, so no saved progress is shared between them.
    TemporaryDir data("zumbara-sheet-");
    if (data.path().empty()) {
        err << "contact sheet " << where << ": cannot create a temporary folder for the game's data\n";
        return kRunBadScript;
    }
    // These two outlive the block, which ends by destroying the host and stopping the engine
    // before the sheet is drawn.
    std::vector<Moment> moments;
    RunResult result;
    {
        // Before the host: an application it replaces takes its audio down as it goes. Its start-up line
        // would reach the terminal before the host's log is there, four times over.
        const engine::LogSink terminal = engine::setLogSink([](const std::string&) {});
        // An empty makeApp gives a null application, reported below as one that did not launch.
        engine::AppDelegate* app = makeApp ? makeApp() : nullptr;
        // Put back before the host is built, since the host installs a log sink of its own.
        engine::setLogSink(terminal);
        HeadlessConfig config;
        config.screenWidth = shape.width;
        config.screenHeight = shape.height;
        config.seed = options.seed;
        // The real assets go in first because the roots are searched in order, with the generated
        // art as fallback; an empty setting adds no root.
        for (const std::string& root : {options.resourcesDir, options.artDir}) {
            if (!root.empty()) config.resourceRoots.push_back(root);
        }
        config.writableDir = data.path();
        config.shotsDir = data.path();
        HeadlessHost host(config);
        if (!host.ok()) {
            err << "contact sheet " << where << ": " << host.error() << '\n';
            return kRunBadScript;
        }
        auto renderer = std::make_unique<engine::KeyFrameRenderer>(shape.width, shape.height);
        // Ownership moves to the scene manager on the next line, so this reference is taken first;
        // the object itself stays where it is. The renderer goes in after the host has started the
        // engine and before the launch.
        engine::KeyFrameRenderer& shots = *renderer;
        engine::SceneManager::instance()->setRenderer(std::move(renderer));
        if (!app || !host.launch(*app)) {
            err << "contact sheet " << where << ": the application did not launch\n";
            return kRunFailed;
        }
        SheetHost sheetHost(host, shots, grid);
        ScriptRunner runner(sheetHost, tour);
        runner.setGameHooks(options.hooks);
        result = runner.run();
        // Any status but kRunPassed ends as kRunFailed below; this step gives that failure a
        // message with the script's name and line.
        if (result.status == kRunRestart) {
            result = {kRunFailed, tour.name() + ":" + std::to_string(result.restartLine) +
                                      ": a contact sheet's tour cannot restart"};
        }
        moments = sheetHost.moments();
    }
    // The sheet is written even after an early stop, because the moments reached so far show where
    // the tour got to.
    const std::string path = (fs::path(options.outDir) / contactSheetFileName(shape)).string();
    const std::string note = result.status == kRunPassed ? "" : "  (the tour stopped early: see the log)";
    std::string error;
    if (!writeSheet(shape, grid, moments, note, path, error)) {
        err << "contact sheet " << where << ": cannot write " << path << ": " << error << '\n';
        return kRunFailed;
    }
    // Checked after the writing, so a stopped tour leaves its sheet behind and still returns a
    // failure.
    if (result.status != kRunPassed) {
        err << "contact sheet " << where << ": " << result.message << '\n';
        return kRunFailed;
    }
    err << "contact sheet " << where << ": " << moments.size() << " moments in " << path << '\n';
    return kRunPassed;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid.
// ContactSheetOptions copies it as its default list.
const std::vector<ScreenShape>& contactSheetShapes() {
    static const std::vector<ScreenShape> kShapes = {{640, 1136}, {768, 1024}, {1080, 2340}, {1440, 3120}};
    return kShapes;
}

// Works out the layout from the shape and the number of shots alone. For 640 x 1136 and 30 shots:
// cells of 245 x 456 in 10 columns and 3 rows, a sheet of 2450 x 1424.
SheetGrid contactSheetGrid(const ScreenShape& shape, int moments) {
    SheetGrid g;
    g.thumbHeight = kThumbHeight;
    // Rounded to the nearest pixel. The inner max prevents a division by zero height, the outer
    // one keeps a very narrow shape at least one pixel wide.
    g.thumbWidth = std::max(1, static_cast<int>(std::lround(static_cast<double>(kThumbHeight) * shape.width /
                                                            std::max(1, shape.height))));
    g.cellWidth = std::max(g.thumbWidth + 2 * kPadding, kMinCellWidth);
    g.cellHeight = g.thumbHeight + kPadding + kLabelHeight;
    // Fewer than ten shots narrow the sheet to one row; zero counts as one column, which also
    // keeps the division below valid.
    g.columns = std::clamp(moments, 1, kColumns);
    // Rounds up: 30 shots give 39 / 10 = 3 rows, 31 give 40 / 10 = 4. Zero shots would give 0, so
    // the max keeps one empty row.
    g.rows = std::max(1, (moments + g.columns - 1) / g.columns);
    g.titleHeight = kTitleHeight;
    g.width = g.columns * g.cellWidth;
    g.height = g.titleHeight + g.rows * g.cellHeight;
    return g;
}

// The size in the name lets children of different shapes write into one folder without touching
// each other's file.
std::string contactSheetFileName(const ScreenShape& shape) {
    return "contact_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png";
}

int runContactSheet(const ContactSheetOptions& options, const std::function<engine::AppDelegate*()>& makeApp,
                    std::ostream& err) {
    Script tour;
    std::string error;
    const std::string text = options.tour.empty() ? contactSheetTour() : options.tour;
    // Parsed before the folder is made, so a script error leaves nothing on disk.
    if (!Script::parse(text, "contact sheet tour", tour, error)) {
        err << error << '\n';
        return kRunBadScript;
    }
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    // The result of creating the folder is not what counts: one that already exists is fine, and
    // this test decides. Passing ec keeps both calls from throwing.
    if (options.outDir.empty() || !fs::is_directory(options.outDir, ec)) {
        err << "contact sheet: cannot make the folder \"" << options.outDir << "\"\n";
        return kRunBadScript;
    }
    int status = kRunPassed;
    // Keeps the most serious status: a wrong set-up beats a failed tour, which beats a pass. After
    // failed, bad script, failed, the result is still kRunBadScript.
    const auto worse = [&status](int s) {
        if (s == kRunBadScript || (s == kRunFailed && status == kRunPassed)) status = s;
    };
    if (!options.parallel) {
        for (const ScreenShape& shape : options.shapes) worse(runShape(shape, options, tour, makeApp, err));
        return status;
    }
    // Each shape in a child of its own: the engine's state is one per process, and the shapes run at once.
    err.flush();
    std::vector<pid_t> children;
    for (const ScreenShape& shape : options.shapes) {
        // The child starts with copies of the parent's output buffers; err is flushed before the
        // loop so text waiting there isn't printed again by the children.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // runShape returns before _exit is reached, so its host and temporary folder are
            // destroyed in the ordinary way.
            const int code = runShape(shape, options, tour, makeApp, err);
            err.flush();
            // _exit skips stream flushing, exit handlers and static destructors, which belong to
            // the parent, so buffered output has to be pushed out by hand here.
            std::fflush(nullptr);
            ::_exit(code);
        }
        // If no process can be started, the parent plays this shape itself, so the sheet is still
        // made while the earlier children go on running.
        if (pid < 0) {
            worse(runShape(shape, options, tour, makeApp, err));
            continue;
        }
        children.push_back(pid);
    }
    // Waiting in start order loses nothing, as a child that finishes early keeps its exit code
    // until it is collected.
    for (pid_t pid : children) {
        int wstatus = 0;
        // A child killed by a signal has no exit code to read, so it counts as a failed tour and
        // the others are still collected.
        if (::waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus)) {
            err << "contact sheet: a shape's process ended abnormally\n";
            worse(kRunFailed);
            continue;
        }
        worse(WEXITSTATUS(wstatus));
    }
    return status;
}

}  // namespace host
