#pragma once
// One layer of falling snow: 150 flakes kept around the camera, in an area
// twice the view's size in each direction; a flake that leaves it comes
// back at an edge. Flakes hidden behind the map's tiles are not drawn. The
// camera is taken from GphWindow at each use, never kept.

#include "Base/Gph/GphParticleSystem.h"

class Map;

class Snow : public GphParticleSystem {
public:
    // Emits the flakes around the camera's present view at that depth; map
    // is not owned.
    Snow(Map* map, double depth);
    ~Snow() override;

    // Renders every flake the map does not report hidden; the first non-zero
    // result stops the walk.
    int render() override;
    int update(double seconds) override;

private:
    Map* m_map;
    double m_depth;
};
