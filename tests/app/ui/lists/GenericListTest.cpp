/*
 * Opens lists and checks which items they show, when they ask for their records again and how they
 * reuse items. The first half drives the generic list through small test types whose records and
 * staleness are set by hand. The second half drives the bullet list, whose records come from
 * splitting a text, and adds language changes and conditions that choose another key. Both
 * fixtures build the list inside World::Build and judge it by the active children of its content
 * node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/storage/StorageSystem.h"
#include "app/ui/lists/UI_BulletList.h"
#include "app/ui/lists/UI_BulletPoint_Text.h"
#include "app/ui/lists/UI_GenericList.h"
#include "app/ui/lists/UI_GenericListItem.h"
#include "app/ui/lists/UI_GenericListItemData.h"
#include "engine/scene/World.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

using engine::Node;

struct NameData : UI_GenericListItemData {
    std::string name;
};

class NameItem : public UI_GenericListItem<NameData> {
public:
    std::string shown;
    // Keeps the name, so a test can see which record an item was given last.
    void SetData(NameData data) override { shown = data.name; }
};

// A list whose records and staleness the test sets.
class NameList : public UI_GenericList<NameItem, NameData> {
public:
    std::vector<NameData> records;
    // Read when the list opens and cleared by GetData, so a second opening keeps its items until a
    // test sets it again.
    bool stale = true;
    // Counts the calls of GetData, which tells regenerated data from data that only looks the
    // same.
    int generations = 0;

    using UI_GenericList::InstantiatedItems;

protected:
    bool NeedsUpdateIntantiatedItems() override { return stale; }
    std::vector<NameData> GetData() override {
        ++generations;
        stale = false;
        return records;
    }
};

NameData Record(std::string name, int order) {
    NameData data;
    data.name = std::move(name);
    data.Order = order;
    return data;
}

class GenericListTest : public ::testing::Test {
protected:
    // Makes a list with its content node, optionally with items already in it for the static case.
    // The template is set after the component is added but still inside the Build callback; the
    // pooled items found right after the call can only have been made once it was there.
    NameList& MakeList(bool isStatic, const std::vector<std::string>& handPlaced = {}) {
        NameList* list = nullptr;
        world.Build([&] {
            Node* node = world.CreateObject("List");
            content = node->CreateChild("Content");
            for (const auto& name : handPlaced) content->CreateChild(name)->AddComponent<NameItem>().shown = name;
            list = &node->AddComponent<NameList>();
            list->content = content;
            list->_staticList = isStatic;
            // Stands in for a prefab: each call makes a new item below the given parent.
            list->_itemTemplate = [](engine::SceneObject* parent) {
                return &parent->CreateChild("Item")->AddComponent<NameItem>();
            };
        });
        return *list;
    }

    // The shown names of the active children of the content, in sibling order.
    std::vector<std::string> Shown() const {
        // Free items of the pool stay below the content as inactive children, so they have to be
        // left out.
        std::vector<std::string> names;
        for (Node* child : content->Children())
            if (child->ActiveSelf()) names.push_back(child->GetComponent<NameItem>()->shown);
        return names;
    }

    engine::World world;
    Node* content = nullptr;
};

TEST_F(GenericListTest, OpeningWithStaleDataShowsOneItemPerRecordAtItsOrder) {
    auto& list = MakeList(false);
    EXPECT_EQ(content->Children().size(), 5u) << "five items made in advance";
    // The pool hands out its free items last made first; the order still holds.
    list.records = {Record("a", 0), Record("b", 1), Record("c", 2)};
    list.Activate();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.InstantiatedItems().size(), 3u);

    // The records change but stale is still false, so this opening must not fetch them.
    list.records = {Record("x", 0)};
    list.Activate();
    EXPECT_EQ(list.generations, 1) << "fresh data is not generated again";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c"}));

    list.stale = true;
    list.Activate();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x"}));
    // Going from three records to one gives items back to the pool and takes one out again,
    // without making a new node.
    EXPECT_EQ(content->Children().size(), 5u) << "released items are reused";
}

TEST_F(GenericListTest, MoreRecordsThanPooledGrowThePoolByFive) {
    auto& list = MakeList(false);
    // Six records are one more than the five items made in advance; the pool grows by another
    // five, which makes ten children with four of them unused.
    for (int i = 0; i < 6; ++i) list.records.push_back(Record(std::to_string(i), i));
    list.Activate();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(content->Children().size(), 10u);
}

TEST_F(GenericListTest, AStaticListNeverMakesClearsOrMovesItems) {
    auto& list = MakeList(true, {"first", "second"});
    // The orders run against the sequence of the records, so a list that did act on them would
    // visibly change the children.
    list.records = {Record("x", 1), Record("y", 0)};
    list.Activate();
    list.InstantiateListItems();
    list.Clear();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(content->Children().size(), 2u);
    // Items placed by hand are not tracked as the list's own.
    EXPECT_TRUE(list.InstantiatedItems().empty());
}

// A bullet list whose records a test may read.
class ProbedBulletList : public UI_BulletList {
public:
    using UI_BulletList::GetData;
};

// A bullet list over the key itself: with no string table loaded, a key
// translates to itself, so the key is the text.
class BulletListTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] { storage = &world.CreateObject("StorageSystem")->AddComponent<StorageSystem>(); });
        // Sets the language before a list is built, so that a test can later cause a real change
        // by choosing another one.
        storage->storedCurrentLanguage.SetValue(SupportedLanguage::English);
    }

    ProbedBulletList& MakeList(std::string key, std::vector<ConditionLocalizationKeyPair> pairs = {}) {
        ProbedBulletList* list = nullptr;
        world.Build([&] {
            Node* node = world.CreateObject("Bullets");
            content = node->CreateChild("Content");
            auto& layout = node->AddComponent<engine::VerticalLayoutGroup>();
            list = &node->AddComponent<ProbedBulletList>();
            list->content = content;
            list->_layoutGroup = engine::RefTo(&layout);
            list->_verticalSpacing = 12;
            list->_horizontalSpacing = 8.7f;
            list->_fontSize = 30;
            list->_localizationKey = std::move(key);
            // Derived from the pairs, so a list without any uses its plain key.
            list->_hasConditionOverrides = !pairs.empty();
            list->_localizationKeyPairs = std::move(pairs);
            // Builds the nodes a bullet needs: a row holding a text and an icon. Texts() and the
            // style checks look them up by the names Row, Text and Icon, so a rename here has to
            // be made there too.
            list->_itemTemplate = [](engine::SceneObject* parent) {
                Node* item = parent->CreateChild("Bullet");
                Node* row = item->CreateChild("Row");
                auto& bullet = item->AddComponent<UI_BulletPoint_Text>();
                bullet._rectTransform = item->SelfRef();
                bullet._content = engine::RefTo(&row->AddComponent<engine::HorizontalLayoutGroup>());
                bullet._txt = engine::RefTo(&row->CreateChild("Text")->AddComponent<engine::Text>());
                bullet._bulletPointIcon = engine::RefTo(&row->CreateChild("Icon")->AddComponent<engine::Text>());
                // The lambda's return type follows from this line; the cast makes it a pointer to
                // the base class instead of the concrete bullet.
                return static_cast<UI_BulletPointBase*>(&bullet);
            };
        });
        world.RunFrame();
        return *list;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (Node* child : content->Children())
            if (child->ActiveSelf()) texts.push_back(child->Find("Row/Text")->GetComponent<engine::Text>()->text);
        return texts;
    }

    // Declared before the world and therefore destroyed after it, because lists in the world hold
    // pointers to conditions made here.
    FakeConditions conditions;
    engine::World world;
    StorageSystem* storage = nullptr;
    Node* content = nullptr;
};

TEST_F(BulletListTest, ShowsOneStyledItemPerBulletOfTheText) {
    auto& list = MakeList("• first\n• second");
    // Checked before Activate: the vertical spacing is applied without opening the list.
    EXPECT_FLOAT_EQ(list._layoutGroup->spacing, 12);
    list.Activate();
    ASSERT_EQ(Texts(), (std::vector<std::string>{"first\n", "second"}));
    Node* row = content->Children().front()->Find("Row");
    EXPECT_FLOAT_EQ(row->GetComponent<engine::HorizontalLayoutGroup>()->spacing, 8.7f);
    // The same 8.7 is kept as spacing but cut to 8 as padding; rounding would have given 9.
    EXPECT_FLOAT_EQ(row->GetComponent<engine::HorizontalLayoutGroup>()->padding.left, 8) << "whole units";
    EXPECT_FLOAT_EQ(row->Find("Text")->GetComponent<engine::Text>()->fontSize, 30);
    EXPECT_FLOAT_EQ(row->Find("Icon")->GetComponent<engine::Text>()->fontSize, 30);
}

TEST_F(BulletListTest, EqualTextsShareTheFirstOnesOrder) {
    // The line break at the end matters: without it the last text would be "a" and no longer equal
    // to the first, "a\n".
    auto& list = MakeList("• a\n• b\n• a\n");
    auto records = list.GetData();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Order, 0);
    EXPECT_EQ(records[1].Order, 1);
    EXPECT_EQ(records[2].Order, 0) << "\"a\\n\" again";
}

TEST_F(BulletListTest, RegeneratesOnOpeningOnlyAfterTheLanguageChanged) {
    auto& list = MakeList("• one\n• two");
    list.Activate();
    ASSERT_EQ(Texts().size(), 2u);
    // Changing the key by hand does not count as a reason to regenerate, so the old items stay on
    // the next opening.
    list._localizationKey = "• changed";
    list.Activate();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one\n", "two"})) << "same language: kept";

    storage->storedCurrentLanguage.SetValue(SupportedLanguage::German);
    list.Activate();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"changed"}));
}

TEST_F(BulletListTest, AnEmptyKeyGivesNoItems) {
    auto& list = MakeList("");
    list.Activate();
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BulletListTest, AConditionChoosingAnotherKeyRebuildsAtOnce) {
    FakeCondition& condition = conditions.Fake(false);
    // The pair names the condition, the value it must have and the key to use then. The condition
    // starts as false, so the list opens with its default key.
    auto& list = MakeList("• default", {{&condition, true, "• override"}});
    list.Activate();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"default"}));
    condition.Set(true);
    EXPECT_EQ(list.ActiveLocalizationKey(), "• override");
    // Neither Activate nor a frame comes after Set, so the open list has to rebuild while the
    // condition reports its change.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"override"}));
}

}  // namespace
}  // namespace trelvik::testing
