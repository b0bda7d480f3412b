#pragma once
// A friendly figure of the story (type 3) that stands still and hands the
// player a hint when he walks into it: the map shows the hint box (the first
// picture above the agent, or the second below it when above would leave
// the view) and makes the third text the level's objective. The hint is
// given once; whether it was given is not saved, so an agent of a loaded
// game gives it again. Cannot be gassed, harms no one, raises no requests.
// Saved as the bare "<CHARACTER>" block.

#include <iosfwd>
#include <string>

#include "Code/Krel/Character.h"

class Agent : public Character {
public:
    static constexpr double width = 60.0;
    static constexpr double height = 120.0;

    // The record's position (depth -204), state (1 or 2; any other stands
    // it by its facing) and facing, and the three words of its hint: the
    // box above, the box below, the objective.
    Agent(Map* map, Player* player, double x, double y, double z, int state, bool facingLeft,
          const std::string& text1, const std::string& text2, const std::string& text3);
    ~Agent() override;

    // The agent does nothing by itself; the map gives its hint.
    void update(int ms, double dt) override;
    // The "<CHARACTER>" block; a state other than 1 or 2 reads as standing in
    // the read facing, hit points below 0 as 0.
    int read(std::istream& in) override;

    const std::string& getText1() const override { return m_text1; }
    const std::string& getText2() const override { return m_text2; }
    const std::string& getText3() const override { return m_text3; }
    bool isHintGiven() const override { return m_hintGiven; }
    void setHintGiven(bool given) override { m_hintGiven = given; }

protected:
    void loadAnimations() override;

private:
    std::string m_text1;
    std::string m_text2;
    std::string m_text3;
    bool m_hintGiven = false;
};
