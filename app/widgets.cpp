/*
 * Builds the side panels and the message window, and turns their events into calls on the painter.
 * init creates the listeners, loads the fonts, then creates and places every widget. The panels
 * switch by making one container the GUI's top: the main panel, an add panel while the painter is
 * in add-object mode, or msgContainer while a message shows. setMsgBtns lays the message window
 * out and resets its icon, so it has to run before an error icon is set. halt deletes what init
 * made.
 */
#include "app/widgets.h"

#include <algorithm>
#include <cctype>
#include <locale>
#include <memory>
#include <sstream>
#include <vector>

#include <guichan/color.hpp>
#include <guichan/rectangle.hpp>

#include "app/graphres.h"
#include "app/ploxa.h"

namespace widgets {

// Holds quitAction while the quit question is open and 0 otherwise; only the message's OK button
// acts on it.
int msgAction = 0;
WlListModel wlListModel;

gcn::ImageFont* font = nullptr;
gcn::ImageFont* hlfont = nullptr;
gcn::Container* top = nullptr;
gcn::Container* msgContainer = nullptr;
gcn::Container* addObjectContainer = nullptr;
gcn::Container* addPierContainer = nullptr;
gcn::Label* logoLabel = nullptr;
gcn::Label* actionLabel = nullptr;
gcn::Label* addObjectLabel = nullptr;
gcn::Label* addPierLabel = nullptr;
gcn::Label* msgString1 = nullptr;
gcn::Label* msgString2 = nullptr;
KrelButton* addObjectButton = nullptr;
KrelButton* addForceButton = nullptr;
KrelButton* addTorqueButton = nullptr;
KrelButton* addPierButton = nullptr;
KrelButton* LoadFileButton = nullptr;
KrelButton* SaveFileButton = nullptr;
KrelButton* okBtn = nullptr;
KrelButton* cancelBtn = nullptr;
KrelButton* msgOkBtn = nullptr;
KrelButton* msgCancelBtn = nullptr;
KrelButton* quitBtn = nullptr;
gcn::Icon* msgIcon = nullptr;
NumberField* shiftField = nullptr;
NumberField* dAngleField = nullptr;
NumberField* vAngleField = nullptr;
NumberField* valueField = nullptr;
gcn::Label* shiftLabel = nullptr;
gcn::Label* dAngleLabel = nullptr;
gcn::Label* vAngleLabel = nullptr;
gcn::Label* valueLabel = nullptr;
gcn::DropDown* wlDropDown = nullptr;
MessageWindow* msgWindow = nullptr;
EditKeyListener* editKeyListener = nullptr;
ButtonActionListener* buttonActionListener = nullptr;
MsgButActionListener* msgButActionListener = nullptr;

namespace {

// The kinds passed to the painter's setNewObjectType.
const int forceType = 1;
const int torqueType = 2;
const int pierType = 3;

const char* const sceneFile = "savefile.xml";

// A message's window title and its two lines.
struct MessageText {
    const char* title;
    const char* firstLine;
    const char* secondLine;
};

const MessageText quitQuestion{"Quit?", "Did you really want to", "quit?"};
const MessageText saveSucceeded{"Saving completed", "Data was saved correctly", "to file 'savefile.xml'"};
const MessageText saveFailed{"Error!", "Something wrong", "Could not save file"};
const MessageText loadSucceeded{"Loading completed", "Data from file 'savefile.xml'", "was loaded correctly"};
const MessageText loadFailed{"Error!", "Something wrong", "Could not load file"};
const MessageText beamFull{"Error!", "The beam holds 100 loads", "The load was not added"};
// Compilation stops if the capacity changes without this text changing too.
static_assert(Beam::maxObjects == 100, "beamFull names the beam's capacity");

// The strip at the right of the 900 by 650 window, 180 pixels wide, shared by the main and add
// panels.
const gcn::Rectangle sidePanel(720, 0, 180, 650);

// The buttons' icons: the buttons do not own them, halt frees them last.
std::vector<std::unique_ptr<gcn::Image>> buttonIcons;

// Every button but the hidden one: highlight font, its own icon, a listener.
KrelButton* makeButton(const std::string& caption, gcn::Image* image, gcn::ActionListener* listener)
{
    buttonIcons.emplace_back(image);
    KrelButton* button = new KrelButton(caption, hlfont, image);
    button->addActionListener(listener);
    return button;
}

NumberField* makeField()
{
    // The ten blanks give the field its starting width; startAdding replaces the text.
    NumberField* field = new NumberField(std::string(10, ' '));
    field->addKeyListener(editKeyListener);
    return field;
}

void createContainers()
{
    top = new gcn::Container();
    msgContainer = new gcn::Container();
    addObjectContainer = new gcn::Container();
    addPierContainer = new gcn::Container();
    top->setDimension(sidePanel);
    msgContainer->setDimension(gcn::Rectangle(0, 0, 900, 650));
    // Black with alpha 200: the veil that dims the whole window behind the message.
    msgContainer->setBaseColor(gcn::Color(0, 0, 0, 200));
    addObjectContainer->setDimension(sidePanel);
    addPierContainer->setDimension(sidePanel);
}

void createMessageWindow()
{
    // The labels start as 37 blanks, so resizeToContent below sizes the window for lines of that
    // length.
    msgString1 = new gcn::Label(std::string(37, ' '));
    msgString2 = new gcn::Label(std::string(37, ' '));
    msgIcon = new gcn::Icon(graphres::GetInfoImage());
    msgWindow = new MessageWindow("Message");
    msgWindow->setBaseColor(gcn::Color(236, 233, 216, 255));
    msgWindow->setPadding(2);
    // setMsgBtns fills the window with msgIcon, both labels and both message buttons, so
    // createWidgets makes those buttons before calling here.
    setMsgBtns(0);
    msgWindow->resizeToContent();
    msgContainer->add(msgWindow, 310, 250);
}

void createWidgets()
{
    logoLabel = new gcn::Label("Stramik");
    actionLabel = new gcn::Label("What do you want?");
    addObjectLabel = new gcn::Label("Adding an object :");
    addPierLabel = new gcn::Label("Adding a pier :");
    // Placed on no panel, and built without an icon.
    addObjectButton = new KrelButton(" Add an object ");
    addObjectButton->addActionListener(buttonActionListener);
    addObjectButton->setHighLightFont(hlfont);
    addForceButton = makeButton("     Add a force  ", graphres::GetArrowImage(), buttonActionListener);
    addTorqueButton = makeButton("     Add a torque ", graphres::GetTorqueImage(), buttonActionListener);
    addPierButton = makeButton("     Add a pier    ", graphres::GetPierImage(), buttonActionListener);
    LoadFileButton = makeButton("     Load file ", graphres::GetLoadImage(), buttonActionListener);
    SaveFileButton = makeButton("     Save file ", graphres::GetSaveImage(), buttonActionListener);
    okBtn = makeButton("     OK ", graphres::GetOKImage(), buttonActionListener);
    cancelBtn = makeButton("     Cancel ", graphres::GetCancelImage(), buttonActionListener);
    quitBtn = makeButton("     Quit ", graphres::GetExitImage(), buttonActionListener);
    msgOkBtn = makeButton("     OK ", graphres::GetOKImage(), msgButActionListener);
    msgCancelBtn = makeButton("     Cancel ", graphres::GetCancelImage(), msgButActionListener);
    wlDropDown = new gcn::DropDown(&wlListModel);
    createMessageWindow();
    shiftField = makeField();
    shiftLabel = new gcn::Label("Shift :");
    dAngleField = makeField();
    dAngleLabel = new gcn::Label("defl Angle :");
    vAngleField = makeField();
    vAngleLabel = new gcn::Label("vert Angle :");
    valueLabel = new gcn::Label("Value :");
    valueField = makeField();
}

void placeRow(gcn::Container* panel, gcn::Label* label, gcn::TextField* field, int y)
{
    panel->add(label, 10, y);
    // Each field sits at x 105, 3 pixels above its label's y.
    panel->add(field, 105, y - 3);
}

void placeAddPanel(gcn::Container* panel, gcn::Label* heading, bool withValue)
{
    // Both add panels hold the same logo, row and OK/Cancel widgets; the pier panel leaves out the
    // value row at y 160.
    panel->add(logoLabel, 35, 10);
    panel->add(heading, 10, 40);
    placeRow(panel, shiftLabel, shiftField, 70);
    placeRow(panel, dAngleLabel, dAngleField, 100);
    placeRow(panel, vAngleLabel, vAngleField, 130);
    if (withValue)
        placeRow(panel, valueLabel, valueField, 160);
    panel->add(okBtn, 10, 200);
    panel->add(cancelBtn, 80, 200);
}

void placeWidgets()
{
    top->add(logoLabel, 35, 10);
    top->add(actionLabel, 10, 40);
    top->add(addForceButton, 25, 90);
    top->add(addTorqueButton, 25, 130);
    top->add(addPierButton, 25, 170);
    top->add(LoadFileButton, 35, 270);
    top->add(SaveFileButton, 35, 310);
    top->add(quitBtn, 60, 610);
    placeAddPanel(addObjectContainer, addObjectLabel, true);
    placeAddPanel(addPierContainer, addPierLabel, false);
}

// The icon does not own its images: the one it showed is freed here.
void showMsgImage(gcn::Image* image)
{
    const gcn::Image* shown = msgIcon->getImage();
    // The new image is set before the old one is freed, so the icon never holds a freed pointer.
    msgIcon->setImage(image);
    delete shown;
}

void showMessage(const MessageText& text)
{
    msgWindow->setCaption(text.title);
    msgString1->setCaption(text.firstLine);
    msgString2->setCaption(text.secondLine);
    // The icon is left as it is; callers set it first, through setMsgBtns or showError.
    globals::gui->setTop(msgContainer);
}

// The message with the error icon.
void showError(const MessageText& text)
{
    showMsgImage(graphres::GetForbiddenImage());
    showMessage(text);
}

void showFileResult(int result, const MessageText& succeeded, const MessageText& failed)
{
    // The painter's file calls give 0 on failure and any other value on success.
    if (result == 0) {
        showError(failed);
    } else {
        showMessage(succeeded);
    }
}

void startAdding(gcn::Widget* source)
{
    // Each add starts from the same defaults; for a torque the deflection angle starts at 0
    // instead of 90.
    shiftField->setText("0");
    dAngleField->setText("90");
    vAngleField->setText("0");
    valueField->setText("0.45");
    if (source == addForceButton) {
        globals::mPainter->setNewObjectType(forceType);
    } else if (source == addTorqueButton) {
        globals::mPainter->setNewObjectType(torqueType);
        dAngleField->setText("0");
    } else {
        // The pier button reaches this branch; action calls startAdding only for the three add
        // buttons.
        globals::mPainter->setNewObjectType(pierType);
    }
    // The defaults go to the painter at once, before any key press in the fields.
    editKeyListener->getData();
    globals::mPainter->setAddObjectMode(1);
    // Force and torque share addObjectContainer; only the pier gets its own panel.
    globals::gui->setTop(source == addPierButton ? addPierContainer : addObjectContainer);
}

// True at maxObjects or more, for example with count 100.
bool beamIsFull() { return globals::mPainter->getCurrentBeam().count >= Beam::maxObjects; }

// OK stores the new object, or on a full beam tells that it was not stored.
void finishAdding(bool store)
{
    if (store && beamIsFull()) {
        // On a full beam the add mode ends and the new object is dropped; the error's OK button
        // then returns to the main panel through MsgButActionListener.
        globals::mPainter->setAddObjectMode(0);
        // setMsgBtns resets the icon to the info image, so it runs before showError puts the error
        // icon in.
        setMsgBtns(0);
        showError(beamFull);
        return;
    }
    if (store)
        globals::mPainter->saveNewObject();
    globals::mPainter->setAddObjectMode(0);
    globals::gui->setTop(top);
}

void askQuit()
{
    // MsgButActionListener reads this when Yes, which is msgOkBtn, is clicked, and then asks the
    // painter to quit.
    msgAction = quitAction;
    setMsgBtns(4);
    showMessage(quitQuestion);
}

bool isSign(char c) { return c == '+' || c == '-'; }

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Index of the first character at or after i that is not a digit.
std::size_t skipDigits(const std::string& text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// Length of the decimal number that starts at begin, 0 for none.
std::size_t numberLength(const std::string& text, std::size_t begin)
{
    // For "-12.5e3x" from 0: the sign moves i to 1, the digits to 3, the point and 5 to 5 with 3
    // digits counted, and e3 to 7, so the length is 7. For "1e" the exponent has no digits and is
    // not taken, which gives 1. A lone "-" or "." has no digits and gives 0.
    std::size_t i = begin;
    if (i < text.size() && isSign(text[i]))
        ++i;
    const std::size_t integral = i;
    i = skipDigits(text, i);
    std::size_t digits = i - integral;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = i + 1;
        i = skipDigits(text, fraction);
        digits += i - fraction;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && isSign(text[exponent]))
            ++exponent;
        const std::size_t end = skipDigits(text, exponent);
        // An e with no digits after it, as in "2e+", ends the number before the e.
        if (end > exponent)
            i = end;
    }
    return i - begin;
}

}

