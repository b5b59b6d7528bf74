/*
 * Keeps the benchmark's results in one process-wide list and reports them as a console table and
 * as JSON. Recording a figure sorts its samples and stores the median, p90 and p99; the caller
 * then sets limits on the returned reference. Limits are judged only when a report is made, by
 * looking up other figures by name, so a figure may refer to one that is recorded later. Both
 * reports share the same verdict, and a figure without samples stands for one that was skipped.
 */
#include "bench/Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace bench {
namespace {

std::vector<Figure>& figures() {
    // Built on first use, so figures can be recorded at any point of the run without depending on
    // the initialization order of globals.
    static std::vector<Figure> all;
    return all;
}

Mode& modeRef() {
    static Mode m;
    return m;
}

// Names are unique in the list: recording a name again clears the old figure, limits included, but
// keeps its row in the reports. Adding a new name can move the vector's storage, so a reference
// returned earlier must not be used after that.
Figure& slot(const std::string& name) {
    for (Figure& f : figures()) {
        if (f.name == name) {
            f = Figure{};
            f.name = name;
            return f;
        }
    }
    figures().push_back(Figure{});
    figures().back().name = name;
    return figures().back();
}

double floorMs(const std::string& size) {
    // A result of 0 means there is no usable floor: no size given, no such figure, no samples, or
    // a median that cannot be divided by. Callers test for > 0 before dividing.
    const Figure* f = size.empty() ? nullptr : find(floorName(size));
    return f && f->samples > 0 && f->median > 0 ? f->median : 0;
}

double judged(const Figure& f, Stat stat) {
    return stat == Stat::P99 ? f.p99 : f.median;
}

// "ok", "over" or "" (no budget); `why` says which limit failed.
std::string verdict(const Figure& f, std::string& why) {
    // Without samples the zeros in the figure would pass every limit, so it is reported as "skip"
    // if it has one and stays out of the budget counts.
    if (f.samples == 0) return f.budget || f.maxTail > 0 || !f.relativeTo.empty() ? "skip" : "";
    bool any = false, over = false;
    std::ostringstream reasons;
    if (f.budget) {
        any = true;
        // Strictly greater, here and in the checks below: a figure exactly at its limit is still
        // ok.
        if (judged(f, f.budget->stat) > f.budget->limit) {
            over = true;
            reasons << (f.budget->stat == Stat::P99 ? "p99" : "median") << " > " << f.budget->limit << "; ";
        }
    }
    if (f.maxTail > 0) {
        // The tail is held against the figure's own median unless `tailOf` names another figure.
        // With maxTail 3 and a median of 2 ms, a p99 of 7 ms is over, as 7 > 6.
        const Figure* against = f.tailOf.empty() ? &f : find(f.tailOf);
        if (against && against->samples > 0) {
            any = true;
            if (f.p99 > f.maxTail * against->median) {
                over = true;
                reasons << "p99 > " << f.maxTail << "x " << (f.tailOf.empty() ? "median" : f.tailOf) << "; ";
            }
        }
    }
    if (!f.relativeTo.empty()) {
        const Figure* other = find(f.relativeTo);
        // A reference that is absent or was skipped drops this check instead of failing it. If no
        // other limit applied, `any` stays false and the figure counts as having no budget.
        if (other && other->samples > 0) {
            any = true;
            if (f.median > f.relativeFactor * other->median) {
                over = true;
                reasons << "> " << f.relativeFactor << "x " << f.relativeTo << "; ";
            }
        }
    }
    // Each reason ends in "; ", and both reports cut the last two characters, so a new reason must
    // end the same way.
    why = reasons.str();
    if (!any) return "";
    return over ? "over" : "ok";
}

// The median over the median of the figure it is held against; 0 when there is none to divide by.
double refRatio(const Figure& f) {
    if (f.relativeTo.empty() || f.samples == 0) return 0;
    const Figure* other = find(f.relativeTo);
    return other && other->samples > 0 && other->median > 0 ? f.median / other->median : 0;
}

// Each part puts a space before itself only if something is already written. A median limit of 2,
// a maxTail of 3 and a relative factor of 1.5 give "<=2 p99<=3x <=1.5x ref".
std::string budgetText(const Figure& f) {
    std::ostringstream out;
    if (f.budget) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s<=%g", f.budget->stat == Stat::P99 ? "p99" : "", f.budget->limit);
        out << buf;
    }
    if (f.maxTail > 0)
        out << (out.tellp() > 0 ? " " : "") << "p99<=" << f.maxTail << (f.tailOf.empty() ? "x" : "x full");
    if (!f.relativeTo.empty()) out << (out.tellp() > 0 ? " " : "") << "<=" << f.relativeFactor << "x ref";
    return out.str();
}

