/*
 * Builds the questionnaire screen: a game's picture and texts, a panel of questions and a continue
 * button. The controller gets references to the picture and the three texts, while the list gets a
 * parent node and a function that makes one question row. The continue button reaches the
 * controller through a checked reference when it is tapped.
 */
#include "app/scenes/QuestionnaireScreen.h"

#include <string>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/feedback/QuestionnaireScrollView.h"
#include "app/trust/feedback/UI_QuestionnaireController.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Label;
using scene_rects::Stretch;

using scene_palette::kBackground;
using scene_palette::kButtonColor;
using scene_palette::kPanelColor;
// Used for the row and for the panel, whose 7 * 100 = 700 gives room for seven rows.
constexpr float kQuestionHeight = 100;

engine::Node* QuestionRow(engine::Node* parent) {
    engine::Node* row = parent->CreateChild("QuestionEntry");
    row->Rect().sizeDelta = {0, kQuestionHeight};
    // The panel's layout group controls its children's height and goes by this preferred height,
    // so sizeDelta alone would not be enough. The row's width of 0 is likewise replaced by the
    // group.
    row->AddComponent<engine::LayoutElement>().preferredHeight = kQuestionHeight;
    AddLabel(*row, 36);
    row->AddComponent<QuestionEntry>();
    return row;
}

}  // namespace

engine::Node* QuestionnaireScreen::Build(engine::World& world, AppUIStates& states) {
    const auto frame =
        scene_popups::MakeScreenFrame(world, "QuestionnaireScreen", states.questionnaire, kBackground);
    engine::Node* content = frame.content;
    scene_popups::AddCloseButton(*content);

    engine::Node* picture = Box(*content, "GamePicture", {0.5f, 0.8f}, {900, 420});
    picture->AddComponent<engine::RawImage>().raycastTarget = false;
    // Made before the controller is wired, which needs a reference to it.
    auto& texture = picture->AddComponent<UI_DownloadedTexture>();
    auto& controller = content->AddComponent<UI_QuestionnaireController>();
    controller._picture = engine::RefTo(&texture);
    // This label and the two below are created without a text; the controller holds the references
    // to fill them.
    controller._gameName = engine::RefTo(&Label(*content, "GameName", {0.5f, 0.64f}, {900, 90}, 56));
    controller._gameDescription =
        engine::RefTo(&Label(*content, "GameDescription", {0.5f, 0.59f}, {900, 70}, 36));
    controller._questionnaireInfo =
        engine::RefTo(&Label(*content, "QuestionnaireInfo", {0.5f, 0.54f}, {900, 70}, 34));

    engine::Node* questions = Box(*content, "Questions", {0.5f, 0.34f}, {900, 7 * kQuestionHeight});
    questions->AddComponent<engine::Image>().color = kPanelColor;
    auto& layout = questions->AddComponent<engine::VerticalLayoutGroup>();
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    auto& list = questions->AddComponent<QuestionnaireScrollView>();
    // The panel that carries the layout group is also the rows' parent, since the group arranges
    // its direct children.
    list._questionsParent = questions->SelfRef();
    // A function takes the place of a template node, so no spare row sits in the panel. It
    // captures nothing and can be called at any later time, but the parent passed in must not be
    // null.
    list._questionEntryTemplate = [](engine::Node* parent) { return QuestionRow(parent); };

    engine::Node* button = Box(*content, "ContinueButton", {0.5f, 0.08f}, {640, 130});
    button->AddComponent<engine::Image>().color = kButtonColor;
    auto& click = button->AddComponent<engine::Button>();
    engine::Node* label = button->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 44, "continue");
    // Captures a reference and not a raw pointer: if the controller is gone by the time of the
    // tap, Get() gives null and the tap does nothing.
    click.onClick.Subscribe([controllerRef = engine::RefTo(&controller)] {
        if (auto* live = controllerRef.Get()) live->ContinueToStore();
    });
    // Returns the canvas, the root of the screen, and not the content the parts were added to.
    return frame.canvas;
}

}  // namespace trelvik