double readNumber(const std::string& text)
{
    std::size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin])) != 0)
        ++begin;
    // An empty substring, which comes from text that holds no number, makes the extraction fail
    // and gives noNumberValue.
    std::istringstream number(text.substr(begin, numberLength(text, begin)));
    // The classic locale reads the point as the decimal separator, with no thousands grouping,
    // whatever the global locale is.
    number.imbue(std::locale::classic());
    double value = noNumberValue;
    if (number >> value)
        return value;
    return noNumberValue;
}

NumberField::NumberField(const std::string& text) : gcn::TextField(text) {}

void NumberField::setText(const std::string& text)
{
    gcn::TextField::setText(text);
    mXScroll = 0;
}

MessageWindow::MessageWindow(const std::string& caption) : gcn::Window(caption) {}

void MessageWindow::mouseDragged(gcn::MouseEvent& event)
{
    gcn::Window::mouseDragged(event);
    const gcn::Widget* container = getParent();
    // With a 900-pixel container, a 300-pixel window and frame 1, x stays between 1 and 599.
    const int frame = static_cast<int>(getFrameSize());
    // The top-left bound wins, so that a window larger than its container
    // keeps its title bar in reach.
    setPosition(std::max(frame, std::min(getX(), container->getWidth() - getWidth() - frame)),
                std::max(frame, std::min(getY(), container->getHeight() - getHeight() - frame)));
}

