/*
 * Exercises Painter's LoadFile and SaveFile through the SceneFileTest helpers: round trips of
 * edited scenes, what loading accepts and ignores, and the files it refuses. The helpers here
 * build XML text, from a bare declaration and root up to full beams, huge entity files and gzip
 * data. Refusals are checked three ways: the return code, the tail of the error text, and a dump
 * of the painter's whole state that must match the dump taken before the load. Limits tested
 * include 100 loads per beam, 2 beams, 128 KiB of file and no entity declarations.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "scene/force.h"
#include "scene/pier.h"
#include "scene/torque.h"
#include "tests/scenefile/scene_file_test.h"

namespace testing_scene {
namespace {

const std::string declaration = "<?xml version=\"1.0\"?>\n";

std::string scene(const std::string& content, const std::string& doctype = "")
{
    // The optional doctype goes between the XML declaration and the root, the only place a DOCTYPE
    // may appear.
    return declaration + doctype + "<scene version=\"0.3\">" + content + "</scene>\n";
}

std::string beam(const std::string& loads)
{
    return "<beam type=\"line\" length=\"1\" radius=\"0.025\" x=\"0\" y=\"0\" z=\"0\">" + loads + "</beam>";
}

std::string forces(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "<force value=\"0.5\" shift=\"" + std::to_string(i / 100.0) + "\" dAngle=\"90\" vAngle=\"0\"/>";
    return text;
}

// A small file whose one attribute refers count times to an entity of count
// characters: expanding it costs the square of the file's size.
std::string blowUp(int count)
{
    std::string uses;
    for (int i = 0; i < count; ++i)
        uses += "&e;";
    // For a count of 4000 the attribute is 12,000 characters of references; expanding it would
    // give 4000 times 4000, or 16,000,000, characters.
    return scene("<beam length=\"" + uses + "\"/>",
                 "<!DOCTYPE scene [<!ENTITY e \"" + std::string(static_cast<std::size_t>(count), '1') + "\">]>");
}

// The text compressed as a gzip file.
std::string gzipped(const std::string& text)
{
    // A zeroed stream leaves zalloc and zfree null, so zlib uses its default allocators.
    z_stream stream{};
    // 16 above the largest window asks for a gzip header and trailer.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest possible output, so a single deflate call with Z_FINISH
    // completes; the buffer is then cut to total_out.
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// A scene of two full beams, padded with white space to exactly size bytes.
std::string sceneOfSize(std::size_t size)
{
    const std::string beams[] = {beam(forces(100)), beam(forces(100))};
    const std::size_t used = scene(beams[0] + beams[1]).size();
    // The padding goes between the two beams, so the count of loads and the text of each beam stay
    // the same. size must be at least the unpadded length, or the subtraction wraps around.
    return scene(beams[0] + std::string(size - used, ' ') + beams[1]);
}

// 131,072 bytes, the largest file the loader accepts.
const std::size_t sizeLimit = 128 * 1024;

double valueOf(const Workload* load)
{
    if (const auto* force = dynamic_cast<const Force*>(load))
        return force->getValue();
    // The reference form of dynamic_cast throws std::bad_cast, so this helper must be given only a
    // Force or a Torque.
    return dynamic_cast<const Torque&>(*load).getValue();
}

using LoadTest = SceneFileTest;

// Four loads of mixed kinds are saved, loaded into a second painter and saved again. Loaded
// numbers pass through float, which is why the expected values are float-rounded doubles, and a
// loaded beam has no pending new object.
TEST_F(LoadTest, EditedSceneComesBackInOrderAndOfItsKinds)
{
    place(3, 0.75, 90, 0, 0);
    place(1, 0.5, 90, 0, 0.45);
    place(2, 0.25, -30, 370, 123.456789);
    place(1, 1.0, 0, 45, -2);
    const std::string file = path("savefile.xml");
    ASSERT_EQ(painter->SaveFile(file.c_str()), 1);
    const std::string firstText = readText(file);

    auto loaded = freshPainter();
    ASSERT_EQ(loaded->LoadFile(file.c_str()), 1);
    ASSERT_EQ(loaded->getBeamCount(), 1);
    const Beam& b = loaded->getCurrentBeam();
    EXPECT_EQ(b.getHeight(), 1.0);
    EXPECT_EQ(b.getRadius(), static_cast<double>(0.025f));
    EXPECT_EQ(b.newObject, nullptr);
    ASSERT_EQ(b.count, 4);
    const struct {
        int type;
        double shift, dAngle, vAngle, value;
    } expected[] = {
        {3, 0.75, 90, 0, 0},
        {1, 0.5, 90, 0, static_cast<double>(0.45f)},
        {2, 0.25, -30, 370, static_cast<double>(123.456789f)},
        {1, 1.0, 0, 45, -2},
    };
    for (int i = 0; i < 4; ++i) {
        const Workload* load = b.objects[i];
        EXPECT_EQ(load->getType(), expected[i].type) << i;
        EXPECT_EQ(load->getCoord().shift, expected[i].shift) << i;
        EXPECT_EQ(load->getCoord().dAngle, expected[i].dAngle) << i;
        EXPECT_EQ(load->getCoord().vAngle, expected[i].vAngle) << i;
        if (expected[i].type == 3)
            EXPECT_NE(dynamic_cast<const Pier*>(load), nullptr);
        else
            EXPECT_EQ(valueOf(load), expected[i].value) << i;
    }

    painter = std::move(loaded);
    const std::string secondText = savedText();
    std::string expectedText = firstText;
    // Only 123.456789 changes in the second save, where it becomes the nearest float, 123.456787;
    // every other number survives a float exactly at six decimals.
    const std::size_t changed = expectedText.find("123.456789");
    ASSERT_NE(changed, std::string::npos);
    expectedText.replace(changed, 10, "123.456787");
    EXPECT_EQ(secondText, expectedText);
}

TEST_F(LoadTest, FullBeamLoadsBack)
{
    for (int i = 0; i < Beam::maxObjects; ++i)
        place(1 + i % 3, i / 100.0, i, -i, i / 10.0);
    const std::string text = savedText();
    std::string error;
    auto other = std::move(painter);
    painter = freshPainter();
    ASSERT_EQ(loadText(text, error), 1) << error;
    EXPECT_EQ(painter->getCurrentBeam().count, Beam::maxObjects);
    EXPECT_EQ(savedText(), text);
}

// Every case must return 0, end the error with its message and leave the dump unchanged. Before
// the loop the painter is set away from its defaults, with a stored force, a pier pending,
// add-object mode on and quit requested, so any reset by a failed load would show.
TEST_F(LoadTest, FailuresLeaveTheSceneAsItWas)
{
    const std::string notParsed = "Document not parsed successfully. \n";
    const std::string wrongType = "document of the wrong type, root node != scene";
    const std::string declaresEntities = "Scene file refused: the file declares entities\n";
    const struct {
        const char* name;
        std::string text;
        std::string message;
        // What the parser itself has said before the message.
        std::string diagnostic = "";
    } cases[] = {
        {"empty file", "", notParsed},
        {"empty file: the parser says so first", "", notParsed, "parser error : Document is empty\n"},
        {"white space only", "  \n", notParsed},
        {"not XML", "length=1 radius=0.025\n", notParsed},
        {"truncated", scene(beam(forces(3))).substr(0, 120), notParsed},
        {"two roots", scene(beam("")) + "<scene/>", notParsed},
        {"root of other case", "<Scene><beam length=\"2\"/></Scene>", wrongType},
        {"root in capitals", "<SCENE><beam length=\"2\"/></SCENE>", wrongType},
        {"root of another name", "<beam length=\"2\"/>", wrongType},
        {"no beam", scene(""), "Scene file refused: the scene has no beam\n"},
        {"loads but no beam", scene(forces(2)), "Scene file refused: the scene has no beam\n"},
        {"beam not under scene", "<scene><group>" + beam("") + "</group></scene>",
         "Scene file refused: the scene has no beam\n"},
        {"101 loads", scene(beam(forces(101))), "Scene file refused: a beam has more than 100 loads\n"},
        {"101 loads in the second beam", scene(beam("") + beam(forces(50) + "<pier/>" + forces(50))),
         "Scene file refused: a beam has more than 100 loads\n"},
        {"three beams", scene(beam("") + beam("") + beam("")),
         "Scene file refused: the scene has more than 2 beams\n"},
        {"internal entity in an attribute",
         scene("<beam length=\"&len;\"/>", "<!DOCTYPE scene [<!ENTITY len \"2.5\">]>"), declaresEntities},
        {"entity declared, never used", scene(beam(""), "<!DOCTYPE scene [<!ENTITY len \"2.5\">]>"),
         declaresEntities},
        {"parameter entity declared", scene(beam(""), "<!DOCTYPE scene [<!ENTITY % p \"\">]>"),
         declaresEntities},
        {"entity of 4,000 characters used 4,000 times in an attribute", blowUp(4000), declaresEntities},
        {"gzip file of a million elements is not unpacked",
         gzipped(scene(beam(forces(1)) + [] {
             std::string many;
             for (int i = 0; i < 1000000; ++i)
                 many += "<a/>";
             return many;
         }())),
         notParsed},
        {"one byte over 128 KiB", sceneOfSize(sizeLimit + 1), "Scene file refused: the file is larger than 128 KiB\n"},
    };
    place(1, 0.3, 90, 0, 0.45);
    painter->setNewObjectType(3);
    painter->setAddObjectMode(1);
    painter->setWantsQuit();
    const std::string before = dump(*painter);
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(loadText(c.text, error), 0) << c.name;
        EXPECT_TRUE(endsWith(error, c.message)) << c.name << ": " << error;
        // The text before the loader's own message is searched for the parser's diagnostic, which
        // only the case that sets one constrains.
        EXPECT_NE(error.substr(0, error.size() - c.message.size()).find(c.diagnostic), std::string::npos)
            << c.name << ": " << error;
        EXPECT_EQ(dump(*painter), before) << c.name;
    }
}

// The name is a file name only: no URL, no standard input, nothing that
// waits for a writer.
TEST_F(LoadTest, FileThatCannotBeReadIsNotParsed)
{
    fs::create_directory(dir / "directory.xml");
    ASSERT_EQ(mkfifo(path("pipe.xml").c_str(), 0644), 0);
    fs::create_symlink("pipe.xml", dir / "link.xml");
    writeText(path("a b.xml"), scene(beam("")));
    // Standard input a pipe that never ends.
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    // The real standard input is kept so that it can be restored after the loop.
    const int savedInput = dup(STDIN_FILENO);
    dup2(input[0], STDIN_FILENO);
    close(input[0]);
    const std::string names[] = {path("missing.xml"), path("directory.xml"), path("pipe.xml"), path("link.xml"), "-",
                                 "file://" + path("pipe.xml"), path("a%20b.xml")};
    const std::string before = dump(*painter);
    for (const std::string& name : names) {
        ::testing::internal::CaptureStderr();
        // Reading a FIFO or the pipe waits for a writer.
        const int result = callUnblocked([&] { return painter->LoadFile(name.c_str()); },
                                         [&] {
                                             // Opening and closing the FIFO's write end gives a
                                             // reader waiting on it end of file. Closing input[1]
                                             // does the same for the pipe on standard input and is
                                             // marked with -1 so that the cleanup below skips it.
                                             close(open(path("pipe.xml").c_str(), O_WRONLY | O_NONBLOCK));
                                             close(input[1]);
                                             input[1] = -1;
                                         });
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0) << name;
        EXPECT_TRUE(endsWith(error, "Document not parsed successfully. \n")) << name << ": " << error;
        EXPECT_EQ(dump(*painter), before) << name;
    }
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
    if (input[1] >= 0)
        close(input[1]);
}

// Loading is lenient. Attributes may come in any order, unknown attributes and elements are
// skipped, a missing attribute reads as zero, and only direct children of scene and beam count.
// Element names must match their letter case exactly. Add-object mode is set first and comes back
// as 1, so a load keeps the mode, and no loaded beam has a new object.
TEST_F(LoadTest, ReadsWhatItCanFindAndIgnoresTheRest)
{
    const struct {
        const char* name;
        std::string text;
        std::string scene;
    } cases[] = {
        {"the small scene",
         scene("<beam type=\"line\" length=\"1.000000\" radius=\"0.025000\" x=\"0.000000\" y=\"0.000000\" "
               "z=\"0.000000\"><force value=\"0.450000\" shift=\"0.000000\" dAngle=\"90.000000\" "
               "vAngle=\"0.000000\"/></beam>"),
         "beam length 0x1p+0 radius 0x1.99999ap-6 at 0x0p+0 0x0p+0 0x0p+0\n"
         "  type 1 at 0x0p+0 0x1.68p+6 0x0p+0 value 0x1.ccccccp-2\n"},
        {"attributes in another order, others ignored",
         scene("<beam z=\"3\" colour=\"red\" y=\"2\" x=\"1\" radius=\"0.5\" length=\"4\">"
               "<torque vAngle=\"3\" dAngle=\"2\" value=\"4\" shift=\"1\" extra=\"9\"/></beam>"),
         "beam length 0x1p+2 radius 0x1p-1 at 0x1p+0 0x1p+1 0x1.8p+1\n"
         "  type 2 at 0x1p+0 0x1p+1 0x1.8p+1 value 0x1p+2\n"},
        {"no version, no type, comments, white space and unknown elements",
         "<?xml version=\"1.0\"?>\n<!-- saved --><scene>\n  <note text=\"x\"/>\n  <beam length=\"2\">\n"
         "    <!-- first --><pier shift=\"0.5\" value=\"7\"/>\n    <unknown><force value=\"1\"/></unknown>\n"
         "  </beam>\n</scene>\n<!-- end -->\n",
         "beam length 0x1p+1 radius 0x0p+0 at 0x0p+0 0x0p+0 0x0p+0\n"
         "  type 3 at 0x1p-1 0x0p+0 0x0p+0\n"},
        {"other version and type",
         "<scene version=\"9\"><beam type=\"curve\" length=\"1\"><force/></beam></scene>",
         "beam length 0x1p+0 radius 0x0p+0 at 0x0p+0 0x0p+0 0x0p+0\n"
         "  type 1 at 0x0p+0 0x0p+0 0x0p+0 value 0x0p+0\n"},
        {"beam without attributes, loads under scene ignored",
         scene("<force value=\"1\"/><beam/><pier/>"),
         "beam length 0x0p+0 radius 0x0p+0 at 0x0p+0 0x0p+0 0x0p+0\n"},
        {"processing instructions of load and beam names are no elements",
         scene("<?beam length=\"5\"?><beam length=\"1\"><?force value=\"1\"?></beam>"),
         "beam length 0x1p+0 radius 0x0p+0 at 0x0p+0 0x0p+0 0x0p+0\n"},
        {"load names match in their letter case only",
         scene("<beam><Force/><PIER/><torque/></beam>"),
         "beam length 0x0p+0 radius 0x0p+0 at 0x0p+0 0x0p+0 0x0p+0\n"
         "  type 2 at 0x0p+0 0x0p+0 0x0p+0 value 0x0p+0\n"},
        {"two beams in document order",
         scene("<beam length=\"1\"><pier/></beam><beam length=\"2\" x=\"0.5\"><force value=\"3\"/></beam>"),
         "beam length 0x1p+0 radius 0x0p+0 at 0x0p+0 0x0p+0 0x0p+0\n"
         "  type 3 at 0x0p+0 0x0p+0 0x0p+0\n"
         "beam length 0x1p+1 radius 0x0p+0 at 0x1p-1 0x0p+0 0x0p+0\n"
         "  type 1 at 0x0p+0 0x0p+0 0x0p+0 value 0x1.8p+1\n"},
        {"DOCTYPE that declares no entity",
         scene("<beam length=\"2.5\"/>", "<!DOCTYPE scene [<!ELEMENT scene ANY><!ATTLIST beam length CDATA #IMPLIED>]>"),
         "beam length 0x1.4p+1 radius 0x0p+0 at 0x0p+0 0x0p+0 0x0p+0\n"},
    };
    for (const auto& c : cases) {
        painter = freshPainter();
        painter->setAddObjectMode(1);
        std::string error;
        EXPECT_EQ(loadText(c.text, error), 1) << c.name << ": " << error;
        EXPECT_EQ(error, "") << c.name;
        EXPECT_EQ(dump(*painter), "add-object mode 1, quit 0\n" + c.scene) << c.name;
    }
}

// Numbers are read like strtof: the longest numeric prefix counts, text with no number gives 0,
// hexadecimal and infinity are accepted, 1e-50 goes to 0 and 1e39 goes past the float range to
// infinity. The same painter is reused, so each load replaces the previous scene.
TEST_F(LoadTest, NumbersAreScannedInSinglePrecision)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"0.45", 0.45f},
        {"12abc", 12.0f},
        {"1e2", 100.0f},
        {"-2.5E-1", -0.25f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"  7", 7.0f},
        {"+3.", 3.0f},
        {".5", 0.5f},
        {"-0.0000001", -0.0000001f},
        {"123.456789", 123.456787f},
        {"0x10", 16.0f},
        {"1e-50", 0.0f},
        {"1e39", inf},
        {"-1e39", -inf},
        {"inf", inf},
        {"-Infinity", -inf},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_EQ(loadText(scene("<beam length=\"" + std::string(c.text) + "\"/>"), error), 1) << c.text;
        EXPECT_EQ(painter->getCurrentBeam().getHeight(), static_cast<double>(c.value)) << c.text;
    }
    // NaN is checked through a torque's value, because NaN never compares equal.
    const char* notNumbers[] = {"nan", "-nan", "NAN(123)"};
    for (const char* text : notNumbers) {
        std::string error;
        ASSERT_EQ(loadText(scene(beam("<torque value=\"" + std::string(text) + "\"/>")), error), 1) << text;
        EXPECT_TRUE(std::isnan(valueOf(painter->getCurrentBeam().objects[0]))) << text;
    }
}

// Saving writes six decimals, so each text that a float holds exactly comes back unchanged.
// Numbers out of range come back as inf, and NaN keeps its sign.
TEST_F(LoadTest, NumbersKeepTheirTextThroughALoadAndASave)
{
    const struct {
        const char* written;
        const char* again;
    } cases[] = {
        {"0.450000", "0.450000"},
        {"15.999999", "15.999999"},
        {"-0.000000", "-0.000000"},
        {"123.456789", "123.456787"},
        {"1e39", "inf"},
        {"-1e39", "-inf"},
        {"nan", "nan"},
        {"-nan", "-nan"},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_EQ(loadText(scene(beam(std::string("<force value=\"") + c.written + "\"/>")), error), 1);
        EXPECT_EQ(attribute(savedText(), "value"), c.again) << c.written;
    }
}

// The saved form writes every attribute in a fixed order, with type line on each beam; a pier
// carries no value attribute.
TEST_F(LoadTest, TwoBeamsAreSavedAndLoadBackAsTheSameTwoBeams)
{
    std::string error;
    ASSERT_EQ(loadText(scene("<beam length=\"1\"><pier/></beam>"
                             "<beam length=\"2\" radius=\"0.5\" x=\"-1\" y=\"0.25\" z=\"3\">"
                             "<force value=\"0.45\" dAngle=\"90\"/><torque value=\"2\" shift=\"1.5\"/></beam>"),
                       error),
              1);
    const std::string twoBeams = dump(*painter);
    const std::string text = savedText();
    EXPECT_EQ(text, scene("<beam type=\"line\" length=\"1.000000\" radius=\"0.000000\" x=\"0.000000\" "
                          "y=\"0.000000\" z=\"0.000000\"><pier shift=\"0.000000\" dAngle=\"0.000000\" "
                          "vAngle=\"0.000000\"/></beam>"
                          "<beam type=\"line\" length=\"2.000000\" radius=\"0.500000\" x=\"-1.000000\" "
                          "y=\"0.250000\" z=\"3.000000\"><force value=\"0.450000\" shift=\"0.000000\" "
                          "dAngle=\"90.000000\" vAngle=\"0.000000\"/><torque value=\"2.000000\" "
                          "shift=\"1.500000\" dAngle=\"0.000000\" vAngle=\"0.000000\"/></beam>"));
    painter = freshPainter();
    ASSERT_EQ(loadText(text, error), 1) << error;
    EXPECT_EQ(dump(*painter), twoBeams);
}

// A loaded beam has no pending object, so setting arguments and saving do nothing until
// setNewObjectType creates one.
TEST_F(LoadTest, LoadedBeamGetsANewObjectWhenAKindIsChosen)
{
    std::string error;
    ASSERT_EQ(loadText(scene(beam("")), error), 1);
    painter->setNewObjectArgs(0.5, 90, 0, 1);
    painter->saveNewObject();
    EXPECT_EQ(painter->getCurrentBeam().count, 0);
    painter->setNewObjectType(1);
    painter->setNewObjectArgs(0.5, 90, 0, 1);
    painter->saveNewObject();
    EXPECT_EQ(painter->getCurrentBeam().count, 1);
}

// Each entity doubles or grows its parent tenfold: a is 10 characters, b 100, and i 10^9. The
// broken external files would make parsing fail if they were read, so the external DTD case
// loading shows it was not fetched.
TEST_F(LoadTest, EntitiesAreNeitherExpandedWithoutBoundNorReadFromOtherFiles)
{
    const std::string laughs =
        "<!DOCTYPE scene [<!ENTITY a \"0123456789\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
        "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]>";
    // Not well-formed: if either were read, the document would not parse.
    writeText(path("broken.ent"), "<force value=\"1\"");
    writeText(path("broken.dtd"), "<!ELEMENT");
    const std::string external = "<!DOCTYPE scene [<!ENTITY ext SYSTEM \"" + path("broken.ent") + "\">]>";
    const struct {
        const char* name;
        std::string text;
        int result;
    } cases[] = {
        {"billion laughs in an attribute", scene("<beam length=\"&i;\"/>", laughs), 0},
        {"billion laughs in content", scene(beam("&i;"), laughs), 0},
        {"external entity in content", scene(beam("&ext;"), external), 0},
        {"external entity in an attribute", scene("<beam length=\"&ext;\"/>", external), 0},
        {"external DTD", scene(beam(""), "<!DOCTYPE scene SYSTEM \"" + path("broken.dtd") + "\">"), 1},
    };
    for (const auto& c : cases) {
        painter = freshPainter();
        std::string error;
        EXPECT_EQ(loadText(c.text, error), c.result) << c.name << ": " << error;
        // On a refusal the fresh painter's default beam remains, with its double radius and new
        // object. On success the loaded beam has a float radius and no new object.
        const std::string expected = c.result == 1 ? "beam length 0x1p+0 radius 0x1.99999ap-6 at 0x0p+0 0x0p+0 0x0p+0\n"
                                                   : "beam length 0x1p+0 radius 0x1.999999999999ap-6 at 0x0p+0 "
                                                     "0x0p+0 0x0p+0, new object\n";
        EXPECT_EQ(dump(*painter), "add-object mode 0, quit 0\n" + expected) << c.name;
    }
}

TEST_F(LoadTest, FileOf128KiBLoads)
{
    std::string error;
    ASSERT_EQ(loadText(sceneOfSize(sizeLimit), error), 1) << error;
    // The file written for the load is exactly 128 KiB, so this is the boundary the "one byte
    // over" case crosses.
    EXPECT_EQ(fs::file_size(path("savefile.xml")), sizeLimit);
    ASSERT_EQ(painter->getBeamCount(), 2);
    EXPECT_EQ(painter->getBeam(0).count, 100);
    EXPECT_EQ(painter->getBeam(1).count, 100);
}

}
}
