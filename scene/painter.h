#ifndef STRAMIK_SCENE_PAINTER_H
#define STRAMIK_SCENE_PAINTER_H

#include <memory>
#include <vector>

#include "scene/beam.h"

// Holds the scene: the beams (every beam is drawn with its loads and saved;
// the current one is edited), add-object mode and the quit request. It draws
// the scene with OpenGL, so it is made and used only while an OpenGL context
// is current.
class Painter {
public:
    static constexpr int maxBeams = 2;

    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void draw();

    void setAddObjectMode(int mode);
    int isAddObjectMode() const;
    int wantsQuit() const;
    void setWantsQuit();

    // Places the current beam's new object, with shift clamped to the beam.
    void setNewObjectArgs(double shift, double dAngle, double vAngle, double value);
    // Stores a copy of the current beam's new object as a placed load.
    void saveNewObject();
    // Replaces the current beam's new object by a fresh load: a Torque for 2,
    // a Pier for 3, a Force for any other code.
    void setNewObjectType(int type);

    // Writes every beam with its placed loads to filename as XML, into the
    // file that its symbolic links lead to; of those links, filename's own
    // and the ones it leads through, one that another user has put in a
    // shared sticky folder is not followed (a link to a folder on the way is
    // left to the kernel's own protection). An ordinary file is replaced
    // only once the whole document is on disk, keeping its owners, mode and
    // extended attributes; where that cannot be done it is written in place
    // once the room for the document is reserved, and a process killed or a
    // power cut in the middle of that write can leave a file partly new and
    // partly old. A document larger than a load takes, or than the file size
    // limit allows, is refused before any file is touched. 1 on success, 0
    // after a message on stderr.
    int SaveFile(const char* filename);
    // Replaces the beams by those of the XML scene file, a regular file of at
    // most 128 KiB named by filename as a file name only. A file that cannot
    // be parsed or is refused leaves the scene as it was; 1 on success, 0
    // after a message on stderr.
    int LoadFile(const char* filename);

    int getBeamCount() const;
    const Beam& getBeam(int index) const;
    const Beam& getCurrentBeam() const;

private:
    void setUpOpenGL();
    void destroyBeams();
    void takeBeams(std::vector<std::unique_ptr<Beam>>& loaded);
    // Draws the beam's placed loads in their kinds' colours; in add-object
    // mode, instead, the new object in red if the beam is the current one.
    void drawLoads(const Beam& beam, bool isCurrent);

    int curBeam;
    int beamCount;
    Beam* beams[maxBeams];
    int addObjectMode;
    float beamColour[4];
    float lightColour[4];
    float newObjectColour[4];
    float forceColour[4];
    float torqueColour[4];
    float pierColour[4];
    int quitWanted;
};

#endif