void ButtonActionListener::action(const gcn::ActionEvent& event)
{
    gcn::Widget* source = event.getSource();
    if (source == addForceButton || source == addTorqueButton || source == addPierButton) {
        startAdding(source);
    } else if ((source == okBtn || source == cancelBtn) && globals::mPainter->isAddObjectMode() != 0) {
        finishAdding(source == okBtn);
    } else if (source == quitBtn) {
        askQuit();
    } else if (source == SaveFileButton) {
        // As in finishAdding, the layout is reset before showFileResult may put in the error icon.
        setMsgBtns(0);
        showFileResult(globals::mPainter->SaveFile(sceneFile), saveSucceeded, saveFailed);
    } else if (source == LoadFileButton) {
        setMsgBtns(0);
        showFileResult(globals::mPainter->LoadFile(sceneFile), loadSucceeded, loadFailed);
    }
}

void MsgButActionListener::action(const gcn::ActionEvent& event)
{
    // Any message button closes the message. Only OK, while the quit question is open, asks the
    // painter to quit, and openglsdl::frame reads that request on the next frame.
    if (event.getSource() == msgOkBtn && msgAction == quitAction)
        globals::mPainter->setWantsQuit();
    // Cleared so that an OK on a later message does not quit.
    msgAction = 0;
    setMsgBtns(0);
    globals::gui->setTop(top);
}

