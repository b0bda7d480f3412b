#pragma once
// A horizontal bar whose fill shows a value between a minimum and a maximum.
// A left-button release over the track sets the value under the pointer and
// reports it to the parent with onSliderChanged.

#include <cstdint>
#include <string>

#include "Base/Ui/UiControl.h"

class GphRect;
class UiIcon;

class UiSlider : public UiControl {
public:
    // Empty image names leave out that picture (an empty bar image gives an
    // untextured bar). The value is stored as given; the bar starts full.
    UiSlider(AppBase* app, std::int32_t id, const std::string& normalImage, const std::string& litImage,
             const std::string& barImage, double x, double y, double z, double width, double height,
             double border, std::int32_t value, std::int32_t minimum, std::int32_t maximum);
    ~UiSlider() override;

    void draw() override;
    void onCharDown(char c) override { (void)c; }
    void onMouseMove(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;

    // Clamps the value into the range and sizes the bar from the track's
    // left end.
    void setValue(std::int32_t value);
    std::int32_t getValue() const { return m_value; }
    void setMinimum(std::int32_t value);
    std::int32_t getMinimum() const { return m_minimum; }
    void setMaximum(std::int32_t value);
    std::int32_t getMaximum() const { return m_maximum; }
    void setBarColor(float red, float green, float blue);

    GphRect* getBar() const { return m_bar; }

private:
    double trackWidth() const;

    UiIcon* m_litIcon = nullptr;
    UiIcon* m_normalIcon = nullptr;
    GphRect* m_bar = nullptr;
    SndSoundEffect* m_clickSound = nullptr;
    double m_border;
    std::int32_t m_minimum;
    std::int32_t m_maximum;
    std::int32_t m_value;
};
