/*
 * Builds the trust screen: two rating panels, a carousel of reviews, a note and the buttons to
 * continue or skip. The parts are made empty and wired by reference into UI_Rating, UI_Review and
 * finally UI_Trust, so scores and review texts are not set here. The reviews go another way:
 * Reviews makes their localization keys and AddSystem hands them to TrustSystem, which shares the
 * trust state with the screen. Both buttons act through the UI_Trust component, so it has to exist
 * before their handlers are subscribed.
 */
#include "app/scenes/TrustScreen.h"

#include <string>

#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/TrustSystem.h"
#include "app/trust/screen/UI_Rating.h"
#include "app/trust/screen/UI_RatingStars.h"
#include "app/trust/screen/UI_RemoteTrustSettingDependent.h"
#include "app/trust/screen/UI_Review.h"
#include "app/trust/screen/UI_ReviewScroll.h"
#include "app/trust/screen/UI_Trust.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/localization/LocalizedDate.h"
#include "app/ui/localization/LocalizedImage.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/localization/LocalizedText_Dynamic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Stretch;

constexpr engine::Color kScreenColor{0.08f, 0.1f, 0.16f, 1};
constexpr engine::Color kPanelColor{0.12f, 0.15f, 0.24f, 1};
constexpr engine::Color kContinueColor{0.2f, 0.55f, 0.95f, 1};
constexpr engine::Color kSkipColor{0.3f, 0.32f, 0.4f, 1};
constexpr engine::Color kStarColor{1.0f, 0.76f, 0.2f, 1};
// The number of reviews in the data, not of cards in the carousel, which is
// UI_ReviewScroll::kSlotCount. Raising it to 4 would call for texts under trust_review_4_text,
// trust_review_4_author and trust_review_4_picture.
constexpr int kReviewCount = 3;
// Also the width of the carousel's window, so that exactly one card fits in it.
constexpr float kCardWidth = 600;
constexpr float kCardHeight = 560;
constexpr float kCardSpacing = 50;

// Returns the LocalizedText so that a caller can add more to the same node through Object(), as
// Build does with the note.
LocalizedText& AddLocalizedLabel(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                                 engine::Vector2 size, float fontSize, const std::string& key) {
    engine::Node* node = Box(parent, name, anchor, size);
    AddLabel(*node, fontSize);
    auto& localized = node->AddComponent<LocalizedText>();
    localized._localizationKey = key;
    return localized;
}

// Five stars in a row, filled by their fill amount.
UI_RatingStars& MakeStars(engine::Node& parent, engine::Vector2 anchor, float starSize) {
    // Stars are placed 1.1 sizes apart. At size 56 their left edges are at 0, 61.6, 123.2, 184.8
    // and 246.4, and the last one ends at 302.4, inside the row's 5.5 * 56 = 308.
    engine::Node* row = Box(parent, "Stars", anchor, {starSize * 5.5f, starSize});
    auto& stars = row->AddComponent<UI_RatingStars>();
    for (int i = 0; i < 5; ++i) {
        engine::Node* star = row->CreateChild("Star" + std::to_string(i + 1));
        auto& rect = star->Rect();
        // Anchored to the middle of the row's left edge, so the x position below is simply the
        // distance from that edge.
        rect.anchorMin = rect.anchorMax = {0, 0.5f};
        rect.pivot = {0, 0.5f};
        rect.anchoredPosition = {static_cast<float>(i) * starSize * 1.1f, 0};
        rect.sizeDelta = {starSize, starSize};
        auto& image = star->AddComponent<engine::Image>();
        image.sprite = "star";
        image.color = kStarColor;
        image.raycastTarget = false;
        // Empty until UI_RatingStars is given a rating.
        image.fillAmount = 0;
        // The order in this list is the order on screen, from left to right, so a partly filled
        // star ends up in the right place.
        stars._stars.push_back(engine::RefTo(&image));
    }
    return stars;
}

