/*
 * Checks cached variables that keep a value beside its serialised text, and the serialisers that
 * convert between the two. Assigning a value only marks the variable dirty; the stored text stays
 * old until a save or an explicit serialise renews it. The default is kept as separate text, so it
 * can be restored after changes. A counting serialiser shows how often the conversion really runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/data/CustomSerializer.h"
#include "app/core/data/DataCacheVariable.h"
#include "app/core/data/RemoteConfigDefaultsVariable.h"
#include "app/core/data/StringDataCacheVariable.h"
#include "app/earning/gamesmanager/QADevicesVariable.h"

namespace trelvik {
namespace {

using Texts = std::vector<std::string>;

// Counts how often the value is turned into text.
class CountingSerializer : public CustomSerializerJsonText<Texts> {
public:
    std::string Serialize(const Texts& value) const override {
        ++serializeCount;
        return CustomSerializerJsonText<Texts>::Serialize(value);
    }
    // Mutable because Serialize is const and still has to count its calls.
    mutable int serializeCount = 0;
};

TEST(DataCacheVariableTest, StartsFromTheSerialisedDefault) {
    DataCacheVariable<Texts, CountingSerializer> variable("texts", Texts{"a", "b"});
    EXPECT_EQ(variable.Key(), "texts");
    EXPECT_EQ(variable.Value(), (Texts{"a", "b"}));
    EXPECT_EQ(variable.Serialized(), R"(["a","b"])");
    EXPECT_EQ(variable.GetSerializedDefaultValue(), R"(["a","b"])");
    EXPECT_FALSE(variable.isDirty());
}

TEST(DataCacheVariableTest, SerialisesOnceAfterEachChange) {
    DataCacheVariable<Texts, CountingSerializer> variable("texts", Texts{"a"});
    // Construction may already serialise the default, so later counts are measured from this
    // baseline and not from zero.
    const int afterLoad = variable.Serializer().serializeCount;

    variable.SetValue(Texts{"x", "ü"});
    EXPECT_TRUE(variable.isDirty());
    EXPECT_EQ(variable.Serializer().serializeCount, afterLoad);  // nothing serialised on assignment
    // Serialized returns the stored text, which still holds the old value while the variable is
    // dirty.
    EXPECT_EQ(variable.Serialized(), R"(["a"])");

    EXPECT_EQ(variable.Serialized_Save(), R"(["x","ü"])");
    EXPECT_FALSE(variable.isDirty());
    // A second save without a change in between returns the stored text, so the count has risen by
    // one and not by two.
    EXPECT_EQ(variable.Serialized_Save(), R"(["x","ü"])");
    EXPECT_EQ(variable.Serializer().serializeCount, afterLoad + 1);

    variable.SetValue(Texts{});
    // An empty list is written as "[]", which differs from empty text.
    EXPECT_EQ(variable.Serialized_Save(), "[]");
    EXPECT_EQ(variable.Serializer().serializeCount, afterLoad + 2);
}

TEST(DataCacheVariableTest, ChangingTheValueLeavesTheDefaultAlone) {
    DataCacheVariable<Texts> variable("texts", Texts{"a"});
    // This is a copy; pushing into it does not touch the variable until SetValue.
    Texts changed = variable.Value();
    changed.push_back("b");
    variable.SetValue(changed);
    variable.Serialize();
    EXPECT_EQ(variable.GetSerializedDefaultValue(), R"(["a"])");

    variable.SetDefaultValue();
    EXPECT_EQ(variable.Value(), (Texts{"a"}));
    // Restoring the default brings value and text back together, with no save needed in between.
    EXPECT_EQ(variable.Serialized(), R"(["a"])");
}

TEST(DataCacheVariableTest, StringVariablePassesAnyTextUnchanged) {
    // The samples include empty text, broken JSON, line breaks and non-ASCII letters. A JSON
    // serialiser would add quotes and escapes, whereas here the text must equal the value byte for
    // byte.
    for (const std::string text : {"", " ", "3f2a9c1", "{\"not\":\"json\"", "Grüße\r\n東京"}) {
        StringDataCacheVariable variable("commit_hash", text);
        EXPECT_EQ(variable.Value(), text);
        EXPECT_EQ(variable.Serialized(), text);
        variable.SetValue(text + "!");
        EXPECT_EQ(variable.Serialized_Save(), text + "!");
    }
}

TEST(DataCacheVariableTest, JsonVariablesWriteCompactJson) {
    RemoteConfigDefaultsVariable defaults("remote_config_defaults",
                                          {{"wait_for_attribution_callback", "true"}, {"limits", "{\"a\": 1}"}});
    // Keys come out sorted, so "limits" precedes "wait_for_attribution_callback" although it was
    // given second. Its value is itself JSON text and stays an escaped string, not a nested
    // object.
    EXPECT_EQ(defaults.Serialized(), R"({"limits":"{\"a\": 1}","wait_for_attribution_callback":"true"})");
    EXPECT_EQ(defaults.Value().at("wait_for_attribution_callback"), "true");

    QADevicesVariable devices("qa_devices", {{"Pixel 8", "Android 14", "idfa-1"}});
    // Sorting applies to the device fields as well: IDFA is written before OS, the reverse of
    // their order in the initialiser.
    EXPECT_EQ(devices.Serialized(), R"([{"Device":"Pixel 8","IDFA":"idfa-1","OS":"Android 14"}])");
    EXPECT_EQ(devices.Value(), (std::vector<QADevice>{{"Pixel 8", "Android 14", "idfa-1"}}));
}

TEST(CustomSerializerTest, BaseAndJsonSerialisersHandleEmptyAndBadText) {
    // The plain base serialiser converts nothing: it writes empty text and reads back a default
    // value, 0 for an int.
    const CustomSerializer<int> base;
    EXPECT_EQ(base.Serialize(5), "");
    EXPECT_EQ(base.Deserialize("5"), 0);

    const CustomSerializerJsonText<Texts> json;
    // Empty text and "null" both read as an empty list. Malformed JSON throws, and so does valid
    // JSON of the wrong shape, such as an object where a list is expected.
    EXPECT_TRUE(json.Deserialize("").empty());
    EXPECT_TRUE(json.Deserialize("null").empty());
    EXPECT_THROW(json.Deserialize("[\"unterminated"), nlohmann::json::exception);
    EXPECT_THROW(json.Deserialize("{\"a\":1}"), nlohmann::json::exception);
}

}  // namespace
}  // namespace trelvik
