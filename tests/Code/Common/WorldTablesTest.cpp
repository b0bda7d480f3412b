/*
 * Pins two lookups to literal values: the draw depth of each decor layer and the item kinds that
 * count as treasure.
 */
#include <gtest/gtest.h>

#include "Code/Common/DrawDepth.h"
#include "Code/Krel/ItemKind.h"

TEST(WorldTables, DecorLayersHaveTheirDepths) {
    const double expected[] = {0.0,    -218.0, -217.0, -216.0, -215.0, -214.0,
                               -213.0, -212.0, -16.0,  -15.0,  0.0};
    // Layers 0 and 10 both give 0.0, while 1 to 7 rise by one from -218.
    for (int layer = 0; layer <= 10; ++layer) {
        EXPECT_EQ(expected[layer], DrawDepth::decorLayer(layer)) << "layer " << layer;
    }
    // Far layers lie between the backdrop and the background snow.
    EXPECT_LT(DrawDepth::backdrop, DrawDepth::decorLayer(1));
    EXPECT_LT(DrawDepth::decorLayer(7), DrawDepth::backgroundSnow);
}

TEST(WorldTables, TreasuresAreKindsZeroToFive) {
    for (int kind = -1; kind <= 17; ++kind) {
        EXPECT_EQ(kind >= 0 && kind <= 5, ItemKind::isTreasure(kind)) << "kind " << kind;
    }
}