// A rating panel: the rating's name, the score, its stars and the count line.
UI_Rating& MakeRating(engine::Node& content, const std::string& name, float anchorX, const std::string& nameKey,
                      const std::string& countKey) {
    engine::Node* panel = Box(content, name, {anchorX, 0.72f}, {480, 360});
    // Lets the panel be faded as a whole, texts and stars included; the rating component gets the
    // reference.
    auto& group = panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<engine::Image>().color = kPanelColor;
    AddLocalizedLabel(*panel, "Name", {0.5f, 0.85f}, {440, 60}, 36, nameKey);
    // No key and no text: the score is left for UI_Rating to write.
    auto& score = AddLabel(*Box(*panel, "Score", {0.5f, 0.6f}, {440, 110}), 96);
    auto& stars = MakeStars(*panel, {0.5f, 0.36f}, 56);
    engine::Node* count = Box(*panel, "BasedOn", {0.5f, 0.14f}, {440, 50});
    AddLabel(*count, 30);
    // Unlike the name, which is set once by its key, this line is handed to the rating component
    // so that it can be changed later.
    auto& countText = count->AddComponent<LocalizedText_Dynamic>();
    countText._localizationKey = countKey;

    auto& rating = panel->AddComponent<UI_Rating>();
    rating.rating = engine::RefTo(&score);
    rating._ratingStars = engine::RefTo(&stars);
    rating._basedOnReviews = engine::RefTo(&countText);
    rating._canvasGroup = engine::RefTo(&group);
    return rating;
}

// One review card of the carousel.
UI_Review* MakeReviewCard(engine::SceneObject* parent) {
    // Author, date, text and picture are made without keys or values. UI_Review gets references to
    // them all, so one card can be filled with any review.
    engine::Node* card = parent->CreateChild("ReviewCard");
    card->Rect().sizeDelta = {kCardWidth, kCardHeight};
    auto& group = card->AddComponent<engine::CanvasGroup>();
    card->AddComponent<engine::Image>().color = kPanelColor;

    engine::Node* avatar = Box(*card, "Avatar", {0.16f, 0.84f}, {120, 120});
    avatar->AddComponent<engine::RawImage>().raycastTarget = false;
    auto& picture = avatar->AddComponent<LocalizedImage>();
    // The folder name comes from the loader's own constant, so the picture is looked for under the
    // name the loader uses.
    picture._assetFolder = AssetsLoaderSystem::kReviewAvatarsFolder;
    engine::Node* authorNode = Box(*card, "Author", {0.6f, 0.89f}, {400, 50});
    AddLabel(*authorNode, 34);
    auto& author = authorNode->AddComponent<LocalizedText>();
    engine::Node* dateNode = Box(*card, "Date", {0.6f, 0.8f}, {400, 40});
    AddLabel(*dateNode, 26);
    auto& date = dateNode->AddComponent<LocalizedDate>();
    auto& stars = MakeStars(*card, {0.5f, 0.66f}, 44);
    engine::Node* textNode = Box(*card, "Text", {0.5f, 0.32f}, {540, 300});
    AddLabel(*textNode, 30);
    auto& text = textNode->AddComponent<LocalizedText>();

    // Added last, when all the parts it refers to exist.
    auto& review = card->AddComponent<UI_Review>();
    review._reviewProfilePicture = engine::RefTo(&picture);
    review._reviewAuthor = engine::RefTo(&author);
    review._reviewDescription = engine::RefTo(&text);
    review._reviewDate = engine::RefTo(&date);
    review._ratingStars = engine::RefTo(&stars);
    review._canvasGroup = engine::RefTo(&group);
    return &review;
}

// The carousel: a masked window one card wide over a row of five cards.
UI_ReviewScroll& MakeReviewScroll(engine::Node& content) {
    engine::Node* window = Box(content, "ReviewScroll", {0.5f, 0.4f}, {kCardWidth, kCardHeight});
    window->AddComponent<engine::Image>().color = kScreenColor;
    // Cuts off the cards to the left and right, which lie outside the window.
    window->AddComponent<engine::RectMask>();
    auto& scroll = window->AddComponent<engine::ScrollRect>();
    // Five cards and four gaps: 5 * 600 + 4 * 50 = 3200. The row is centred on the window, so the
    // middle card, from 1300 to 1900, fills the 600 wide window exactly. Moving on by one card
    // means 650, a card and a gap.
    engine::Node* row = Box(*window, "Content", {0.5f, 0.5f},
                            {kCardWidth * UI_ReviewScroll::kSlotCount + kCardSpacing * (UI_ReviewScroll::kSlotCount - 1),
                             kCardHeight});
    row->AddComponent<engine::HorizontalLayoutGroup>().spacing = kCardSpacing;
    scroll.SetContent(row);
    auto& carousel = window->AddComponent<UI_ReviewScroll>();
    carousel._scrollRect = engine::RefTo(&scroll);
    carousel._cardTemplate = [](engine::SceneObject* parent) { return MakeReviewCard(parent); };
    // The screen lays the cards out when it opens.
    carousel._arrangeOnEnable = false;
    return carousel;
}

