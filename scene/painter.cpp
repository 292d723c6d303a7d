/*
 * Holds up to two beams, draws them with OpenGL and edits the current beam's new object. draw
 * places each beam at its position and calls drawLoads, which shows either the placed loads or, in
 * add-object mode, only the new object. setNewObjectType, setNewObjectArgs and saveNewObject all
 * act on beams[curBeam]: choose a kind, place it, then copy it as a placed load.
 */
#include "scene/painter.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "scene/force.h"
#include "scene/pier.h"
#include "scene/torque.h"

// Starts with one beam of length 1 and radius 0.025 at the origin, editing a Torque; beamCount 1
// means only beams[0] is set.
Painter::Painter()
    : curBeam(0),
      beamCount(1),
      beams{new Beam(1.0, 0.025, 0.0, 0.0, 0.0), nullptr},
      addObjectMode(0),
      beamColour{0.1f, 0.5f, 1.0f, 1.0f},
      lightColour{1.0f, 1.0f, 1.0f, 1.0f},
      newObjectColour{1.0f, 0.0f, 0.0f, 1.0f},
      forceColour{0.0f, 1.0f, 0.0f, 1.0f},
      torqueColour{0.3f, 0.1f, 0.8f, 1.0f},
      pierColour{0.9f, 0.9f, 0.5f, 1.0f},
      quitWanted(0)
{
    beams[curBeam]->newObject = new Torque();
    setUpOpenGL();
}

Painter::~Painter() { destroyBeams(); }

void Painter::destroyBeams()
{
    // Leaves every slot null and the count zero, so takeBeams can fill from slot 0.
    for (int i = 0; i < beamCount; ++i) {
        delete beams[i];
        beams[i] = nullptr;
    }
    beamCount = 0;
}

void Painter::setUpOpenGL()
{
    static const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const GLfloat shininess[] = {50.0f};
    // A fourth component of 0 makes LIGHT0 a directional light along this vector rather than a
    // point light.
    static const GLfloat lightPosition[] = {-1.0f, 0.3f, -1.0f, 0.0f};
    static const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};

    glShadeModel(GL_SMOOTH);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_SHININESS, shininess);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightColour);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightColour);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
}

void Painter::draw()
{
    glEnable(GL_LIGHTING);
    glClearColor(0.95f, 0.95f, 0.95f, 1.0f);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLoadIdentity();
    gluLookAt(0.0, 0.6, 0.8, 10.0, 10.0, 10.0, 0.0, 1.0, 0.0);

    for (int i = 0; i < beamCount; ++i) {
        glPushMatrix();
        const Coord at = beams[i]->getCurCoord();
        glTranslated(at.x, at.y, at.z);

        // The beam's own push keeps its draw translations away from its loads, which are drawn in
        // the beam's frame at its position.
        glPushMatrix();
        glMaterialfv(GL_FRONT, GL_DIFFUSE, beamColour);
        beams[i]->draw();
        glPopMatrix();

        drawLoads(*beams[i], i == curBeam);
        glPopMatrix();
    }

    // Lighting is off for whatever the caller draws after the scene; the next call turns it back
    // on.
    glDisable(GL_LIGHTING);
}

void Painter::drawLoads(const Beam& beam, bool isCurrent)
{
    // In add-object mode, placed loads are hidden on every beam.
    if (addObjectMode != 0) {
        if (!isCurrent || beam.newObject == nullptr)
            return;
        glPushMatrix();
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, newObjectColour);
        beam.newObject->draw();
        glPopMatrix();
        return;
    }

    for (int i = 0; i < beam.count; ++i) {
        Workload* load = beam.objects[i];
        // Each load moves the matrix while it draws, so the push and pop keep one load from
        // shifting the next.
        glPushMatrix();
        switch (load->getType()) {
        case 1: glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, forceColour); break;
        case 2: glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, torqueColour); break;
        case 3: glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, pierColour); break;
        default: break;
        }
        load->draw();
        glPopMatrix();
    }
}

void Painter::setAddObjectMode(int mode) { addObjectMode = mode; }

int Painter::isAddObjectMode() const { return addObjectMode; }

int Painter::wantsQuit() const { return quitWanted; }

void Painter::setWantsQuit() { quitWanted = 1; }

void Painter::setNewObjectArgs(double shift, double dAngle, double vAngle, double value)
{
    Beam* beam = beams[curBeam];
    Workload* object = beam->newObject;
    if (object == nullptr)
        return;

    // On a beam of length 1.0, a shift of 1.4 becomes 1.0 and -0.2 becomes 0.0, which keeps the
    // load on the beam.
    const double length = beam->getHeight();
    if (shift > length)
        shift = length;
    if (shift < 0.0)
        shift = 0.0;

    switch (object->getType()) {
    case 1: dynamic_cast<Force*>(object)->setForce(shift, dAngle, vAngle, value); break;
    case 2: dynamic_cast<Torque*>(object)->setTorque(shift, dAngle, vAngle, value); break;
    case 3: dynamic_cast<Pier*>(object)->setPier(shift, dAngle, vAngle); break;
    default: break;
    }
}

void Painter::saveNewObject() { beams[curBeam]->addObject(); }

void Painter::setNewObjectType(int type)
{
    Beam* beam = beams[curBeam];
    // The old object is released before its slot is refilled, so the beam owns one new object at a
    // time.
    delete beam->newObject;
    switch (type) {
    case 2: beam->newObject = new Torque(); break;
    case 3: beam->newObject = new Pier(); break;
    default: beam->newObject = new Force(); break;
    }
}

int Painter::getBeamCount() const { return beamCount; }

const Beam& Painter::getBeam(int index) const { return *beams[index]; }

const Beam& Painter::getCurrentBeam() const { return *beams[curBeam]; }
