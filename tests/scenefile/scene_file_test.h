#ifndef STRAMIK_TESTS_SCENE_FILE_TEST_H
#define STRAMIK_TESTS_SCENE_FILE_TEST_H

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "scene/painter.h"
#include "tests/scenefile/scene_dump.h"
#include "tests/support/glcontext.h"

namespace testing_scene {

namespace fs = std::filesystem;

inline void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The text of the first attribute of that name in an XML text; empty when
// there is none.
inline std::string attribute(const std::string& xmlText, const std::string& name)
{
    const std::string start = " " + name + "=\"";
    const std::size_t at = xmlText.find(start);
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + start.size();
    return xmlText.substr(from, xmlText.find('"', from) - from);
}

// Runs call on a thread of its own. A call that has not returned after half a
// minute is blocked: the test fails, and unblock runs so that the call can end.
inline int callUnblocked(const std::function<int()>& call, const std::function<void()>& unblock)
{
    std::future<int> result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
        ADD_FAILURE() << "the call blocked";
        unblock();
    }
    return result.get();
}

// A painter on a real OpenGL context and a fresh temporary directory for
// the files of one test.
class SceneFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context = new testing_gl::GlContext(); }
    static void TearDownTestSuite() { delete context; }

    SceneFileTest()
    {
        std::string pattern = (fs::temp_directory_path() / "scenefile.XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~SceneFileTest() override { fs::remove_all(dir); }

    // The painter sets up its light while the model-view matrix is the
    // identity, as it is when the program makes it.
    static std::unique_ptr<Painter> freshPainter()
    {
        glLoadIdentity();
        return std::make_unique<Painter>();
    }

    void place(int type, double shift, double dAngle, double vAngle, double value)
    {
        painter->setNewObjectType(type);
        painter->setNewObjectArgs(shift, dAngle, vAngle, value);
        painter->saveNewObject();
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    // Names of the entries in the test's directory.
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    // What the painter writes for its current beam.
    std::string savedText()
    {
        const std::string file = path("saved.xml");
        EXPECT_EQ(painter->SaveFile(file.c_str()), 1);
        const std::string text = readText(file);
        fs::remove(file);
        return text;
    }

    // Loads the text as a scene file; the result, with stderr in error.
    int loadText(const std::string& text, std::string& error)
    {
        const std::string file = path("savefile.xml");
        writeText(file, text);
        ::testing::internal::CaptureStderr();
        const int result = painter->LoadFile(file.c_str());
        error = ::testing::internal::GetCapturedStderr();
        return result;
    }

    static testing_gl::GlContext* context;
    fs::path dir;
    std::unique_ptr<Painter> painter = freshPainter();
};

inline testing_gl::GlContext* SceneFileTest::context = nullptr;

}

#endif