// The Button is returned without any action; the caller subscribes to onClick.
engine::Button& MakeTextButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Color color, const std::string& key) {
    engine::Node* node = Box(parent, name, anchor, size);
    node->AddComponent<engine::Image>().color = color;
    auto& button = node->AddComponent<engine::Button>();
    engine::Node* label = node->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 40);
    label->AddComponent<LocalizedText>()._localizationKey = key;
    return button;
}

}  // namespace

std::vector<ReviewData> TrustScreen::Reviews() {
    std::vector<ReviewData> reviews;
    // Counts from 1 because the number becomes part of the key: the first review uses
    // trust_review_1_text.
    for (int i = 1; i <= kReviewCount; ++i) {
        const std::string prefix = "trust_review_" + std::to_string(i);
        ReviewData review;
        review.reviewTextLocalizedKey = prefix + "_text";
        review.authorNameLocalizedKey = prefix + "_author";
        review.profilePictureUrlLocalizedKey = prefix + "_picture";
        // The iOS fields repeat the same keys, so they are copied after the general ones are set.
        review.iosReviewTextLocalizedKey = review.reviewTextLocalizedKey;
        review.iosAuthorNameLocalizedKey = review.authorNameLocalizedKey;
        review.iosProfilePictureUrlLocalizedKey = review.profilePictureUrlLocalizedKey;
        reviews.push_back(review);
    }
    return reviews;
}

// Returns the system so that the caller can go on setting it up. It must get the same trust state
// that Build gives to the screen.
TrustSystem& TrustScreen::AddSystem(engine::World& world, AppUIStates& states) {
    auto& trust = world.CreateObject("TrustSystem")->AddComponent<TrustSystem>();
    trust._trustState = &states.trust;
    trust.reviews = Reviews();
    return trust;
}

engine::Node* TrustScreen::Build(engine::World& world, AppUIStates& states) {
    const auto frame = scene_popups::MakeScreenFrame(world, "TrustScreen", states.trust, kScreenColor);
    engine::Node* content = frame.content;

    AddLocalizedLabel(*content, "Title", {0.5f, 0.9f}, {960, 120}, 60, "trust_title");
    auto& store = MakeRating(*content, "StoreRating", 0.27f, "trust_store_name", "trust_store_based_on");
    auto& trustpilot =
        MakeRating(*content, "TrustpilotRating", 0.73f, "trust_trustpilot_name", "trust_trustpilot_based_on");
    auto& carousel = MakeReviewScroll(*content);
    auto& note = AddLocalizedLabel(*content, "SecureNote", {0.5f, 0.2f}, {960, 60}, 30, "trust_secure_note");
    // Added to the label's own node, so the setting governs the note and nothing around it.
    note.Object().AddComponent<UI_RemoteTrustSettingDependent>().remoteSettingParam = "show_secure_note";

    auto& proceed = MakeTextButton(*content, "ContinueButton", {0.5f, 0.11f}, {640, 140}, kContinueColor,
                                   "trust_continue");
    // The back key leaves the screen as continue does.
    proceed.Object().AddComponent<BackButtonObject>();
    auto& skip = MakeTextButton(*content, "SkipButton", {0.86f, 0.95f}, {240, 100}, kSkipColor, "trust_skip");

    // Made after the ratings and the carousel because it is wired to all three.
    auto& view = content->AddComponent<UI_Trust>();
    view._storeRating = engine::RefTo(&store);
    view._trustpilotRating = engine::RefTo(&trustpilot);
    view._reviewScroll = engine::RefTo(&carousel);
    auto viewRef = engine::RefTo(&view);
    // The handler keeps a reference object and checks it on each tap, so a tap after the view is
    // gone does nothing. The back key ends up here as well, through the BackButtonObject on this
    // button.
    proceed.onClick.Subscribe([viewRef] {
        if (auto* live = viewRef.Get()) live->NextStep();
    });
    // Skipping takes a separate path through the view, and the back key doesn't lead to it.
    skip.onClick.Subscribe([viewRef] {
        if (auto* live = viewRef.Get()) live->SkipTutorial();
    });
    return frame.canvas;
}

}  // namespace trelvik
