// The core's writers and readers on the largest portal the tables hold, each beside a baseline
// that moves the same bytes with plain streams. The core should stay within twice its baseline.
// The writers flush every file to the disk, the baselines do not: run it once as it is and once
// with TMPDIR=/dev/shm (a tmpfs, where a flush costs nothing) to tell the two costs apart.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "html/PageWriter.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "session/PortalSession.h"
#include "support/FakePlatform.h"
#include "support/Portals.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

// One portal, its files and their bytes, made once for all benchmarks.
struct Fixture {
    testing::TempFolder folder;
    PortalDocument doc = testing::FullPortal();
    std::filesystem::path portalPath = folder / "portal.kiv";
    std::filesystem::path pagePath = folder / "portal.htm";
    std::filesystem::path copyPath = folder / "copy";
    std::string portalBytes;
    std::string pageBytes;

    Fixture() {
        testing::RecordingNotices notices;
        if (doc.Layout.Count() != MaxLayoutCodes || !WritePortalFile(doc, portalPath, notices) ||
            !WriteHTML(doc, pagePath, notices) || !notices.messages.empty())
            throw std::runtime_error("cannot write the benchmark's portal");
        portalBytes = testing::ReadBytes(portalPath);
        pageBytes = testing::ReadBytes(pagePath);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void WriteWithStream(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Check(benchmark::State& state, bool succeeded, const testing::RecordingNotices& notices) {
    if (!succeeded || !notices.messages.empty()) state.SkipWithError(notices.Last().c_str());
}

using Writer = bool (*)(const PortalDocument&, const std::filesystem::path&, Notices&);
using FileBytes = std::string Fixture::*;

void Write(benchmark::State& state, Writer write, FileBytes bytes) {
    Fixture& f = Shared();
    testing::RecordingNotices notices;
    for (auto _ : state) Check(state, write(f.doc, f.copyPath, notices), notices);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>((f.*bytes).size()));
}

void WriteBaseline(benchmark::State& state, FileBytes bytes) {
    Fixture& f = Shared();
    for (auto _ : state) WriteWithStream(f.copyPath, f.*bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>((f.*bytes).size()));
}

void ReadPortal(benchmark::State& state) {
    Fixture& f = Shared();
    testing::RecordingNotices notices;
    for (auto _ : state) {
        PortalDocument doc;
        Check(state, ReadPortalFile(doc, f.portalPath, notices), notices);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.portalBytes.size()));
}

// Every line of the same file into a string of its own, as a reader must at least do.
void ReadPortalBaseline(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        std::ifstream in(f.portalPath, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.portalBytes.size()));
}

// The Save command on the portal saved before: the portal, its backup and its page.
void Save(benchmark::State& state) {
    Fixture& f = Shared();
    AppState app;
    app.DataFolder = f.folder.Folder();
    app.Document = f.doc;
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    PortalSession session(app, notices, platform);
    session.TitleBoxText = [&] { return f.doc.Title; };
    for (auto _ : state) Check(state, session.SavePortalFiles(f.portalPath.string()).Succeeded(), notices);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(2 * f.portalBytes.size() + f.pageBytes.size()));
}

// The same bytes with plain streams, flushed to the disk afterwards when asked.
void SaveBaseline(benchmark::State& state, bool flush) {
    Fixture& f = Shared();
    const std::pair<std::filesystem::path, const std::string*> files[] = {
        {f.folder / "portal.bak", &f.portalBytes}, {f.portalPath, &f.portalBytes}, {f.pagePath, &f.pageBytes}};
    for (auto _ : state) {
        for (const auto& [path, bytes] : files) {
            WriteWithStream(path, *bytes);
            if (!flush) continue;
            const int fd = open(path.c_str(), O_RDONLY);
            fsync(fd);
            close(fd);
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(2 * f.portalBytes.size() + f.pageBytes.size()));
}

BENCHMARK(Save);
BENCHMARK_CAPTURE(SaveBaseline, Unflushed, false);
BENCHMARK_CAPTURE(SaveBaseline, Flushed, true);
BENCHMARK_CAPTURE(Write, Portal, WritePortalFile, &Fixture::portalBytes);
BENCHMARK_CAPTURE(WriteBaseline, Portal, &Fixture::portalBytes);
BENCHMARK(ReadPortal);
BENCHMARK(ReadPortalBaseline);
// The page writer's last parameter (the dead links to mark) keeps its default.
bool WritePage(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices) {
    return WriteHTML(doc, path, notices);
}
BENCHMARK_CAPTURE(Write, Page, WritePage, &Fixture::pageBytes);
BENCHMARK_CAPTURE(WriteBaseline, Page, &Fixture::pageBytes);

}  // namespace
}  // namespace kiv

BENCHMARK_MAIN();
