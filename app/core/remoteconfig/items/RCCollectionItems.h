/*
 * Binds each list, map and language-keyed setting to the C++ type its JSON text is read into. The
 * classes add no behaviour of their own: constructors are inherited, the base registers the item
 * in the list it is given, and a load parses the whole text before assigning. A successful load
 * therefore replaces the collection rather than merging into it, and one that throws leaves it as
 * it was.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/remoteconfig/items/RemoteConfigItem.h"
#include "app/records/remoteconfig/ConfigOverrideCondition.h"
#include "app/records/remoteconfig/HelpItem.h"
#include "app/records/remoteconfig/IdentityValidationItem.h"
#include "app/records/remoteconfig/TermsAndConditionsScreen.h"

namespace trelvik {

// Lists and maps read from JSON; absent means empty.

class RCListInt : public JsonRemoteConfigItem<std::vector<int>> {
public:
    using JsonRemoteConfigItem::JsonRemoteConfigItem;
};

class RCListString : public JsonRemoteConfigItem<std::vector<std::string>> {
public:
    using JsonRemoteConfigItem::JsonRemoteConfigItem;
};

// A name missing from the map is not the same as one set to false. Look names up with find, since
// operator[] on `value` would add an entry to the live item.
class RCDictionaryStringBool : public JsonRemoteConfigItem<std::map<std::string, bool>> {
public:
    using JsonRemoteConfigItem::JsonRemoteConfigItem;
};

class RCDictionaryStringString : public JsonRemoteConfigItem<std::map<std::string, std::string>> {
public:
    using JsonRemoteConfigItem::JsonRemoteConfigItem;
};

class RCDictionaryStringListString : public JsonRemoteConfigItem<std::map<std::string, std::vector<std::string>>> {
public:
    using JsonRemoteConfigItem::JsonRemoteConfigItem;
};

// "help_texts": a JSON array of help entries.
class RCHelpTexts : public JsonRemoteConfigItem<std::vector<HelpItem>> {
public:
    using JsonRemoteConfigItem::JsonRemoteConfigItem;
};

// "config_override_conditions": a JSON array of named attribution conditions.
class RCConfigOverrideConditions : public JsonRemoteConfigItem<std::vector<ConfigOverrideCondition>> {
public:
    using JsonRemoteConfigItem::JsonRemoteConfigItem;
};

// Objects keyed by language name ("English", "German", ...).

class RCDictionarySystemLanguageString : public LanguageRemoteConfigItem<std::string> {
public:
    using LanguageRemoteConfigItem::LanguageRemoteConfigItem;
};

// Reads through ReadLanguageMap instead of the plain JSON reader, so a "Hugarian" key lands under
// "Hungarian" here too.
class RCIdentityValidationTexts : public LanguageRemoteConfigItem<IdentityValidationItem> {
public:
    using LanguageRemoteConfigItem::LanguageRemoteConfigItem;
};

class RCTermsAndConditionsTexts : public LanguageRemoteConfigItem<TermsAndConditionsScreen> {
public:
    using LanguageRemoteConfigItem::LanguageRemoteConfigItem;
};

}  // namespace trelvik
