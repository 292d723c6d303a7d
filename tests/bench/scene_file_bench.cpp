#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include "scene/painter.h"
#include "tests/support/glcontext.h"

namespace {

namespace fs = std::filesystem;

testing_gl::GlContext& context()
{
    static testing_gl::GlContext instance;
    return instance;
}

// A directory of its own for the benchmark's file, removed at the end.
class BenchDir {
public:
    BenchDir()
    {
        std::string pattern = (fs::temp_directory_path() / "scenebench.XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~BenchDir() { fs::remove_all(dir); }
    std::string file() const { return (dir / "savefile.xml").string(); }

private:
    fs::path dir;
};

// A painter whose beam holds 100 placed loads of the three kinds in turn.
std::unique_ptr<Painter> mixedScene()
{
    context();
    glLoadIdentity();
    auto painter = std::make_unique<Painter>();
    for (int i = 0; i < 100; ++i) {
        painter->setNewObjectType(1 + i % 3);
        painter->setNewObjectArgs(i / 100.0, 90.0 + i, i * 3.0, 0.45 + i / 7.0);
        painter->saveNewObject();
    }
    return painter;
}

// Saves replace the file by a rename; a second name for the file makes them
// write in place instead.
void BM_SaveThenLoad(benchmark::State& state, bool inPlace)
{
    auto painter = mixedScene();
    BenchDir dir;
    const std::string file = dir.file();
    painter->SaveFile(file.c_str());
    if (inPlace)
        fs::create_hard_link(file, file + ".twin");
    for (auto _ : state) {
        if (painter->SaveFile(file.c_str()) != 1 || painter->LoadFile(file.c_str()) != 1)
            state.SkipWithError("scene file failed");
        painter->setNewObjectType(1);
    }
}

void BM_Load(benchmark::State& state)
{
    auto painter = mixedScene();
    BenchDir dir;
    const std::string file = dir.file();
    painter->SaveFile(file.c_str());
    for (auto _ : state)
        if (painter->LoadFile(file.c_str()) != 1)
            state.SkipWithError("scene file failed");
}

// The slowest file that a load takes: one element with as many distinct
// attributes as fit in 128 KiB, each one more that the parser checks the
// others against.
std::string manyAttributes()
{
    const std::string head = "<?xml version=\"1.0\"?>\n<scene><beam";
    const std::string tail = "/></scene>\n";
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text = head;
    for (std::size_t n = 0;; ++n) {
        // The shortest names first: one letter, then two, then three.
        std::string name;
        std::size_t rest = n;
        do {
            name += letters[rest % letters.size()];
            rest /= letters.size();
        } while (rest > 0);
        const std::string attribute = " " + name + "=\"\"";
        if (text.size() + attribute.size() + tail.size() > 128 * 1024)
            break;
        text += attribute;
    }
    return text + tail;
}

void BM_LoadManyAttributes(benchmark::State& state)
{
    auto painter = mixedScene();
    BenchDir dir;
    const std::string file = dir.file();
    std::ofstream(file, std::ios::binary) << manyAttributes();
    for (auto _ : state)
        if (painter->LoadFile(file.c_str()) != 1)
            state.SkipWithError("scene file failed");
}

// For scale: only the library's parse of the same file.
void BM_ParseOnly(benchmark::State& state)
{
    auto painter = mixedScene();
    BenchDir dir;
    const std::string file = dir.file();
    painter->SaveFile(file.c_str());
    for (auto _ : state) {
        xmlDoc* document = xmlParseFile(file.c_str());
        if (document == nullptr)
            state.SkipWithError("parse failed");
        xmlFreeDoc(document);
    }
}

}

BENCHMARK_CAPTURE(BM_SaveThenLoad, rename, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveThenLoad, inPlace, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadManyAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
