// Feeds each input to Painter::LoadFile as a scene file and checks what a
// load must keep: a refused file leaves the scene exactly as it was, and a
// taken one gives one or two beams of at most 100 loads that save and load
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <GL/gl.h>
#include <unistd.h>

#include "scene/painter.h"
#include "tests/scenefile/scene_dump.h"
#include "tests/support/glcontext.h"

namespace {

namespace fs = std::filesystem;

// Where a broken invariant is told: a copy of the standard error stream,
// which libFuzzer closes (-close_fd_mask=2) to silence the painter's refusals.
std::FILE* report = stderr;

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(report, "scene file invariant broken: %s\n", what);
        std::fflush(report);
        std::abort();
    }
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Fuzzer {
public:
    Fuzzer() : dir(makeDir()), input((dir / "input.xml").string()), saved((dir / "saved.xml").string())
    {
        glLoadIdentity();
        painter = new Painter();
    }
    ~Fuzzer()
    {
        delete painter;
        fs::remove_all(dir);
    }

    void run(const std::uint8_t* data, std::size_t size)
    {
        std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
        const std::string before = testing_scene::dump(*painter);
        if (painter->LoadFile(input.c_str()) == 0) {
            require(testing_scene::dump(*painter) == before, "a refused file changed the scene");
            return;
        }
        checkLimits();
        checkSavedTextIsStable();
    }

private:
    static fs::path makeDir()
    {
        std::string pattern = (fs::temp_directory_path() / "scenefuzz.XXXXXX").string();
        require(mkdtemp(pattern.data()) != nullptr, "no temporary directory");
        return pattern;
    }

    void checkLimits() const
    {
        const int beams = painter->getBeamCount();
        require(beams >= 1 && beams <= Painter::maxBeams, "beam count out of range");
        for (int i = 0; i < beams; ++i) {
            const Beam& beam = painter->getBeam(i);
            require(beam.count >= 0 && beam.count <= Beam::maxObjects, "load count out of range");
            require(beam.newObject == nullptr, "a loaded beam has a new object");
            for (int j = 0; j < beam.count; ++j)
                require(beam.objects[j]->getType() >= 1 && beam.objects[j]->getType() <= 3, "load of no kind");
        }
    }

    // A loaded scene holds single-precision numbers, whose text survives a
    // further save and load unchanged.
    void checkSavedTextIsStable()
    {
        require(painter->SaveFile(saved.c_str()) == 1, "saving a loaded scene failed");
        const std::string first = readText(saved);
        require(painter->LoadFile(saved.c_str()) == 1, "a saved file did not load");
        require(painter->SaveFile(saved.c_str()) == 1, "saving a reloaded scene failed");
        require(readText(saved) == first, "the saved text changed after a load");
    }

    testing_gl::GlContext context;
    fs::path dir;
    std::string input;
    std::string saved;
    Painter* painter;
};

Fuzzer& fuzzer()
{
    static Fuzzer instance;
    return instance;
}

}

// The window and the painter are made once, before the first input; the
// report stream is copied before libFuzzer closes standard error.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (std::FILE* copy = fdopen(dup(STDERR_FILENO), "w"))
        report = copy;
    fuzzer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzer().run(data, size);
    return 0;
}
