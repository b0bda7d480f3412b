#pragma once
// A fixed picture: a textured rectangle attached as the sprite's graphic.
// Icons never receive clicks (UiControl::controlAt skips them); widgets own
// the icons they show without adding them as children.

#include <cstdint>
#include <string>

#include "Base/App/Sprite.h"
#include "Base/Ui/UiControl.h"

class GphAnimatedTexture;
class GphRect;

class UiIcon : public UiControl {
public:
    // The whole image drawn over a width by height box centred at (x, y, z).
    UiIcon(AppBase* app, std::int32_t id, const std::string& image, double x, double y, double z,
           double width, double height, bool transparency);
    // One cell of the image (pixels) drawn over the box placed by the anchor.
    UiIcon(AppBase* app, std::int32_t id, const std::string& image, int cellX, int cellY, int cellWidth,
           int cellHeight, double x, double y, double z, double width, double height, std::int32_t anchor,
           bool transparency);
    ~UiIcon() override;

    bool isIcon() const override { return true; }
    GphRect* getPicture() const { return m_picture; }

private:
    void attachPicture(double x, double y, double z, double width, double height);

    GphAnimatedTexture* m_texture = nullptr;
    GphRect* m_picture = nullptr;
};