std::string jsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

std::string number(double v) {
    // JSON has no way to write NaN or infinity as a number.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace

const Mode& mode() {
    return modeRef();
}

void setMode(const Mode& m) {
    modeRef() = m;
}

// The key floorMs() looks up, so a floor has to be recorded under exactly this name to be found.
std::string floorName(const std::string& size) {
    return "copy floor " + size;
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    // Nearest rank, with no interpolation: for 5 samples the median is ceil(2.5) = 3, the third
    // value at index 2; for 4 it is the lower middle one. With 10 samples p99 has rank ceil(9.9) =
    // 10, the slowest sample, so a short run's p99 is simply its maximum.
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// Takes the samples by value so that sorting leaves the caller's order alone. An empty set gives
// zeros and a sample count of 0, which the reports treat as skipped.
Figure& record(const std::string& name, std::vector<double> samplesMs, const std::string& floor) {
    Figure& f = slot(name);
    std::sort(samplesMs.begin(), samplesMs.end());
    f.unit = "ms";
    f.floor = floor;
    f.samples = samplesMs.size();
    f.median = percentile(samplesMs, 0.5);
    f.p90 = percentile(samplesMs, 0.9);
    f.p99 = percentile(samplesMs, 0.99);
    return f;
}

Figure& recordValue(const std::string& name, double value, const std::string& unit) {
    Figure& f = slot(name);
    f.unit = unit;
    // One sample marks the value as measured; with 0 it would be reported as skipped.
    f.samples = 1;
    f.median = f.p90 = f.p99 = value;
    return f;
}

void recordSkipped(const std::string& name, const std::string& why) {
    Figure& f = slot(name);
    // The sample count stays at 0 from the cleared slot, and that is what makes the table print
    // this note as the reason for the skip.
    f.note = why;
}

const Figure* find(const std::string& name) {
    for (const Figure& f : figures()) {
        // The pointer leads into the list itself and holds only until another figure is added.
        if (f.name == name) return &f;
    }
    return nullptr;
}

int printTable() {
    int over = 0, judgedCount = 0;
    int nameWidth = 44;
    for (const Figure& f : figures()) nameWidth = std::max(nameWidth, static_cast<int>(f.name.size()));
    const std::string rule(static_cast<size_t>(74 + nameWidth), '-');
    std::printf("\n%-*s %9s %9s %9s %5s %-16s %8s  %s\n", nameWidth, "figure", "median", "p90", "p99", "unit",
                "budget", "x floor", "status");
    std::printf("%s\n", rule.c_str());
    for (const Figure& f : figures()) {
        std::string why;
        const std::string status = verdict(f, why);
        if (status == "over") ++over;
        if (status == "ok" || status == "over") ++judgedCount;
        if (f.samples == 0) {
            std::printf("%-*s %9s %9s %9s %5s %-16s %8s  skip: %s\n", nameWidth, f.name.c_str(), "-", "-",
                        "-", f.unit.c_str(), budgetText(f).c_str(), "-", f.note.c_str());
            continue;
        }
        const double floor = floorMs(f.floor);
        char ratio[16] = "-";
        // The floor is a time, so only figures in ms are divided by it: a 3 ms median over a 1.5
        // ms floor prints 2.00. Others keep the dash.
        if (floor > 0 && f.unit == "ms") std::snprintf(ratio, sizeof ratio, "%.2f", f.median / floor);
        std::string tail = status;
        if (const double r = refRatio(f); r > 0) {
            char text[32];
            std::snprintf(text, sizeof text, " %.2fx ref", r);
            tail += text;
        }
        if (!why.empty()) tail += " (" + why.substr(0, why.size() - 2) + ")";
        if (!f.note.empty()) tail += (tail.empty() ? "" : "  ") + f.note;
        std::printf("%-*s %9.3f %9.3f %9.3f %5s %-16s %8s  %s\n", nameWidth, f.name.c_str(), f.median, f.p90,
                    f.p99, f.unit.c_str(), budgetText(f).c_str(), ratio, tail.c_str());
    }
    std::printf("%s\n", rule.c_str());
    std::printf(
        "x floor: median / median time to copy one frame (640x1136 unless the figure names 1080x1920); "
        "x ref: median / median of the figure it is held against\n");
    if (mode().brief) {
        // A brief run proves the suite still runs; its few samples cannot judge a budget.
        std::printf(
            "bench: %zu figures, %d with budgets, %d past their budget in this brief run; a brief run's "
            "figures are indicative only and fail nothing (./bench.sh measures them)\n",
            figures().size(), judgedCount, over);
    } else {
        std::printf("bench: %zu figures, %d with budgets, %d over budget\n", figures().size(), judgedCount,
                    over);
    }
    // The count is returned unchanged in a brief run too; only the summary's wording differs, so
    // the caller has to look at the mode before treating it as a failure.
    return over;
}

bool writeJson(const std::string& path, std::string* error) {
    // The whole text is put together in memory first, so the target file is not truncated until
    // there is something complete to write.
    std::ostringstream out;
    out << "{\n  \"brief\": " << (mode().brief ? "true" : "false")
        << ",\n  \"hardware_threads\": " << std::thread::hardware_concurrency() << ",\n  \"figures\": [\n";
    for (size_t i = 0; i < figures().size(); ++i) {
        const Figure& f = figures()[i];
        std::string why;
        const std::string status = verdict(f, why);
        const double floor = floorMs(f.floor);
        out << "    {\"name\": \"" << jsonEscape(f.name) << "\", \"unit\": \"" << f.unit
            << "\", \"samples\": " << f.samples;
        // A skipped figure gets no statistics, so its zeros cannot be read as measurements, but
        // its limits and note are still written.
        if (f.samples > 0) {
            out << ", \"median\": " << number(f.median) << ", \"p90\": " << number(f.p90)
                << ", \"p99\": " << number(f.p99);
            if (floor > 0 && f.unit == "ms")
                out << ", \"floor\": \"" << f.floor << "\", \"ratio\": " << number(f.median / floor);
        }
        if (f.budget)
            out << ", \"budget\": " << number(f.budget->limit) << ", \"budget_stat\": \""
                << (f.budget->stat == Stat::P99 ? "p99" : "median") << "\"";
        if (f.maxTail > 0) out << ", \"max_p99_over_median\": " << number(f.maxTail);
        if (!f.tailOf.empty()) out << ", \"p99_held_against\": \"" << jsonEscape(f.tailOf) << "\"";
        if (!f.relativeTo.empty())
            out << ", \"relative_to\": \"" << jsonEscape(f.relativeTo)
                << "\", \"relative_factor\": " << number(f.relativeFactor);
        if (const double r = refRatio(f); r > 0) out << ", \"relative_ratio\": " << number(r);
        if (!status.empty()) out << ", \"status\": \"" << status << "\"";
        if (!why.empty()) out << ", \"why\": \"" << jsonEscape(why.substr(0, why.size() - 2)) << "\"";
        if (!f.note.empty()) out << ", \"note\": \"" << jsonEscape(f.note) << "\"";
        // JSON allows no comma after the last element.
        out << "}" << (i + 1 < figures().size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    file << out.str();
    // Written text may still sit in the stream's buffer, so a full disk can first show here; left
    // to the destructor, the failure would go unreported.
    if (!file.flush()) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace bench