// Every key press sends all four fields again.
void EditKeyListener::keyPressed(gcn::KeyEvent&) { getData(); }

void EditKeyListener::keyReleased(gcn::KeyEvent&) {}

void EditKeyListener::getData()
{
    globals::mPainter->setNewObjectArgs(readNumber(shiftField->getText()), readNumber(dAngleField->getText()),
                                        readNumber(vAngleField->getText()), readNumber(valueField->getText()));
}

int WlListModel::getNumberOfElements() { return 3; }

std::string WlListModel::getElementAt(int i)
{
    static const char* const kinds[] = {"Force", "Torque", "Pier"};
    // Indexes outside 0 to 2 give an empty string.
    if (i < 0 || i >= getNumberOfElements())
        return "";
    return kinds[i];
}

void init()
{
    // The listeners come first because makeButton and makeField attach them.
    buttonActionListener = new ButtonActionListener();
    msgButActionListener = new MsgButActionListener();
    editKeyListener = new EditKeyListener();
    createContainers();
    globals::gui->setTop(top);
    // The fonts need the OpenGL context from openglsdl::init. They must exist before
    // createWidgets, which gives hlfont to the buttons. The global font is set first so that new
    // widgets size themselves with it.
    font = graphres::GetMainFont();
    hlfont = graphres::GetHLFont();
    gcn::Widget::setGlobalFont(font);
    createWidgets();
    placeWidgets();
    // Adding the logo to the add panels took it out of the focus handling
    // that it entered with the main panel, and a click on a widget without
    // focus handling throws: enter the main panel's widgets again.
    globals::gui->setTop(top);
}

