#include "scene/painter.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scene/filestore.h"
#include "scene/force.h"
#include "scene/pier.h"
#include "scene/torque.h"

namespace {

using filestore::creatingWriterFailed;
using filestore::endDocumentFailed;
const char* const startDocumentFailed = "Xmlwriter: Error at xmlTextWriterStartDocument";
const char* const startElementFailed = "Xmlwriter: Error at xmlTextWriterStartElement";

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// The document ------------------------------------------------------------

void writeNumber(xmlTextWriterPtr writer, const char* name, double number)
{
    xmlTextWriterWriteFormatAttribute(writer, xml(name), "%f", number);
}

const char* elementName(int type)
{
    switch (type) {
    case 1: return "force";
    case 2: return "torque";
    case 3: return "pier";
    default: return nullptr;
    }
}

void writeLoad(xmlTextWriterPtr writer, const Workload& load)
{
    const char* name = elementName(load.getType());
    if (name == nullptr)
        return;
    xmlTextWriterStartElement(writer, xml(name));
    if (const auto* force = dynamic_cast<const Force*>(&load))
        writeNumber(writer, "value", force->getValue());
    if (const auto* torque = dynamic_cast<const Torque*>(&load))
        writeNumber(writer, "value", torque->getValue());
    const WorkloadCoord at = load.getCoord();
    writeNumber(writer, "shift", at.shift);
    writeNumber(writer, "dAngle", at.dAngle);
    writeNumber(writer, "vAngle", at.vAngle);
    xmlTextWriterEndElement(writer);
}

void writeBeam(xmlTextWriterPtr writer, const Beam& beam)
{
    xmlTextWriterStartElement(writer, xml("beam"));
    xmlTextWriterWriteAttribute(writer, xml("type"), xml("line"));
    writeNumber(writer, "length", beam.getHeight());
    writeNumber(writer, "radius", beam.getRadius());
    const Coord at = beam.getCurCoord();
    writeNumber(writer, "x", at.x);
    writeNumber(writer, "y", at.y);
    writeNumber(writer, "z", at.z);
    for (int i = 0; i < beam.count; ++i)
        writeLoad(writer, *beam.objects[i]);
    xmlTextWriterEndElement(writer);
}

// The failure message, or null once the whole document is written.
const char* writeScene(xmlTextWriterPtr writer, const Beam* const* beams, int beamCount)
{
    if (xmlTextWriterStartDocument(writer, nullptr, nullptr, nullptr) < 0)
        return startDocumentFailed;
    if (xmlTextWriterStartElement(writer, xml("scene")) < 0)
        return startElementFailed;
    xmlTextWriterWriteAttribute(writer, xml("version"), xml("0.3"));
    for (int i = 0; i < beamCount; ++i)
        writeBeam(writer, *beams[i]);
    if (xmlTextWriterEndDocument(writer) < 0 || xmlTextWriterFlush(writer) < 0)
        return endDocumentFailed;
    return nullptr;
}

// Writes the scene's document into text; the failure message, or null.
const char* documentText(const Beam* const* beams, int beamCount, std::string& text)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr writer = buffer != nullptr ? xmlNewTextWriterMemory(buffer, 0) : nullptr;
    if (writer == nullptr) {
        xmlBufferFree(buffer);
        return creatingWriterFailed;
    }
    const char* failure = writeScene(writer, beams, beamCount);
    xmlFreeTextWriter(writer);
    if (failure == nullptr)
        text.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return failure;
}

// Reading ------------------------------------------------------------------

// The largest scene file that a load takes, and so that a save writes. Two
// full beams with numbers of ordinary size take under 20 KiB, but "%f" gives
// a number near 1e308 more than 300 digits. The parser takes the square of
// the number of attributes of one element in time.
const off_t maxFileSize = 128 * 1024;

const char* const notParsed = "Document not parsed successfully. \n";
const char* const tooLarge = "Scene file refused: the file is larger than 128 KiB\n";

// Reads the whole of an opened file, if it is a regular file within the
// size limit; the failure message, or null.
const char* readOpened(int fd, std::string& bytes)
{
    struct stat info {};
    // What was opened may have been put in place after the name was checked.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return notParsed;
    if (info.st_size > maxFileSize)
        return tooLarge;
    // One byte more tells a file that has grown since.
    bytes.resize(static_cast<std::size_t>(maxFileSize) + 1);
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t got = read(fd, &bytes[size], bytes.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return notParsed;
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    return size > static_cast<std::size_t>(maxFileSize) ? tooLarge : nullptr;
}

// Reads the regular file of that name, taken as a file name only; the
// failure message, or null.
const char* readFile(const char* filename, std::string& bytes)
{
    struct stat info {};
    // Opening a FIFO for reading would wait for a writer, a device is no
    // scene file.
    if (stat(filename, &info) != 0 || !S_ISREG(info.st_mode))
        return notParsed;
    const int fd = open(filename, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return notParsed;
    const char* failure = readOpened(fd, bytes);
    close(fd);
    return failure;
}

// The parser's defaults, but nothing fetched over the network; parsed from
// memory, a compressed file is not unpacked. Unlike xmlReadMemory, a parser
// of its own parses an empty file too, and reports it as the library does.
xmlDoc* parse(const std::string& bytes, const char* filename)
{
    xmlParserCtxt* parser = xmlNewParserCtxt();
    if (parser == nullptr)
        return nullptr;
    xmlDoc* document =
        xmlCtxtReadMemory(parser, bytes.data(), static_cast<int>(bytes.size()), filename, nullptr, XML_PARSE_NONET);
    xmlFreeParserCtxt(parser);
    return document;
}

bool holdsEntries(void* table) { return table != nullptr && xmlHashSize(static_cast<xmlHashTablePtr>(table)) > 0; }

// A scene file needs no entities, and an attribute's text that refers to
// them can cost the square of the file's size to expand.
bool declaresEntities(const xmlDtd* dtd)
{
    return dtd != nullptr && (holdsEntries(dtd->entities) || holdsEntries(dtd->pentities));
}

bool isElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, xml(name)) == 0;
}

