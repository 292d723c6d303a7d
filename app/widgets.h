#ifndef STRAMIK_APP_WIDGETS_H
#define STRAMIK_APP_WIDGETS_H

#include <string>

#include <guichan/actionevent.hpp>
#include <guichan/actionlistener.hpp>
#include <guichan/imagefont.hpp>
#include <guichan/keyevent.hpp>
#include <guichan/keylistener.hpp>
#include <guichan/listmodel.hpp>
#include <guichan/mouseevent.hpp>
#include <guichan/widgets/container.hpp>
#include <guichan/widgets/dropdown.hpp>
#include <guichan/widgets/icon.hpp>
#include <guichan/widgets/label.hpp>
#include <guichan/widgets/textfield.hpp>
#include <guichan/widgets/window.hpp>

#include "app/krelbutton.h"

// The control panel: the main panel, the force/torque and the pier panels,
// the message window over a translucent veil, and their listeners. The
// container that is the GUI's top, with the painter's add-object mode, is
// the panel's state.
namespace widgets {

// Serves the buttons of the side panels, told apart by the event's source.
class ButtonActionListener : public gcn::ActionListener {
public:
    void action(const gcn::ActionEvent& event) override;
};

// Serves the message window's buttons.
class MsgButActionListener : public gcn::ActionListener {
public:
    void action(const gcn::ActionEvent& event) override;
};

// Sends the four number fields to the painter after every key press in one
// of them.
class EditKeyListener : public gcn::KeyListener {
public:
    void keyPressed(gcn::KeyEvent& event) override;
    void keyReleased(gcn::KeyEvent& event) override;
    // Reads the four fields and places the painter's new object with them.
    void getData();
};

// A number field of the panel. The library's text field corrects its
// sideways scroll only while it has the keyboard focus; a text set here is
// shown from its first character.
class NumberField : public gcn::TextField {
public:
    explicit NumberField(const std::string& text);
    void setText(const std::string& text);
};

// The message window. It moves by its title bar as the library's window
// does, but stops, whole with its frame, at each edge of its container.
class MessageWindow : public gcn::Window {
public:
    explicit MessageWindow(const std::string& caption);
    void mouseDragged(gcn::MouseEvent& event) override;
};

// The three load kinds: "Force", "Torque", "Pier".
class WlListModel : public gcn::ListModel {
public:
    int getNumberOfElements() override;
    std::string getElementAt(int i) override;
};

// What a field sends when its text holds no number.
constexpr double noNumberValue = 0.0;

// Reads the number at the start of text the way a classic-locale stream
// extracts one double: leading white space skipped, the longest decimal
// number taken, the rest ignored. No number, or one beyond the range of a
// double, gives noNumberValue.
double readNumber(const std::string& text);

// The quit question is open on the message window.
constexpr int quitAction = 101;

extern int msgAction;
extern WlListModel wlListModel;

extern gcn::ImageFont* font;
extern gcn::ImageFont* hlfont;
extern gcn::Container* top;
extern gcn::Container* msgContainer;
extern gcn::Container* addObjectContainer;
extern gcn::Container* addPierContainer;
extern gcn::Label* logoLabel;
extern gcn::Label* actionLabel;
extern gcn::Label* addObjectLabel;
extern gcn::Label* addPierLabel;
extern gcn::Label* msgString1;
extern gcn::Label* msgString2;
extern KrelButton* addObjectButton;
extern KrelButton* addForceButton;
extern KrelButton* addTorqueButton;
extern KrelButton* addPierButton;
extern KrelButton* LoadFileButton;
extern KrelButton* SaveFileButton;
extern KrelButton* okBtn;
extern KrelButton* cancelBtn;
extern KrelButton* msgOkBtn;
extern KrelButton* msgCancelBtn;
extern KrelButton* quitBtn;
extern gcn::Icon* msgIcon;
extern NumberField* shiftField;
extern NumberField* dAngleField;
extern NumberField* vAngleField;
extern NumberField* valueField;
extern gcn::Label* shiftLabel;
extern gcn::Label* dAngleLabel;
extern gcn::Label* vAngleLabel;
extern gcn::Label* valueLabel;
extern gcn::DropDown* wlDropDown;
extern MessageWindow* msgWindow;
extern EditKeyListener* editKeyListener;
extern ButtonActionListener* buttonActionListener;
extern MsgButActionListener* msgButActionListener;

// Builds the whole panel and makes the main panel the GUI's top. Needs
// globals::gui and a current OpenGL context.
void init();
// Lays the message window out: 1 OK and Cancel, 4 Yes and No with the
// question icon, any other mode one OK button.
void setMsgBtns(int mode);
// Deletes everything init created, the icons of the buttons and of the
// message window included.
void halt();

}

#endif
