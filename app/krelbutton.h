#ifndef STRAMIK_APP_KRELBUTTON_H
#define STRAMIK_APP_KRELBUTTON_H

#include <string>

#include <guichan/font.hpp>
#include <guichan/graphics.hpp>
#include <guichan/image.hpp>
#include <guichan/mouseevent.hpp>
#include <guichan/widgets/button.hpp>

// A push button with a bevelled beige face, its caption in an image font and
// an optional icon at the left, over the blank of the caption's leading
// spaces. While the pointer is over it, the border turns pale yellow and the
// caption is drawn in the highlight font. It owns neither font nor image.
class KrelButton : public gcn::Button {
public:
    explicit KrelButton(const std::string& caption);
    KrelButton(const std::string& caption, gcn::Font* highLightFont, gcn::Image* image);
    ~KrelButton() override;

    void draw(gcn::Graphics* graphics) override;
    void mouseEntered(gcn::MouseEvent& event) override;
    void mouseExited(gcn::MouseEvent& event) override;

    void setHighLightFont(gcn::Font* font);
    void setImage(gcn::Image* image);

private:
    void drawFace(gcn::Graphics* graphics, int width, int height) const;
    gcn::Font* captionFont() const;

    gcn::Font* mHighLightFont;
    gcn::Image* mImage;
    bool mHighlighted;
};

#endif
