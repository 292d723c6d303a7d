#include "scene/painter.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scene/force.h"
#include "scene/pier.h"
#include "scene/torque.h"

namespace {

const char* const creatingWriterFailed = "Xmlwriter: Error creating the xml writer";
const char* const startDocumentFailed = "Xmlwriter: Error at xmlTextWriterStartDocument";
const char* const startElementFailed = "Xmlwriter: Error at xmlTextWriterStartElement";
const char* const endDocumentFailed = "Xmlwriter: Error at xmlTextWriterEndDocument\n";

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// A new file beside the target that is removed again unless it has been
// renamed over the target.
class TempFile {
public:
    explicit TempFile(const char* target)
        : name(std::string(target) + ".XXXXXX"), fd(mkstemp(name.data())), created(fd >= 0), committed(false)
    {
        if (created)
            fchmod(fd, creationMode());
    }
    ~TempFile()
    {
        if (fd >= 0)
            close(fd);
        if (created && !committed)
            unlink(name.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int descriptor() const { return fd; }

    // Puts the content on disk and renames the file over target; the
    // failure message, or null.
    const char* commit(const char* target)
    {
        const bool synced = fsync(fd) == 0;
        const bool closed = close(fd) == 0;
        fd = -1;
        if (!synced || !closed)
            return endDocumentFailed;
        // A target that cannot be replaced is one that cannot be written.
        if (std::rename(name.c_str(), target) != 0)
            return creatingWriterFailed;
        committed = true;
        return nullptr;
    }

private:
    // The mode a plain new file gets, as fopen would create it.
    static mode_t creationMode()
    {
        const mode_t mask = umask(0);
        umask(mask);
        return 0666 & ~mask;
    }

    std::string name;
    int fd;
    bool created;
    bool committed;
};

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

// The failure message, or null once every byte has been handed to the file.
const char* writeScene(xmlTextWriterPtr writer, const Beam& beam)
{
    if (xmlTextWriterStartDocument(writer, nullptr, nullptr, nullptr) < 0)
        return startDocumentFailed;
    if (xmlTextWriterStartElement(writer, xml("scene")) < 0)
        return startElementFailed;
    xmlTextWriterWriteAttribute(writer, xml("version"), xml("0.3"));
    writeBeam(writer, beam);
    // Ending the document does not report a failed final flush, so flush
    // again: a write error (a full disk) sticks to the output buffer.
    if (xmlTextWriterEndDocument(writer) < 0 || xmlTextWriterFlush(writer) < 0)
        return endDocumentFailed;
    return nullptr;
}

// Writes the document straight to the descriptor, so that a failed write
// (unlike one behind a stdio stream) reaches the writer; the failure message,
// or null.
const char* writeDocument(int fd, const Beam& beam)
{
    xmlOutputBufferPtr output = xmlOutputBufferCreateFd(fd, nullptr);
    if (output == nullptr)
        return creatingWriterFailed;
    xmlTextWriterPtr writer = xmlNewTextWriter(output);
    if (writer == nullptr) {
        xmlOutputBufferClose(output);
        return creatingWriterFailed;
    }
    const char* failure = writeScene(writer, beam);
    xmlFreeTextWriter(writer);
    return failure;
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
    TempFile temp(filename);
    const char* failure = temp.descriptor() < 0 ? creatingWriterFailed
                                                : writeDocument(temp.descriptor(), *beams[curBeam]);
    if (failure == nullptr)
        failure = temp.commit(filename);
    if (failure != nullptr) {
        std::fprintf(stderr, "%s", failure);
        return 0;
    }
    return 1;
}

int Painter::LoadFile(const char* filename)
{
    xmlDoc* document = xmlParseFile(filename);
    if (document == nullptr) {
        std::fprintf(stderr, "Document not parsed successfully. \n");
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
