/*
 * Draws a custom push button. draw paints the bevelled face from horizontal and vertical lines,
 * then the caption and an optional icon. mouseEntered and mouseExited set the flag that picks the
 * border colour and the caption font for the next draw.
 */
#include "app/krelbutton.h"

#include <guichan/color.hpp>
#include <guichan/rectangle.hpp>

namespace {

const int idleBorder = 0xB8B2A7;
const int highlightBorder = 0xFFFF61;

void line(gcn::Graphics* graphics, int colour, int x1, int y1, int x2, int y2)
{
    graphics->setColor(gcn::Color(colour));
    graphics->drawLine(x1, y1, x2, y2);
}

// A row stops 2 pixels short of each side, which leaves the outer columns to the border lines.
void row(gcn::Graphics* graphics, int colour, int width, int y)
{
    line(graphics, colour, 2, y, width - 2, y);
}

}

KrelButton::KrelButton(const std::string& caption)
    : gcn::Button(caption), mHighLightFont(nullptr), mImage(nullptr), mHighlighted(false)
{
    // The face draws its own border, so the widget frame is off.
    setFrameSize(0);
}

KrelButton::KrelButton(const std::string& caption, gcn::Font* highLightFont, gcn::Image* image)
    : KrelButton(caption)
{
    mHighLightFont = highLightFont;
    mImage = image;
}

KrelButton::~KrelButton() = default;

void KrelButton::setHighLightFont(gcn::Font* font) { mHighLightFont = font; }

void KrelButton::setImage(gcn::Image* image) { mImage = image; }

void KrelButton::mouseEntered(gcn::MouseEvent& event)
{
    gcn::Button::mouseEntered(event);
    mHighlighted = true;
}

void KrelButton::mouseExited(gcn::MouseEvent& event)
{
    gcn::Button::mouseExited(event);
    mHighlighted = false;
}

void KrelButton::draw(gcn::Graphics* graphics)
{
    // The clip area's size gives the button's width and height here.
    const gcn::Rectangle& clip = graphics->getCurrentClipArea();
    drawFace(graphics, clip.width, clip.height);
    graphics->setFont(captionFont());
    graphics->drawText(getCaption(), 4, 5, gcn::Graphics::LEFT);
    if (mImage != nullptr)
        graphics->drawImage(mImage, 7, (clip.height - mImage->getHeight()) / 2);
}

void KrelButton::drawFace(gcn::Graphics* graphics, int width, int height) const
{
    const int border = mHighlighted ? highlightBorder : idleBorder;
    line(graphics, border, 1, 0, width - 2, 0);
    row(graphics, 0xFFFFFF, width, 1);
    row(graphics, 0xFFFFFF, width, 2);
    row(graphics, 0xF2EFE8, width, 3);
    row(graphics, 0xF2EFE8, width, 4);
    row(graphics, 0xEEEAE2, width, 5);
    // The fill covers rows 6 to height - 5; with height 25 that is rows 6 to 20, and rows 21 to 24
    // take the bottom shading and border.
    for (int y = 6; y < height - 4; ++y)
        row(graphics, 0xE0DACE, width, y);
    row(graphics, 0xD4D1C2, width, height - 2);
    line(graphics, border, 1, height - 1, width - 2, height - 1);
    row(graphics, 0xD7D1C7, width, height - 3);
    row(graphics, 0xE5E0D5, width, height - 4);
    // The side borders run from row 1 to height - 2 and the top and bottom ones from column 1 to
    // width - 2, so the four corner pixels stay unpainted.
    line(graphics, border, 0, 1, 0, height - 2);
    line(graphics, 0xD9D3C8, 1, 1, 1, height - 2);
    line(graphics, border, width - 1, 1, width - 1, height - 2);
}

// Without a highlight font a highlighted button keeps its own font.
gcn::Font* KrelButton::captionFont() const
{
    if (mHighlighted && mHighLightFont != nullptr)
        return mHighLightFont;
    return getFont();
}
