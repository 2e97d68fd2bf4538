#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the questionnaire screen: the game's picture, name,
// description and note, its questions in a column, and the continue button
// to the game's store page.
struct QuestionnaireScreen {
    static engine::Node* Build(engine::World& world, AppUIStates& states);
};

}  // namespace trelvik