void setMsgBtns(int mode)
{
    // The window is emptied and filled again on each call, so any layout can follow any other.
    msgWindow->clear();
    msgWindow->add(msgIcon);
    msgWindow->add(msgString1, 55, 3);
    msgWindow->add(msgString2, 55, 23);
    // Each layout starts from the info icon; the question mode replaces it with the help icon.
    showMsgImage(graphres::GetInfoImage());
    if (mode == 1 || mode == 4) {
        const bool question = mode == 4;
        msgOkBtn->setCaption(question ? "     Yes " : "     OK ");
        msgCancelBtn->setCaption(question ? "     No " : "     Cancel ");
        if (question)
            showMsgImage(graphres::GetHelpImage());
        msgWindow->add(msgOkBtn, 60, 45);
        msgWindow->add(msgCancelBtn, 140, 45);
    } else {
        msgOkBtn->setCaption("     OK ");
        msgWindow->add(msgOkBtn, 115, 45);
    }
    // Both buttons are resized to their captions, the Cancel button also when it is not shown.
    msgOkBtn->adjustSize();
    msgCancelBtn->adjustSize();
}

void halt()
{
    delete font;
    delete hlfont;
    delete logoLabel;
    delete actionLabel;
    delete addObjectLabel;
    delete addPierLabel;
    delete addObjectButton;
    delete buttonActionListener;
    delete msgButActionListener;
    delete editKeyListener;
    delete addForceButton;
    delete addTorqueButton;
    delete addPierButton;
    delete LoadFileButton;
    delete SaveFileButton;
    delete top;
    delete addObjectContainer;
    delete addPierContainer;
    delete okBtn;
    delete cancelBtn;
    delete quitBtn;
    delete wlDropDown;
    delete shiftField;
    delete shiftLabel;
    delete dAngleField;
    delete dAngleLabel;
    delete vAngleField;
    delete vAngleLabel;
    delete valueLabel;
    delete valueField;
    delete msgContainer;
    delete msgWindow;
    delete msgOkBtn;
    delete msgCancelBtn;
    delete msgString1;
    delete msgString2;
    // The icon does not own its image, so the image is fetched before the icon is deleted and
    // freed after it.
    const gcn::Image* shown = msgIcon != nullptr ? msgIcon->getImage() : nullptr;
    delete msgIcon;
    delete shown;
    buttonIcons.clear();
}

}
