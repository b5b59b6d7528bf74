#pragma once
// A run's trace against a kept one: only what the player would notice is compared (scenes, sounds, music,
// volumes, settings, dialogs, ads, web pages, shares, the application's life), each with its frame, so a
// changed timing or threshold that no expectation names still shows. Times, script lines, log lines,
// expectations, screenshots and the folders of files are left out.
#include <iosfwd>
#include <string>
#include <vector>

namespace host {

// The kept form of one trace line: the line without "t" and "path" (and a share without its frame) and with
// file names stripped of their folder, or "" when the line's type is not compared (or the line is not a trace
// line).
std::string keptTraceLine(const std::string& jsonLine);

// The kept lines of a whole trace file, the shares last. False with the reason when it cannot be read.
bool readKeptTrace(const std::string& tracePath, std::vector<std::string>& out, std::string& error);

// Writes the kept lines of the trace at tracePath to expectedPath (replaced).
bool writeExpectedTrace(const std::string& tracePath, const std::string& expectedPath, std::string& error);

// True when the kept lines of the trace at tracePath equal the file at expectedPath; otherwise false with
// the first differing lines (and their line numbers in the expected file) in `difference`.
bool compareWithExpected(const std::string& tracePath, const std::string& expectedPath,
                         std::string& difference);

}  // namespace host
