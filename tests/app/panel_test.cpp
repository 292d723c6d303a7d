/*
 * Checks the program's side panel and message window against the real GUI. Covered are the widgets
 * init makes, their sizes and places, and the message layouts. Also covered are what the add
 * buttons, number fields and OK/Cancel do to the painter's new object and beam. The rest is file
 * results, dragging, the quit question, icons, memory and the order of deletion. Input goes
 * through the fixture's SDL events and frames. Results are read back from globals::mPainter,
 * globals::gui and the widgets globals.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <guichan/actionevent.hpp>
#include <guichan/deathlistener.hpp>

#include "app/ploxa.h"
#include "app/widgets.h"
#include "scene/force.h"
#include "scene/pier.h"
#include "scene/torque.h"
#include "tests/app/panel_fixture.h"
#include "tests/app/support.h"

namespace {

using testing_gl::Rgb;
using testing_gl::rgb;

// The text each number field holds right after init.
const std::string tenSpaces(10, ' ');

// Fetched again on every call, so each check sees the beam as it is at that moment.
const Beam& beam() { return globals::mPainter->getCurrentBeam(); }

// Dereferences the beam's newObject, so it needs that pointer to be set.
const Workload& newObject() { return *beam().newObject; }

// Type 1 is cast as a Force and every other type as a Torque. A reference dynamic_cast throws
// std::bad_cast when it fails, so piers (type 3) must not be passed here.
double valueOf(const Workload& load)
{
    if (load.getType() == 1)
        return dynamic_cast<const Force&>(load).getValue();
    return dynamic_cast<const Torque&>(load).getValue();
}

// A widget with its expected position relative to its container; name only labels failure
// messages.
struct Placement {
    const char* name;
    gcn::Widget* widget;
    int x;
    int y;
};

class PanelTest : public ProgramTest {
protected:
    // Pixels of the icon on the message of a save, which fails when blocked;
    // the message's OK closes it and savefile.xml is gone again.
    std::vector<Rgb> saveIcon(bool blocked);
};

TEST_F(PanelTest, InitShowsTheMainPanelWithEveryObjectMade)
{
    // After init the main panel is the GUI's top widget.
    EXPECT_EQ(globals::gui->getTop(), widgets::top);
    const void* objects[] = {
        widgets::font, widgets::hlfont, widgets::top, widgets::msgContainer, widgets::addObjectContainer,
        widgets::addPierContainer, widgets::logoLabel, widgets::actionLabel, widgets::addObjectLabel,
        widgets::addPierLabel, widgets::msgString1, widgets::msgString2, widgets::addObjectButton,
        widgets::addForceButton, widgets::addTorqueButton, widgets::addPierButton, widgets::LoadFileButton,
        widgets::SaveFileButton, widgets::okBtn, widgets::cancelBtn, widgets::msgOkBtn, widgets::msgCancelBtn,
        widgets::quitBtn, widgets::msgIcon, widgets::shiftField, widgets::dAngleField, widgets::vAngleField,
        widgets::valueField, widgets::shiftLabel, widgets::dAngleLabel, widgets::vAngleLabel, widgets::valueLabel,
        widgets::wlDropDown, widgets::msgWindow, widgets::editKeyListener, widgets::buttonActionListener,
        widgets::msgButActionListener,
    };
    // Keeps the list honest: a widget added to or dropped from the list shows up as a changed
    // count.
    EXPECT_EQ(std::size(objects), 37u);
    for (const void* object : objects)
        EXPECT_NE(object, nullptr);
    EXPECT_EQ(widgets::msgAction, 0);
    for (gcn::TextField* field : {widgets::shiftField, widgets::dAngleField, widgets::vAngleField, widgets::valueField})
        EXPECT_EQ(field->getText(), tenSpaces);
    // The first message line starts as 37 spaces.
    EXPECT_EQ(widgets::msgString1->getCaption(), std::string(37, ' '));
    EXPECT_EQ(widgets::msgWindow->getCaption(), "Message");
    // These start outside every container. The message Cancel only joins the window in two-button
    // layouts.
    EXPECT_EQ(widgets::msgCancelBtn->getParent(), nullptr);
    EXPECT_EQ(widgets::addObjectButton->getParent(), nullptr);
    EXPECT_EQ(widgets::wlDropDown->getParent(), nullptr);
    EXPECT_EQ(widgets::msgWindow->getParent(), widgets::msgContainer);
    EXPECT_EQ(widgets::addObjectButton->getCaption(), " Add an object ");
}

TEST_F(PanelTest, SizesComeFromTheMainFont)
{
    struct Case {
        const char* name;
        gcn::Widget* widget;
        int width;
        int height;
    };
    // Every size is a fixed number except the logo's width, which is measured with the main font.
    const Case cases[] = {
        {"logo", widgets::logoLabel, widgets::font->getWidth("Stramik"), 17},
        {"prompt", widgets::actionLabel, 134, 17},
        {"add object heading", widgets::addObjectLabel, 130, 17},
        {"add pier heading", widgets::addPierLabel, 107, 17},
        {"shift label", widgets::shiftLabel, 47, 17},
        {"dAngle label", widgets::dAngleLabel, 84, 17},
        {"vAngle label", widgets::vAngleLabel, 86, 17},
        {"value label", widgets::valueLabel, 49, 17},
        {"first message line", widgets::msgString1, 222, 17},
        {"second message line", widgets::msgString2, 222, 17},
        // Guichan 0.8.2 makes a text field one pixel wider than its text plus 6.
        {"shift field", widgets::shiftField, 67, 21},
        {"dAngle field", widgets::dAngleField, 67, 21},
        {"vAngle field", widgets::vAngleField, 67, 21},
        {"value field", widgets::valueField, 67, 21},
        {"add object", widgets::addObjectButton, 117, 25},
        {"add force", widgets::addForceButton, 133, 25},
        {"add torque", widgets::addTorqueButton, 135, 25},
        {"add pier", widgets::addPierButton, 136, 25},
        {"load", widgets::LoadFileButton, 109, 25},
        {"save", widgets::SaveFileButton, 109, 25},
        {"OK", widgets::okBtn, 60, 25},
        {"Cancel", widgets::cancelBtn, 90, 25},
        {"quit", widgets::quitBtn, 73, 25},
        {"message OK", widgets::msgOkBtn, 60, 25},
        {"message icon", widgets::msgIcon, 48, 48},
        {"message window", widgets::msgWindow, 281, 88},
        {"main panel", widgets::top, 180, 650},
        {"add object panel", widgets::addObjectContainer, 180, 650},
        {"add pier panel", widgets::addPierContainer, 180, 650},
        {"veil", widgets::msgContainer, 900, 650},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->getWidth(), c.width) << c.name;
        EXPECT_EQ(c.widget->getHeight(), c.height) << c.name;
    }
    // These three buttons are drawn with no frame.
    for (gcn::Widget* button : {widgets::addForceButton, widgets::okBtn, widgets::msgOkBtn})
        EXPECT_EQ(button->getFrameSize(), 0u);
}

// Each panel holds its widgets at their places; a widget shared by several
// panels is found at the same place on the screen in each of them.
TEST_F(PanelTest, PanelsHoldTheirWidgetsAtTheirPlaces)
{
    struct Panel {
        const char* name;
        gcn::Container* container;
        std::vector<Placement> widgets;
    };
    // Rows shared by both add panels. Each text field sits three pixels above its label's top,
    // e.g. label at y 70, field at y 67.
    const std::vector<Placement> fieldRows = {
        {"shift label", widgets::shiftLabel, 10, 70},   {"shift field", widgets::shiftField, 105, 67},
        {"dAngle label", widgets::dAngleLabel, 10, 100}, {"dAngle field", widgets::dAngleField, 105, 97},
        {"vAngle label", widgets::vAngleLabel, 10, 130}, {"vAngle field", widgets::vAngleField, 105, 127},
    };
    const Placement logo{"logo", widgets::logoLabel, 35, 10};
    const Placement ok{"OK", widgets::okBtn, 10, 200};
    const Placement cancel{"Cancel", widgets::cancelBtn, 80, 200};
    // The force and torque panel is the logo, its heading, the three shared rows, the value row,
    // then OK and Cancel.
    std::vector<Placement> forcePanel = {logo, {"heading", widgets::addObjectLabel, 10, 40}};
    forcePanel.insert(forcePanel.end(), fieldRows.begin(), fieldRows.end());
    forcePanel.push_back({"value label", widgets::valueLabel, 10, 160});
    forcePanel.push_back({"value field", widgets::valueField, 105, 157});
    forcePanel.push_back(ok);
    forcePanel.push_back(cancel);
    // The pier panel is the same without the value row.
    std::vector<Placement> pierPanel = {logo, {"heading", widgets::addPierLabel, 10, 40}};
    pierPanel.insert(pierPanel.end(), fieldRows.begin(), fieldRows.end());
    pierPanel.push_back(ok);
    pierPanel.push_back(cancel);
    const Panel panels[] = {
        {"main panel",
         widgets::top,
         {logo,
          {"prompt", widgets::actionLabel, 10, 40},
          {"add force", widgets::addForceButton, 25, 90},
          {"add torque", widgets::addTorqueButton, 25, 130},
          {"add pier", widgets::addPierButton, 25, 170},
          {"load", widgets::LoadFileButton, 35, 270},
          {"save", widgets::SaveFileButton, 35, 310},
          {"quit", widgets::quitBtn, 60, 610}}},
        {"force and torque panel", widgets::addObjectContainer, forcePanel},
        {"pier panel", widgets::addPierContainer, pierPanel},
    };
    // Every panel is 180 wide and starts at x 720, so its right edge is at 900, the width of the
    // veil.
    for (const Panel& panel : panels) {
        EXPECT_EQ(panel.container->getX(), 720) << panel.name;
        EXPECT_EQ(panel.container->getY(), 0) << panel.name;
        // The panel is made the top widget, as the add buttons do, before the absolute positions
        // of its widgets are read.
        globals::gui->setTop(panel.container);
        for (const Placement& p : panel.widgets) {
            // Probes one pixel inside the widget's top-left corner, in container coordinates. The
            // shift field at (105, 67) is probed at (106, 68).
            EXPECT_EQ(panel.container->getWidgetAt(p.x + 1, p.y + 1), p.widget) << panel.name << ": " << p.name;
            int x, y;
            p.widget->getAbsolutePosition(x, y);
            // Absolute x is the container's 720 plus the local x; absolute y equals the local y,
            // since the container is at y 0.
            EXPECT_EQ(x, 720 + p.x) << panel.name << ": " << p.name;
            EXPECT_EQ(y, p.y) << panel.name << ": " << p.name;
        }
    }
    // (106, 68) is where the shift field sits on the add panels, and nothing is there on the main
    // panel. (106, 158) is the value field's place, which the pier panel leaves empty.
    EXPECT_EQ(widgets::top->getWidgetAt(106, 68), nullptr);
    EXPECT_EQ(widgets::addPierContainer->getWidgetAt(106, 158), nullptr);
    EXPECT_EQ(widgets::msgWindow->getX(), 310);
    EXPECT_EQ(widgets::msgWindow->getY(), 250);
}

TEST_F(PanelTest, MessageWindowLayouts)
{
    struct Case {
        int mode;
        const char* okCaption;
        int okX;
        int okWidth;
        const char* cancelCaption;
        int cancelWidth;
    };
    // Mode 4 gives Yes and No, and mode 1 gives OK and Cancel. Every other mode listed, including
    // -1, gives a lone OK at x 115. The order switches between one- and two-button layouts several
    // times, so each layout is checked after the others. That includes Cancel being taken off
    // again.
    const Case cases[] = {
        {4, "     Yes ", 60, 68, "     No ", 61},
        {0, "     OK ", 115, 60, nullptr, 0},
        {1, "     OK ", 60, 60, "     Cancel ", 90},
        {2, "     OK ", 115, 60, nullptr, 0},
        {4, "     Yes ", 60, 68, "     No ", 61},
        {3, "     OK ", 115, 60, nullptr, 0},
        {1, "     OK ", 60, 60, "     Cancel ", 90},
        {-1, "     OK ", 115, 60, nullptr, 0},
        {0, "     OK ", 115, 60, nullptr, 0},
    };
    for (const Case& c : cases) {
        widgets::setMsgBtns(c.mode);
        EXPECT_EQ(widgets::msgOkBtn->getCaption(), c.okCaption) << c.mode;
        EXPECT_EQ(widgets::msgOkBtn->getParent(), widgets::msgWindow) << c.mode;
        EXPECT_EQ(widgets::msgOkBtn->getX(), c.okX) << c.mode;
        EXPECT_EQ(widgets::msgOkBtn->getY(), 45) << c.mode;
        EXPECT_EQ(widgets::msgOkBtn->getWidth(), c.okWidth) << c.mode;
        if (c.cancelCaption != nullptr) {
            EXPECT_EQ(widgets::msgCancelBtn->getCaption(), c.cancelCaption) << c.mode;
            EXPECT_EQ(widgets::msgCancelBtn->getParent(), widgets::msgWindow) << c.mode;
            EXPECT_EQ(widgets::msgCancelBtn->getX(), 140) << c.mode;
            EXPECT_EQ(widgets::msgCancelBtn->getY(), 45) << c.mode;
            EXPECT_EQ(widgets::msgCancelBtn->getWidth(), c.cancelWidth) << c.mode;
        } else {
            EXPECT_EQ(widgets::msgCancelBtn->getParent(), nullptr) << c.mode;
        }
        // Icon and both lines keep their places in every mode.
        for (const Placement& p : {Placement{"icon", widgets::msgIcon, 0, 0},
                                   Placement{"first line", widgets::msgString1, 55, 3},
                                   Placement{"second line", widgets::msgString2, 55, 23}}) {
            EXPECT_EQ(p.widget->getParent(), widgets::msgWindow) << c.mode << " " << p.name;
            EXPECT_EQ(p.widget->getX(), p.x) << c.mode << " " << p.name;
            EXPECT_EQ(p.widget->getY(), p.y) << c.mode << " " << p.name;
        }
        // Window and icon sizes stay the same whatever the buttons.
        EXPECT_EQ(widgets::msgIcon->getWidth(), 48) << c.mode;
        EXPECT_EQ(widgets::msgWindow->getWidth(), 281) << c.mode;
        EXPECT_EQ(widgets::msgWindow->getHeight(), 88) << c.mode;
    }
}

TEST_F(PanelTest, AddButtonsResetTheFieldsAndPlaceAFreshLoad)
{
    struct Case {
        const char* name;
        KrelButton* button;
        int type;
        const char* dAngle;
        gcn::Container* panel;
    };
    // Torque starts with a dAngle of 0; force and pier start with 90.
    const Case cases[] = {
        {"force", widgets::addForceButton, 1, "90", widgets::addObjectContainer},
        {"torque", widgets::addTorqueButton, 2, "0", widgets::addObjectContainer},
        {"pier", widgets::addPierButton, 3, "90", widgets::addPierContainer},
    };
    for (const Case& c : cases) {
        // Sets a type other than the expected one, so the click has to set the type itself: torque
        // (2) before force, force (1) before the others.
        globals::mPainter->setNewObjectType(c.type == 1 ? 2 : 1);
        // A stale text, so the click is seen to reset the shift field to "0".
        widgets::shiftField->setText("0.7");
        click(c.button);
        EXPECT_EQ(widgets::shiftField->getText(), "0") << c.name;
        EXPECT_EQ(widgets::dAngleField->getText(), c.dAngle) << c.name;
        EXPECT_EQ(widgets::vAngleField->getText(), "0") << c.name;
        EXPECT_EQ(widgets::valueField->getText(), "0.45") << c.name;
        EXPECT_EQ(newObject().getType(), c.type) << c.name;
        EXPECT_EQ(newObject().getCoord().shift, 0.0) << c.name;
        EXPECT_EQ(newObject().getCoord().dAngle, std::stod(c.dAngle)) << c.name;
        EXPECT_EQ(newObject().getCoord().vAngle, 0.0) << c.name;
        // Piers are skipped because valueOf would cast them to Torque.
        if (c.type != 3) {
            EXPECT_EQ(valueOf(newObject()), 0.45) << c.name;
        }
        EXPECT_EQ(globals::mPainter->isAddObjectMode(), 1) << c.name;
        EXPECT_EQ(globals::gui->getTop(), c.panel) << c.name;
        // Nothing is stored in the beam until OK.
        EXPECT_EQ(beam().count, 0) << c.name;
        // Cancel brings back the main panel, so the next case starts from it.
        click(widgets::cancelBtn);
        EXPECT_EQ(globals::gui->getTop(), widgets::top) << c.name;
    }
}

// The values are those after each key's edit; a field without a number sends 0.
TEST_F(PanelTest, TypingInAFieldMovesTheNewObject)
{
    // Clicking the field gives it the keyboard focus for the taps below.
    click(widgets::addForceButton);
    click(widgets::shiftField);
    struct Step {
        SDLKey sym;
        Uint16 unicode;
        const char* text;
        double shift;
    };
    // Trailing text is ignored, so "0.35x" reads 0.35 and ".35x" reads 0.35. "20.35x" and "7"
    // arrive as 1.0, and "-0.35x" arrives as 0.0. ".", "", " " and " ,8" hold no leading number
    // and give noNumberValue.
    const Step steps[] = {
        {SDLK_END, 0, "0", 0.0},
        {SDLK_PERIOD, '.', "0.", 0.0},
        {SDLK_3, '3', "0.3", 0.3},
        {SDLK_5, '5', "0.35", 0.35},
        {SDLK_x, 'x', "0.35x", 0.35},
        {SDLK_HOME, 0, "0.35x", 0.35},
        {SDLK_2, '2', "20.35x", 1.0},
        {SDLK_BACKSPACE, 0, "0.35x", 0.35},
        {SDLK_MINUS, '-', "-0.35x", 0.0},
        {SDLK_DELETE, 0, "-.35x", 0.0},
        {SDLK_BACKSPACE, 0, ".35x", 0.35},
        {SDLK_END, 0, ".35x", 0.35},
        {SDLK_BACKSPACE, 0, ".35", 0.35},
        {SDLK_BACKSPACE, 0, ".3", 0.3},
        {SDLK_BACKSPACE, 0, ".", widgets::noNumberValue},
        {SDLK_BACKSPACE, 0, "", widgets::noNumberValue},
        {SDLK_7, '7', "7", 1.0},
        {SDLK_BACKSPACE, 0, "", widgets::noNumberValue},
        {SDLK_SPACE, ' ', " ", widgets::noNumberValue},
        {SDLK_COMMA, ',', " ,", widgets::noNumberValue},
        {SDLK_8, '8', " ,8", widgets::noNumberValue},
    };
    for (const Step& s : steps) {
        // The other three values the send uses are overwritten before each tap. Seeing 90, 0 and
        // 0.45 proves each edit reads every field's text again.
        globals::mPainter->setNewObjectArgs(0.5, 11, 12, 13);
        tap(s.sym, s.unicode);
        EXPECT_EQ(widgets::shiftField->getText(), s.text);
        EXPECT_DOUBLE_EQ(newObject().getCoord().shift, s.shift) << s.text;
        EXPECT_EQ(newObject().getCoord().dAngle, 90.0) << s.text;
        EXPECT_EQ(newObject().getCoord().vAngle, 0.0) << s.text;
        EXPECT_EQ(valueOf(newObject()), 0.45) << s.text;
    }
}

TEST_F(PanelTest, EveryFieldSendsAllFourValues)
{
    struct Case {
        gcn::TextField* field;
        SDLKey sym;
        Uint16 unicode;
        double shift, dAngle, vAngle, value;
    };
    // Edits pile up, since each case appends to its own field and the others keep earlier changes.
    // Shift "0" becomes "05", which arrives as 1.0. dAngle "90" becomes "901", vAngle "0" becomes
    // "02", and value "0.45" becomes "0.453".
    const Case cases[] = {
        {widgets::shiftField, SDLK_5, '5', 1.0, 90, 0, 0.45},
        {widgets::dAngleField, SDLK_1, '1', 1.0, 901, 0, 0.45},
        {widgets::vAngleField, SDLK_2, '2', 1.0, 901, 2, 0.45},
        {widgets::valueField, SDLK_3, '3', 1.0, 901, 2, 0.453},
    };
    click(widgets::addForceButton);
    for (const Case& c : cases) {
        click(c.field);
        // End first, so the digit is appended rather than put in front of the field's text.
        tap(SDLK_END);
        tap(c.sym, c.unicode);
        const WorkloadCoord coord = newObject().getCoord();
        EXPECT_DOUBLE_EQ(coord.shift, c.shift) << c.field->getText();
        EXPECT_DOUBLE_EQ(coord.dAngle, c.dAngle) << c.field->getText();
        EXPECT_DOUBLE_EQ(coord.vAngle, c.vAngle) << c.field->getText();
        EXPECT_DOUBLE_EQ(valueOf(newObject()), c.value) << c.field->getText();
    }
}

TEST_F(PanelTest, KeysThatLeaveTheTextAloneStillSendAndReleasesSendNothing)
{
    click(widgets::addTorqueButton);
    click(widgets::vAngleField);
    struct Case {
        const char* name;
        SDL_Event event;
        bool sends;
    };
    // Key presses that leave the text as it is still send the torque panel's defaults: shift 0,
    // dAngle 0, vAngle 0 and value 0.45. Releases send nothing, so the preset 0.9, 1, 2, 3
    // survives them.
    const Case cases[] = {
        {"left", testing_sdl::key(SDL_KEYDOWN, SDLK_LEFT), true},
        {"right", testing_sdl::key(SDL_KEYDOWN, SDLK_RIGHT), true},
        {"home", testing_sdl::key(SDL_KEYDOWN, SDLK_HOME), true},
        {"end", testing_sdl::key(SDL_KEYDOWN, SDLK_END), true},
        {"enter", testing_sdl::key(SDL_KEYDOWN, SDLK_RETURN, '\r'), true},
        {"release of a letter", testing_sdl::key(SDL_KEYUP, SDLK_a, 'a'), false},
        {"release of left", testing_sdl::key(SDL_KEYUP, SDLK_LEFT), false},
        {"tab", testing_sdl::key(SDL_KEYDOWN, SDLK_TAB, '\t'), true},
    };
    for (const Case& c : cases) {
        // Values that a send would overwrite, so each case shows whether its event sent or not.
        globals::mPainter->setNewObjectArgs(0.9, 1, 2, 3);
        push(c.event);
        frame();
        EXPECT_EQ(widgets::vAngleField->getText(), "0") << c.name;
        const WorkloadCoord coord = newObject().getCoord();
        EXPECT_EQ(coord.shift, c.sends ? 0.0 : 0.9) << c.name;
        EXPECT_EQ(coord.dAngle, c.sends ? 0.0 : 1.0) << c.name;
        EXPECT_EQ(coord.vAngle, c.sends ? 0.0 : 2.0) << c.name;
        EXPECT_EQ(valueOf(newObject()), c.sends ? 0.45 : 3.0) << c.name;
    }
}

// Same order as the names array in the scrolling test below.
std::vector<gcn::TextField*> numberFields()
{
    return {widgets::shiftField, widgets::dAngleField, widgets::vAngleField, widgets::valueField};
}

// The pixels of each number field's rectangle on screen, after a frame.
std::vector<std::vector<Rgb>> fieldPixels()
{
    // One vector per field, read row by row across the field's full width and height.
    std::vector<std::vector<Rgb>> fields;
    for (gcn::TextField* field : numberFields()) {
        int x, y;
        field->getAbsolutePosition(x, y);
        std::vector<Rgb> pixels;
        for (int dy = 0; dy < field->getHeight(); ++dy)
            for (int dx = 0; dx < field->getWidth(); ++dx)
                pixels.push_back(testing_gl::pixelAt(x + dx, y + dy));
        fields.push_back(pixels);
    }
    return fields;
}

// A text wider than its field scrolls it sideways while the user types; the
// add button's texts are shown from their first character all the same.
TEST_F(PanelTest, AddButtonsShowTheFieldsTextsFromTheirStart)
{
    click(widgets::addForceButton);
    // The reference: every field as drawn right after the add button, with its default text.
    const std::vector<std::vector<Rgb>> fresh = fieldPixels();
    const char* const names[] = {"shift", "dAngle", "vAngle", "value"};
    // The round is done once closing with OK and once with Cancel.
    for (KrelButton* close : {widgets::okBtn, widgets::cancelBtn}) {
        for (gcn::TextField* field : numberFields()) {
            click(field);
            tap(SDLK_END);
            // Each field gets "." and twelve 3s appended, which is more than its width shows, so
            // the field scrolls sideways while typing.
            for (char c : std::string(".333333333333"))
                tap(c == '.' ? SDLK_PERIOD : SDLK_3, static_cast<Uint16>(c));
        }
        click(close);
        // Reopening the panel must show each text from its first character again, pixel for pixel
        // as in the reference.
        click(widgets::addForceButton);
        const std::vector<std::vector<Rgb>> shown = fieldPixels();
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            ASSERT_EQ(shown[i].size(), fresh[i].size());
            int differing = 0;
            for (std::size_t p = 0; p < fresh[i].size(); ++p)
                differing += shown[i][p] == fresh[i][p] ? 0 : 1;
            EXPECT_EQ(differing, 0) << names[i] << " field after" << close->getCaption();
        }
    }
    // The add button put back the default texts.
    EXPECT_EQ(widgets::shiftField->getText(), "0");
    EXPECT_EQ(widgets::dAngleField->getText(), "90");
    EXPECT_EQ(widgets::valueField->getText(), "0.45");
}

TEST_F(PanelTest, PierPanelStillSendsTheHiddenValueField)
{
    // The pier panel has no value field, yet the field keeps its text, which is still sent with
    // each edit.
    click(widgets::addPierButton);
    EXPECT_EQ(widgets::valueField->getText(), "0.45");
    click(widgets::shiftField);
    tap(SDLK_END);
    tap(SDLK_PERIOD, '.');
    // Shift "0" with ".4" appended reads 0.4.
    tap(SDLK_4, '4');
    EXPECT_EQ(newObject().getType(), 3);
    EXPECT_DOUBLE_EQ(newObject().getCoord().shift, 0.4);
    EXPECT_EQ(widgets::valueField->getText(), "0.45");
}

TEST_F(PanelTest, OkStoresOneCopyCancelNone)
{
    struct Case {
        const char* name;
        KrelButton* add;
        KrelButton* close;
        int stored;
    };
    const Case cases[] = {
        {"force, OK", widgets::addForceButton, widgets::okBtn, 1},
        {"torque, Cancel", widgets::addTorqueButton, widgets::cancelBtn, 0},
        {"pier, OK", widgets::addPierButton, widgets::okBtn, 1},
        {"pier, Cancel", widgets::addPierButton, widgets::cancelBtn, 0},
        {"torque, OK", widgets::addTorqueButton, widgets::okBtn, 1},
    };
    for (const Case& c : cases) {
        // The count before the case, since stored loads pile up across cases.
        const int before = beam().count;
        click(c.add);
        click(widgets::shiftField);
        tap(SDLK_END);
        // Shift "0" becomes "05". The position is taken before closing, so the stored copy can be
        // compared with it.
        tap(SDLK_5, '5');
        const WorkloadCoord placed = newObject().getCoord();
        click(c.close);
        EXPECT_EQ(beam().count, before + c.stored) << c.name;
        if (c.stored == 1) {
            const Workload& copy = *beam().objects[before];
            // OK stores a separate copy. The beam keeps its own newObject for the next addition.
            EXPECT_NE(&copy, &newObject()) << c.name;
            EXPECT_EQ(copy.getType(), newObject().getType()) << c.name;
            EXPECT_EQ(copy.getCoord().shift, placed.shift) << c.name;
            EXPECT_EQ(copy.getCoord().dAngle, placed.dAngle) << c.name;
        }
        EXPECT_NE(beam().newObject, nullptr) << c.name;
        EXPECT_EQ(globals::mPainter->isAddObjectMode(), 0) << c.name;
        EXPECT_EQ(globals::gui->getTop(), widgets::top) << c.name;
    }
}

TEST_F(PanelTest, OkAndCancelDoNothingWhileAddModeIsOff)
{
    for (KrelButton* button : {widgets::okBtn, widgets::cancelBtn}) {
        globals::gui->setTop(widgets::addObjectContainer);
        // The listener is called directly with OK or Cancel as the source, while add mode is still
        // off from init. The panel set by hand must stay on top and nothing is stored.
        widgets::buttonActionListener->action(gcn::ActionEvent(button, ""));
        EXPECT_EQ(globals::gui->getTop(), widgets::addObjectContainer);
        EXPECT_EQ(beam().count, 0);
    }
}

struct FileCase {
    const char* name;
    bool saveFirst;
    bool blockFile;
    // The address of the global button pointer, read only when the case is clicked.
    KrelButton* const* button;
    const char* title;
    const char* firstLine;
    const char* secondLine;
};

TEST_F(PanelTest, FileButtonsReportTheirResult)
{
    const FileCase cases[] = {
        {"save", false, false, &widgets::SaveFileButton, "Saving completed", "Data was saved correctly",
         "to file 'savefile.xml'"},
        {"save blocked", false, true, &widgets::SaveFileButton, "Error!", "Something wrong", "Could not save file"},
        {"load missing", false, false, &widgets::LoadFileButton, "Error!", "Something wrong", "Could not load file"},
        {"load", true, false, &widgets::LoadFileButton, "Loading completed", "Data from file 'savefile.xml'",
         "was loaded correctly"},
    };
    for (const FileCase& c : cases) {
        // remove_all clears either a file or a directory that an earlier case left at that path.
        std::filesystem::remove_all(workDir / "savefile.xml");
        if (c.blockFile)
            std::filesystem::create_directory(workDir / "savefile.xml");
        if (c.saveFirst) {
            // The load case needs a real file first. The painter's SaveFile returns 1 when it
            // writes one.
            ASSERT_EQ(globals::mPainter->SaveFile("savefile.xml"), 1);
        }
        click(*c.button);
        EXPECT_EQ(globals::gui->getTop(), widgets::msgContainer) << c.name;
        EXPECT_EQ(widgets::msgWindow->getCaption(), c.title) << c.name;
        EXPECT_EQ(widgets::msgString1->getCaption(), c.firstLine) << c.name;
        EXPECT_EQ(widgets::msgString2->getCaption(), c.secondLine) << c.name;
        EXPECT_EQ(widgets::msgOkBtn->getCaption(), "     OK ") << c.name;
        EXPECT_EQ(widgets::msgCancelBtn->getParent(), nullptr) << c.name;
        EXPECT_EQ(widgets::msgAction, 0) << c.name;
        // The lines and the window keep their widths whatever the text.
        EXPECT_EQ(widgets::msgString1->getWidth(), 222) << c.name;
        EXPECT_EQ(widgets::msgWindow->getWidth(), 281) << c.name;
        // OK on a result message closes it without asking the program to quit.
        click(widgets::msgOkBtn);
        EXPECT_EQ(globals::gui->getTop(), widgets::top) << c.name;
        EXPECT_EQ(globals::mPainter->wantsQuit(), 0) << c.name;
    }
    EXPECT_TRUE(openglsdl::running);
}

// The title bar is pressed where the message window opens by default plus
// (140, 7), dragged on through the pointer positions of a case, and let go
// at the last. Every message after it shows where it was left, and its OK
// still closes it.
TEST_F(PanelTest, MessageWindowIsDraggedByTheTitleBarButNotOutOfThePicture)
{
    struct Point {
        int x;
        int y;
    };
    struct Case {
        const char* name;
        std::vector<Point> path;
        Point left;
    };
    // right and bottom are the largest x and y that keep the 281 by 88 window and its frame inside
    // the 900 by 650 picture.
    const int border = static_cast<int>(widgets::msgWindow->getFrameSize());
    const int right = 900 - 281 - border;
    const int bottom = 650 - 88 - border;
    // First case: pressed at (450, 257), moved to (487, 236), a step of (37, -21), so the window
    // goes from (310, 250) to (347, 229).
    const Case cases[] = {
        {"inside, by (37, -21)", {{470, 250}, {487, 236}}, {347, 229}},
        {"past the top-left corner", {{0, 0}}, {border, border}},
        {"past the top-right corner", {{899, 0}}, {right, border}},
        {"past the bottom-right corner", {{899, 649}}, {right, bottom}},
        {"past the bottom-left corner", {{0, 649}}, {border, bottom}},
        // The GUI drops the first motion that leaves its top widget; the
        // next ones drag.
        {"far beyond the bottom-right corner", {{1500, 1000}, {4000, 3000}}, {right, bottom}},
        {"to the left edge and back", {{0, 300}, {200, 300}}, {60, 293}},
        {"past the bottom edge and back", {{300, 649}, {300, 400}}, {160, 393}},
    };
    // Carried from case to case, since each new message opens where the last one was left.
    Point at{310, 250};
    for (const Case& c : cases) {
        click(widgets::SaveFileButton);
        ASSERT_EQ(globals::gui->getTop(), widgets::msgContainer) << c.name;
        ASSERT_EQ(widgets::msgWindow->getX(), at.x) << c.name;
        ASSERT_EQ(widgets::msgWindow->getY(), at.y) << c.name;
        // 140 right and 7 down from the window's corner lands on its title bar.
        Point pointer{at.x + 140, at.y + 7};
        push(testing_sdl::motion(pointer.x, pointer.y));
        push(testing_sdl::press(pointer.x, pointer.y));
        for (const Point& p : c.path) {
            pointer = p;
            push(testing_sdl::motion(pointer.x, pointer.y));
        }
        push(testing_sdl::release(pointer.x, pointer.y));
        // One frame takes the whole press, drag and release sequence.
        frame();
        at = {widgets::msgWindow->getX(), widgets::msgWindow->getY()};
        EXPECT_EQ(at.x, c.left.x) << c.name;
        EXPECT_EQ(at.y, c.left.y) << c.name;
        EXPECT_GE(at.x - border, 0) << c.name;
        EXPECT_GE(at.y - border, 0) << c.name;
        // The window and its frame, on every side, stay inside the picture.
        EXPECT_LE(at.x + widgets::msgWindow->getWidth() + border, 900) << c.name;
        EXPECT_LE(at.y + widgets::msgWindow->getHeight() + border, 650) << c.name;
        EXPECT_EQ(widgets::msgWindow->getWidth(), 281) << c.name;
        EXPECT_EQ(widgets::msgWindow->getHeight(), 88) << c.name;
        click(widgets::msgOkBtn);
        EXPECT_EQ(globals::gui->getTop(), widgets::top) << c.name;
    }
}

// A window larger than the picture cannot stay whole inside it: dragged
// anywhere, it stops at the top-left edges, where its title bar stays.
TEST_F(PanelTest, MessageWindowLargerThanThePictureKeepsItsTitleBarInReach)
{
    const int border = static_cast<int>(widgets::msgWindow->getFrameSize());
    click(widgets::SaveFileButton);
    ASSERT_EQ(globals::gui->getTop(), widgets::msgContainer);
    // 1000 by 700 is larger than the 900 by 650 picture in both directions.
    widgets::msgWindow->setSize(1000, 700);
    const struct {
        const char* name;
        int x, y;
    } targets[] = {{"towards the middle", 600, 400}, {"past the top-left corner", 0, 0}};
    for (const auto& t : targets) {
        // The press point is worked out from the window's current place, since the first drag may
        // have moved it.
        const int x = widgets::msgWindow->getX() + 140;
        const int y = widgets::msgWindow->getY() + 7;
        push(testing_sdl::motion(x, y));
        push(testing_sdl::press(x, y));
        push(testing_sdl::motion(t.x, t.y));
        push(testing_sdl::release(t.x, t.y));
        frame();
        EXPECT_EQ(widgets::msgWindow->getX(), border) << t.name;
        EXPECT_EQ(widgets::msgWindow->getY(), border) << t.name;
    }
}

TEST_F(PanelTest, SaveWritesTheStoredLoads)
{
    // A force with the default values is stored, then saved.
    click(widgets::addForceButton);
    click(widgets::okBtn);
    click(widgets::SaveFileButton);
    std::ifstream file(workDir / "savefile.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The saved file names a force and holds the default value 0.45.
    EXPECT_NE(text.find("<force"), std::string::npos) << text;
    EXPECT_NE(text.find("0.45"), std::string::npos) << text;
}

TEST_F(PanelTest, QuitQuestionAnswers)
{
    struct Case {
        const char* name;
        KrelButton* answer;
        int wantsQuit;
    };
    // No comes first, so the question is asked again before Yes.
    const Case cases[] = {
        {"No", widgets::msgCancelBtn, 0},
        {"Yes", widgets::msgOkBtn, 1},
    };
    for (const Case& c : cases) {
        click(widgets::quitBtn);
        EXPECT_EQ(widgets::msgAction, widgets::quitAction) << c.name;
        EXPECT_EQ(globals::gui->getTop(), widgets::msgContainer) << c.name;
        EXPECT_EQ(widgets::msgWindow->getCaption(), "Quit?") << c.name;
        EXPECT_EQ(widgets::msgString1->getCaption(), "Did you really want to") << c.name;
        EXPECT_EQ(widgets::msgString2->getCaption(), "quit?") << c.name;
        EXPECT_EQ(widgets::msgOkBtn->getCaption(), "     Yes ") << c.name;
        EXPECT_EQ(widgets::msgCancelBtn->getCaption(), "     No ") << c.name;
        click(c.answer);
        // Yes only sets the painter's wish to quit. The main-loop flag is still set right after.
        EXPECT_EQ(globals::mPainter->wantsQuit(), c.wantsQuit) << c.name;
        EXPECT_EQ(widgets::msgAction, 0) << c.name;
        EXPECT_EQ(globals::gui->getTop(), widgets::top) << c.name;
        EXPECT_EQ(widgets::msgCancelBtn->getParent(), nullptr) << c.name;
        EXPECT_TRUE(openglsdl::running) << c.name;
    }
}

TEST_F(PanelTest, AfterQuitAndNoAResultMessageOkDoesNotQuit)
{
    click(widgets::quitBtn);
    // No clears the pending quit action, so the later result message's OK does not act as Yes.
    click(widgets::msgCancelBtn);
    click(widgets::SaveFileButton);
    click(widgets::msgOkBtn);
    EXPECT_EQ(globals::mPainter->wantsQuit(), 0);
    EXPECT_EQ(globals::gui->getTop(), widgets::top);
}

// Yes ends the loop after one more complete frame, which still takes the
// pending events, runs the GUI and draws the main panel.
TEST_F(PanelTest, YesEndsTheMainLoopAfterOneMoreFrame)
{
    click(widgets::quitBtn);
    click(widgets::msgOkBtn);
    ASSERT_TRUE(openglsdl::running);
    // The motion lands on the add force button, which spans x 745 to 877 and y 90 to 114. The
    // pixel at (850, 90) is on that button's top row.
    push(testing_sdl::motion(850, 100));
    // run must stop by itself here, after the one frame that handles the motion.
    openglsdl::run();
    EXPECT_FALSE(openglsdl::running);
    SDL_Event pending;
    // No motion event is left in SDL's queue.
    EXPECT_EQ(SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_MOUSEMOTIONMASK), 0);
    EXPECT_EQ(shown(850, 90), rgb(0xFFFF61));
    // A spot of the main panel with no widget on it.
    EXPECT_EQ(shown(800, 400), (Rgb{128, 128, 144}));
}

// Pixels of the icon in the message window, as drawn on screen.
std::vector<Rgb> iconPixels()
{
    // Every third pixel of the 48 by 48 icon, 16 by 16 = 256 samples.
    std::vector<Rgb> pixels;
    int x, y;
    widgets::msgIcon->getAbsolutePosition(x, y);
    for (int dy = 0; dy < 48; dy += 3)
        for (int dx = 0; dx < 48; dx += 3)
            pixels.push_back(testing_gl::pixelAt(x + dx, y + dy));
    return pixels;
}

TEST_F(PanelTest, FailedSaveShowsTheErrorIconAndTheNextMessageTheInformationIcon)
{
    // The first save succeeds and shows the information icon; the quit question then shows its own
    // icon.
    click(widgets::SaveFileButton);
    const std::vector<Rgb> information = iconPixels();
    click(widgets::msgOkBtn);
    click(widgets::quitBtn);
    const std::vector<Rgb> question = iconPixels();
    click(widgets::msgCancelBtn);
    std::filesystem::remove(workDir / "savefile.xml");
    // The file is replaced by a directory of its name, so the next save fails and the load after
    // it fails too.
    std::filesystem::create_directory(workDir / "savefile.xml");
    click(widgets::SaveFileButton);
    const std::vector<Rgb> error = iconPixels();
    click(widgets::msgOkBtn);
    click(widgets::LoadFileButton);
    EXPECT_EQ(widgets::msgWindow->getCaption(), "Error!");
    const std::vector<Rgb> errorAgain = iconPixels();
    click(widgets::msgOkBtn);
    // The directory is empty, so remove deletes it and the last save succeeds again.
    std::filesystem::remove(workDir / "savefile.xml");
    click(widgets::SaveFileButton);
    const std::vector<Rgb> informationAgain = iconPixels();
    EXPECT_NE(information, question);
    EXPECT_NE(information, error);
    EXPECT_NE(question, error);
    EXPECT_EQ(error, errorAgain);
    EXPECT_EQ(information, informationAgain);
}

// Stores loads through the painter until the beam holds count of them.
void fillBeam(int count)
{
    // Every stored load is a force. The loop relies on each saveNewObject call raising the count.
    globals::mPainter->setNewObjectType(1);
    while (beam().count < count)
        globals::mPainter->saveNewObject();
}

std::vector<Rgb> PanelTest::saveIcon(bool blocked)
{
    // A directory with the file's name makes this save fail.
    if (blocked)
        std::filesystem::create_directory(workDir / "savefile.xml");
    click(widgets::SaveFileButton);
    const std::vector<Rgb> pixels = iconPixels();
    click(widgets::msgOkBtn);
    // The path is cleared, so the next call starts without the file.
    std::filesystem::remove(workDir / "savefile.xml");
    return pixels;
}

// The 100th load is stored as any other; OK after it, from either add panel,
// stores nothing and says so with the error icon of a failed save.
TEST_F(PanelTest, OkOnAFullBeamTellsThatTheLoadWasNotAdded)
{
    // Both icons are captured first, to compare the full-beam message against them.
    const std::vector<Rgb> information = saveIcon(false);
    const std::vector<Rgb> error = saveIcon(true);
    // One short of full, so the panel's OK below stores the last load normally.
    fillBeam(Beam::maxObjects - 1);
    click(widgets::addForceButton);
    click(widgets::okBtn);
    ASSERT_EQ(beam().count, Beam::maxObjects);
    EXPECT_EQ(globals::mPainter->isAddObjectMode(), 0);
    EXPECT_EQ(globals::gui->getTop(), widgets::top);
    // Kept to show the full beam's last entry is not replaced.
    const Workload* last = beam().objects[Beam::maxObjects - 1];
    struct Case {
        const char* name;
        KrelButton* add;
    };
    const Case cases[] = {
        {"force", widgets::addForceButton},
        {"torque", widgets::addTorqueButton},
        {"pier", widgets::addPierButton},
    };
    for (const Case& c : cases) {
        click(c.add);
        click(widgets::okBtn);
        EXPECT_EQ(beam().count, Beam::maxObjects) << c.name;
        EXPECT_EQ(beam().objects[Beam::maxObjects - 1], last) << c.name;
        EXPECT_EQ(globals::mPainter->isAddObjectMode(), 0) << c.name;
        EXPECT_EQ(globals::gui->getTop(), widgets::msgContainer) << c.name;
        EXPECT_EQ(widgets::msgWindow->getCaption(), "Error!") << c.name;
        EXPECT_EQ(widgets::msgString1->getCaption(), "The beam holds 100 loads") << c.name;
        EXPECT_EQ(widgets::msgString2->getCaption(), "The load was not added") << c.name;
        for (gcn::Label* line : {widgets::msgString1, widgets::msgString2}) {
            EXPECT_EQ(line->getWidth(), 222) << c.name;
            // Each line's text fits within its 222-pixel label.
            EXPECT_LE(widgets::font->getWidth(line->getCaption()), line->getWidth()) << c.name;
        }
        EXPECT_EQ(widgets::msgOkBtn->getCaption(), "     OK ") << c.name;
        EXPECT_EQ(widgets::msgOkBtn->getParent(), widgets::msgWindow) << c.name;
        EXPECT_EQ(widgets::msgCancelBtn->getParent(), nullptr) << c.name;
        EXPECT_EQ(widgets::msgAction, 0) << c.name;
        EXPECT_EQ(iconPixels(), error) << c.name;
        click(widgets::msgOkBtn);
        EXPECT_EQ(globals::gui->getTop(), widgets::top) << c.name;
        EXPECT_EQ(globals::mPainter->wantsQuit(), 0) << c.name;
    }
    // Cancel on a full beam still just closes the panel.
    click(widgets::addForceButton);
    click(widgets::cancelBtn);
    EXPECT_EQ(beam().count, Beam::maxObjects);
    EXPECT_EQ(globals::mPainter->isAddObjectMode(), 0);
    EXPECT_EQ(globals::gui->getTop(), widgets::top);
    // A later successful save shows the information icon again, so the error icon did not stay.
    EXPECT_EQ(saveIcon(false), information);
    EXPECT_TRUE(openglsdl::running);
}

long residentKiB()
{
    // The first two numbers of statm are the total and resident sizes in pages. Pages are
    // converted to KiB; 4096-byte pages give a factor of 4.
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every refill of the message window fetches new images; the replaced ones
// must go, or each question would keep two 48 by 48 textures alive.
TEST_F(PanelTest, MessagesLeaveMemoryFlat)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine; its leak check finds lost images";
#endif
    // Each question fills the window twice, once as a Yes/No question and once as a single OK
    // message.
    const auto question = [] {
        widgets::setMsgBtns(4);
        widgets::setMsgBtns(0);
    };
    // Warm-up rounds, so memory that is allocated once is counted in the baseline.
    for (int i = 0; i < 200; ++i)
        question();
    const long before = residentKiB();
    for (int i = 0; i < 1000; ++i)
        question();
    // 1000 rounds may add less than 8 MiB. At four bytes a pixel, two 48 by 48 textures are 18
    // KiB, so keeping them on every round would add about 18 MB.
    EXPECT_LT(residentKiB() - before, 8 * 1024);
}

TEST_F(PanelTest, HaltDeletesEveryWidgetOnceInItsOrder)
{
    // Records the source of each death event in the order the events arrive.
    struct Recorder : gcn::DeathListener {
        std::vector<gcn::Widget*> deaths;
        void death(const gcn::Event& event) override { deaths.push_back(event.getSource()); }
    } recorder;
    // The expected order of deletion, with each widget listed once.
    const std::vector<gcn::Widget*> order = {
        widgets::logoLabel,      widgets::actionLabel,     widgets::addObjectLabel,  widgets::addPierLabel,
        widgets::addObjectButton, widgets::addForceButton,  widgets::addTorqueButton, widgets::addPierButton,
        widgets::LoadFileButton, widgets::SaveFileButton,  widgets::top,             widgets::addObjectContainer,
        widgets::addPierContainer, widgets::okBtn,         widgets::cancelBtn,       widgets::quitBtn,
        widgets::wlDropDown,     widgets::shiftField,      widgets::shiftLabel,      widgets::dAngleField,
        widgets::dAngleLabel,    widgets::vAngleField,     widgets::vAngleLabel,     widgets::valueLabel,
        widgets::valueField,     widgets::msgContainer,    widgets::msgWindow,       widgets::msgOkBtn,
        widgets::msgCancelBtn,   widgets::msgString1,      widgets::msgString2,      widgets::msgIcon,
    };
    for (gcn::Widget* widget : order)
        widget->addDeathListener(&recorder);
    // Halt runs with the pier panel on top and add mode on.
    click(widgets::addPierButton);
    widgets::halt();
    openglsdl::halt();
    // Tells TearDown the program is already halted.
    halted = true;
    // Comparing whole vectors checks that every widget died exactly once, in this order, and that
    // no other was reported.
    EXPECT_EQ(recorder.deaths, order);
}

}
