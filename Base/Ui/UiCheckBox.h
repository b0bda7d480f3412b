#pragma once
// A box with a check mark that flips on each click (left-button release, or
// Enter) and reports the new state to its parent with onCheckBoxChanged.

#include <cstdint>
#include <string>

#include "Base/Ui/UiControl.h"

class UiIcon;

class UiCheckBox : public UiControl {
public:
    UiCheckBox(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
               double x, double y, double z, double width, double height);
    // The check mark picture covers the whole box.
    UiCheckBox(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
               const std::string& checkMarkImage, double x, double y, double z, double width, double height);
    // The same cell of three images, all with transparency.
    UiCheckBox(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
               const std::string& checkMarkImage, double cellX, double cellY, double cellWidth,
               double cellHeight, double x, double y, double z, double width, double height,
               std::int32_t anchor);
    ~UiCheckBox() override;

    void draw() override;
    void onCharDown(char c) override;
    void onMouseMove(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;

    void setChecked(bool value) { m_checked = value; }
    bool isChecked() const { return m_checked; }
    void check() { m_checked = true; }
    void uncheck() { m_checked = false; }

    UiIcon* getCheckMarkIcon() const { return m_checkMarkIcon; }

private:
    void click();
    void finish(double x, double y, double z, double width, double height);

    bool m_checked = false;
    UiIcon* m_litIcon = nullptr;
    UiIcon* m_normalIcon = nullptr;
    UiIcon* m_checkMarkIcon = nullptr;
    SndSoundEffect* m_clickSound = nullptr;
};