// The attribute scanned as a single-precision number; 0 when it is missing
// or does not begin with a number.
double readNumber(xmlNode* node, const char* name)
{
    float number = 0.0f;
    xmlChar* text = xmlGetProp(node, xml(name));
    if (text != nullptr) {
        std::sscanf(reinterpret_cast<const char*>(text), "%f", &number);
        xmlFree(text);
    }
    return number;
}

// The type code of a load element, 0 for any other node.
int loadType(const xmlNode* node)
{
    for (int type = 1; type <= 3; ++type)
        if (isElement(node, elementName(type)))
            return type;
    return 0;
}

Workload* readLoad(xmlNode* node, int type)
{
    const double shift = readNumber(node, "shift");
    const double dAngle = readNumber(node, "dAngle");
    const double vAngle = readNumber(node, "vAngle");
    switch (type) {
    case 1: return new Force(shift, dAngle, vAngle, readNumber(node, "value"));
    case 2: return new Torque(shift, dAngle, vAngle, readNumber(node, "value"));
    default: return new Pier(shift, dAngle, vAngle);
    }
}

// The beam with its loads; null when it has more loads than a beam holds.
std::unique_ptr<Beam> readBeam(xmlNode* node)
{
    auto beam = std::make_unique<Beam>(readNumber(node, "length"), readNumber(node, "radius"),
                                       readNumber(node, "x"), readNumber(node, "y"), readNumber(node, "z"));
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        const int type = loadType(child);
        if (type == 0)
            continue;
        if (beam->count == Beam::maxObjects)
            return nullptr;
        beam->objects[beam->count++] = readLoad(child, type);
    }
    return beam;
}

// Reads every beam of the scene; the reason for refusing the file, or an
// empty text when it can be taken.
std::string readBeams(xmlNode* scene, std::vector<std::unique_ptr<Beam>>& loaded)
{
    for (xmlNode* child = scene->children; child != nullptr; child = child->next) {
        if (!isElement(child, "beam"))
            continue;
        if (loaded.size() == Painter::maxBeams)
            return "Scene file refused: the scene has more than " + std::to_string(Painter::maxBeams) + " beams\n";
        std::unique_ptr<Beam> beam = readBeam(child);
        if (beam == nullptr)
            return "Scene file refused: a beam has more than " + std::to_string(Beam::maxObjects) + " loads\n";
        loaded.push_back(std::move(beam));
    }
    if (loaded.empty())
        return "Scene file refused: the scene has no beam\n";
    return {};
}

std::string readScene(xmlDoc* document, std::vector<std::unique_ptr<Beam>>& loaded)
{
    if (declaresEntities(document->intSubset) || declaresEntities(document->extSubset))
        return "Scene file refused: the file declares entities\n";
    xmlNode* root = xmlDocGetRootElement(document);
    if (root == nullptr)
        return "empty document\n";
    if (xmlStrcmp(root->name, xml("scene")) != 0)
        return "document of the wrong type, root node != scene";
    return readBeams(root, loaded);
}

}

int Painter::SaveFile(const char* filename)
{
    std::string text;
    const char* failure = documentText(beams, beamCount, text);
    if (failure == nullptr && text.size() > static_cast<std::size_t>(maxFileSize))
        failure = "Scene file refused: the scene is larger than 128 KiB\n";
    if (failure == nullptr)
        failure = filestore::storeText(filename, text);
    if (failure != nullptr) {
        std::fprintf(stderr, "%s", failure);
        return 0;
    }
    return 1;
}

int Painter::LoadFile(const char* filename)
{
    std::string bytes;
    if (const char* refusal = readFile(filename, bytes)) {
        std::fprintf(stderr, "%s", refusal);
        return 0;
    }
    xmlDoc* document = parse(bytes, filename);
    if (document == nullptr) {
        std::fprintf(stderr, "%s", notParsed);
        return 0;
    }
    std::vector<std::unique_ptr<Beam>> loaded;
    const std::string failure = readScene(document, loaded);
    xmlFreeDoc(document);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s", failure.c_str());
        return 0;
    }
    takeBeams(loaded);
    return 1;
}

void Painter::takeBeams(std::vector<std::unique_ptr<Beam>>& loaded)
{
    destroyBeams();
    for (auto& beam : loaded)
        beams[beamCount++] = beam.release();
}
