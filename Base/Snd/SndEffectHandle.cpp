/*
 * Ties the life of a pooled sound effect to a C++ object: the constructor obtains it, moves pass
 * it on, and the destructor gives it back. The remaining calls forward to the effect when there is
 * one, and an empty handle answers isPlaying with false.
 */
#include "Base/Snd/SndEffectHandle.h"

#include <utility>

#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndSoundEffect.h"

SndEffectHandle::SndEffectHandle(const std::string& name) : m_effect(SndSoundEffect::create(name)) {}

// Nulling the source keeps its destructor from releasing the same effect a second time.
SndEffectHandle::SndEffectHandle(SndEffectHandle&& other) noexcept
    : m_effect(std::exchange(other.m_effect, nullptr)) {}

SndEffectHandle& SndEffectHandle::operator=(SndEffectHandle&& other) noexcept {
    // Without this test a self-move would release the effect and then keep the pointer to it.
    if (this != &other) {
        SndSoundEffect::release(m_effect);
        m_effect = std::exchange(other.m_effect, nullptr);
    }
    return *this;
}

SndEffectHandle::~SndEffectHandle() {
    SndSoundEffect::release(m_effect);
}

void SndEffectHandle::play() {
    if (m_effect) {
        m_effect->play();
    }
}

void SndEffectHandle::playAt(double x, double y) {
    if (m_effect) {
        m_effect->setPosition(ShpCoord(x, y, 0.0));
        m_effect->stop(0);
        m_effect->play();
    }
}

void SndEffectHandle::stop(int fadeMs) {
    if (m_effect) {
        m_effect->stop(fadeMs);
    }
}

bool SndEffectHandle::isPlaying() const {
    return m_effect && m_effect->isPlaying();
}

void SndEffectHandle::setLoop(bool loop) {
    if (m_effect) {
        m_effect->setLoop(loop);
    }
}

void SndEffectHandle::setPosition(const ShpCoord& position) {
    if (m_effect) {
        m_effect->setPosition(position);
    }
}

void SndEffectHandle::pause() {
    if (m_effect) {
        m_effect->pause();
    }
}

void SndEffectHandle::resume() {
    if (m_effect) {
        m_effect->resume();
    }
}
