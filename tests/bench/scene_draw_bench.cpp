/*
 * Times Painter::draw on one shared GlContext. It runs for a default Painter, for a beam of 100
 * placed loads of type 1, 2 or 3, and for type 2 in add-object mode. Each timed iteration clears,
 * draws and waits on glFinish, so finished GL work is what gets measured.
 */
#include <memory>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "scene/painter.h"
#include "tests/support/glcontext.h"

namespace {

testing_gl::GlContext& context()
{
    // A function-local static builds the context once per process, on the first benchmark that
    // calls context().
    static testing_gl::GlContext instance;
    return instance;
}

std::unique_ptr<Painter> sceneWith(int type, int loads)
{
    auto painter = std::make_unique<Painter>();
    painter->setNewObjectType(type);
    for (int i = 0; i < loads; ++i) {
        // Loads spread out with i; for example i=50 gives 0.5, 140, 150 and 0.45.
        painter->setNewObjectArgs(i / 100.0, 90.0 + i, i * 3.0, 0.45);
        painter->saveNewObject();
    }
    return painter;
}

void drawFrames(benchmark::State& state, Painter& painter)
{
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        painter.draw();
        glFinish();
    }
}

void BM_DefaultScene(benchmark::State& state)
{
    context();
    Painter painter;
    drawFrames(state, painter);
}

void BM_PlacedLoads(benchmark::State& state)
{
    context();
    auto painter = sceneWith(static_cast<int>(state.range(0)), 100);
    drawFrames(state, *painter);
}

void BM_AddObjectModeTorque(benchmark::State& state)
{
    context();
    Painter painter;
    painter.setNewObjectType(2);
    painter.setNewObjectArgs(0.5, 0, 0, 0.45);
    painter.setAddObjectMode(1);
    drawFrames(state, painter);
}

}

BENCHMARK(BM_DefaultScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlacedLoads)->ArgName("type")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddObjectModeTorque)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
