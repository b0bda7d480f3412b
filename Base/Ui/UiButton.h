#pragma once
// A picture that lights up under the pointer and reports a click
// (left-button release, or Enter) to its parent with onButtonClicked(id).

#include <cstdint>
#include <string>

#include "Base/Ui/UiControl.h"

class UiIcon;

class UiButton : public UiControl {
public:
    UiButton(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
             double x, double y, double z, double width, double height, bool transparency);
    UiButton(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
             const std::string& disabledImage, double x, double y, double z, double width, double height,
             bool transparency);
    // Three cells of one size, one from each image.
    UiButton(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
             const std::string& disabledImage, int normalCellX, int normalCellY, int litCellX, int litCellY,
             int disabledCellX, int disabledCellY, int cellWidth, int cellHeight, double x, double y,
             double z, double width, double height, std::int32_t anchor, bool transparency);
    ~UiButton() override;

    void draw() override;
    void onCharDown(char c) override;
    void onMouseMove(double x, double y) override;
    void onLeftButtonDown(double x, double y) override { (void)x, (void)y; }
    void onLeftButtonUp(double x, double y) override;

    // Resizes the pictures only; the hit box keeps its size.
    void setSize(double height, double width);
    void deleteDisabledIcon();

    UiIcon* getNormalIcon() const { return m_normalIcon; }
    UiIcon* getLitIcon() const { return m_litIcon; }
    UiIcon* getDisabledIcon() const { return m_disabledIcon; }
    // The picture draw shows now.
    UiIcon* currentIcon() const;

protected:
    // Shown, enabled and inside the box (edges included).
    bool hoverTest(double x, double y);

private:
    void click();
    void finish(double x, double y, double z, double width, double height);

    UiIcon* m_normalIcon = nullptr;
    UiIcon* m_litIcon = nullptr;
    UiIcon* m_disabledIcon = nullptr;
    SndSoundEffect* m_clickSound = nullptr;
};
