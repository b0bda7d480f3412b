// Bodies come with the class's implementation.
#include "Code/Common/CutScene.h"

#include "Code/Krel/Hint.h"

CutScene::CutScene() = default;

CutScene::~CutScene() = default;

int CutScene::read(std::istream& /*in*/) {
    return 0;
}

std::unique_ptr<Hint> CutScene::next(int& /*x*/, int& /*y*/) {
    return nullptr;
}

int CutScene::saveState(std::ostream& /*out*/) {
    return 0;
}

int CutScene::restoreState(std::istream& /*in*/) {
    return 0;
}
